#pragma once

#include "player/lettore.h"
#include "radio/contenuti_radio.h"
#include "radio/indice_radio.h"
#include "radio/mix.h"

#include <QDateTime>
#include <QObject>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

// The running radio and the mixes, over the library now loaded. Everything
// it plays goes through the player, so while the player mirrors another
// device the commands go there.
class Radio : public QObject
{
    Q_OBJECT

public:
    Radio(Lettore &lettore, std::function<std::shared_ptr<const Libreria>()> libreria, QObject *parent = nullptr);
    ~Radio() override;

    QRandomGenerator generatore{QRandomGenerator::securelySeeded()}; // every chance taken; tests seed it
    std::function<QDateTime()> adesso = [] { return QDateTime::currentDateTime(); };

    // Plays the seed followed by its radio queue; the radio stays on.
    void avviaRadio(const BranoRef &seme);
    // Plays a family's tracks shuffled; switches the radio off.
    void avviaMix(const QString &chiave);
    // Every change of track: remembers the recent ids and tops a running
    // radio up, at the end of the queue, when 3 tracks or fewer are left.
    void radioSuBrano(const BranoRef &brano);
    // The remote "shuffle_queue": shuffle what follows, or when too little
    // follows, start a radio from the current track that extends the queue.
    QCoro::Task<> casualeORadio();

    QList<BranoRef> codaRadio(const BranoRef &seme, const QSet<QString> &escludi = {}, int limite = 50);
    QList<FamigliaConBrani> famiglieDi();
    QList<BranoRef> nuoveAggiunte();
    // `brani`: the favourites, most recently added first.
    QList<BranoRef> perTe(const QList<BranoRef> &brani);
    // `preferiti`: the favourites in the state store's order.
    ContenutiRadio contenuti(const QList<BranoRef> &preferiti);
    BranoRef semeArtista(const QString &nome);

    bool accesa() const { return _seme != nullptr; }
    const BranoRef &seme() const { return _seme; }
    const QSet<QString> &suonati() const { return _suonati; }
    const QStringList &accodati() const { return _accodati; }
    const QStringList &idRecenti() const { return _idRecenti; }
    qint64 generazione() const { return _generazione; }

private:
    struct Indicizzata
    {
        std::shared_ptr<const Libreria> libreria; // held while the index is used
        const IndiceRadio *indice = nullptr;
        explicit operator bool() const { return indice != nullptr; }
    };
    Indicizzata indicizzata();
    QSet<QString> ultimi15(const BranoRef &brano) const;
    QSet<QString> daQuiInPoi() const;
    QList<BranoRef> codaConRipiego(const IndiceRadio &indice, const BranoRef &seme, int limite, QSet<QString> sempre);

    Lettore &_lettore;
    std::function<std::shared_ptr<const Libreria>()> _libreria;

    BranoRef _seme;
    QSet<QString> _suonati;
    QStringList _accodati;
    QStringList _idRecenti; // newest first, at most 40
    qint64 _generazione = -1;
};
