#pragma once

#include "locali/impostazioni_locali.h"
#include "locali/scansione_locale.h"
#include "sample/brano.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QProcessEnvironment>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <atomic>
#include <memory>

// Music files in folders on this computer, as tracks of the library. An
// index of their tags ("locali.json" in the app data folder) spares reading
// unchanged files again; embedded pictures are saved once each in
// "copertine-locali". Scans run on a background worker and hand over their
// result once, at the end. After a scan the loudness of each file not yet
// measured is measured on a worker of its own at the lowest priority, a
// batch at a time, and kept in the index for the file's signature.
class Locali : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool attivo READ attivo NOTIFY cambiato)
    Q_PROPERTY(bool scansione READ scansione NOTIFY cambiato)
    Q_PROPERTY(QString errore READ errore NOTIFY cambiato)
    Q_PROPERTY(int numeroBrani READ numeroBrani NOTIFY cambiato)
    Q_PROPERTY(QStringList daLeggere READ daLeggere NOTIFY cambiato)

public:
    static constexpr auto nomeIndice = "locali.json";
    static constexpr auto nomeCopertine = "copertine-locali";

    // `ambiente` gives the default folder ("USERPROFILE").
    Locali(QString cartellaApp, QProcessEnvironment ambiente, QObject *parent = nullptr);
    ~Locali() override;

    const QList<BranoRef> &brani() const { return _brani; }
    int numeroBrani() const { return int(_brani.size()); }
    bool scansione() const { return _scansione; }
    QString errore() const { return _errore; } // empty: none
    bool attivo() const { return _impostazioni.attivo; }
    const QStringList &cartelle() const { return _impostazioni.cartelle; }

    // "USERPROFILE" followed by "Music" when it is set, else the user's
    // music folder.
    QStringList cartelleDiSerie() const;
    // The chosen folders, or the default one when none is chosen.
    QStringList daLeggere() const;
    // Files whose tags the last scan read.
    int lettureUltimaScansione() const { return _lettureTag; }
    // Files whose loudness this object measured, and whether it is measuring.
    int misurati() const { return _misurati; }
    bool misurando() const { return _misurando; }

    void imposta(const ImpostazioniLocali &impostazioni);
    // The tracks of the index, without touching the music files; a missing
    // or broken index leaves them as they are.
    QCoro::Task<> caricaIndice();
    // One scan at a time: a request during a scan reads again once it ends
    // (the folders may have changed meanwhile); one while off is ignored.
    // The desktop needs no permission to read folders, so `chiediPermesso`
    // changes nothing here.
    QCoro::Task<> scansiona(bool chiediPermesso = false);
    // Empties the tracks; the index stays on disk. A scan that ends while
    // the feature is off does not bring them back.
    void svuota();

signals:
    void cambiato();
    // Only when the tracks change: an unchanged scan does not rebuild the library.
    void braniCambiati();
    // The loudness measurement stopped: nothing left to measure, or off.
    void misureFinite();

private:
    bool iniziaScansione();
    QString fileIndice() const;
    QFuture<EsitoScansione> lavoroScansione() const;
    QFuture<std::optional<IndiceCaricato>> lavoroCaricamento() const;
    void concludiScansione(const EsitoScansione &esito);
    void applicaCaricamento(const IndiceCaricato &caricato, quint64 generazione);
    void impostaBrani(QList<BranoRef> brani, std::optional<IndiceNoto> indice);
    void avviaMisure();
    QCoro::Task<> misura();
    QStringList prossimoLotto() const;
    QFuture<QList<std::pair<QString, std::optional<MisuraLoudness>>>> lavoroMisure(const QStringList &lotto);
    void raccogli(const QList<std::pair<QString, std::optional<MisuraLoudness>>> &esiti);
    QCoro::Task<> applicaMisure();
    bool iniziaApplicazione();
    QFuture<EsitoScansione> lavoroApplicazione();
    void concludiApplicazione(const EsitoScansione &esito);
    void tieniMisureDaApplicare();

    const QString _cartellaApp;
    const QProcessEnvironment _ambiente;
    ImpostazioniLocali _impostazioni;
    QList<BranoRef> _brani;
    std::optional<IndiceNoto> _indiceBrani; // the index the tracks were read from
    bool _scansione = false;
    bool _daRileggere = false; // asked for while a scan ran: its folders may have changed
    QString _errore;
    int _lettureTag = 0;
    quint64 _generazioneBrani = 0; // every change of the tracks

    QHash<QString, MisuraLoudness> _misure; // measured, not yet in the index
    QSet<QString> _nonMisurabili;           // files that would not open, until the next scan
    bool _misurando = false;
    bool _applicando = false; // measurements going into the index
    int _misurati = 0;
    std::shared_ptr<std::atomic_bool> _fermaMisure = std::make_shared<std::atomic_bool>(false); // the batch running
    QThreadPool _misuratore; // last: waits for the measurement running, told to stop
};
