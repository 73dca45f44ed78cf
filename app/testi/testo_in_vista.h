#pragma once

#include "sample/brano.h"
#include "testi/testo.h"

#include <QObject>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class Testi;

// What the lyrics view shows for one track: the lookup in progress, the
// lines or the plain text, and the line being sung as playback moves. The
// view calls `segui` with the player's precise position and scrolls when
// `scorri` asks it to.
class TestoInVista : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool caricamento READ caricamento NOTIFY cambiato)
    Q_PROPERTY(bool assente READ assente NOTIFY cambiato)       // looked up, nothing to show
    Q_PROPERTY(QVariantList righe READ righe NOTIFY cambiato)   // {tempo, testo}; an empty line reads "♪"
    Q_PROPERTY(QString semplice READ semplice NOTIFY cambiato)  // the plain text, when there are no lines
    Q_PROPERTY(bool toccabile READ toccabile NOTIFY cambiato)   // a tap on a line seeks there
    Q_PROPERTY(int corrente READ corrente NOTIFY correnteCambiata)

public:
    // A user scroll holds the automatic one back for this long.
    static constexpr qint64 pausaDopoScorrimentoMs = 4000;

    // `adessoMs`: a steady clock.
    TestoInVista(Testi &testi, std::function<qint64()> adessoMs, QObject *parent = nullptr);

    // A different track starts a new lookup and forgets what was shown.
    void mostra(const BranoRef &brano);

    bool caricamento() const { return _caricamento; }
    bool assente() const { return !_caricamento && _brano && !_testo; }
    QVariantList righe() const { return _righe; }
    QString semplice() const;
    bool toccabile() const;
    int corrente() const { return _corrente; }

    // The fraction of the track where line `riga` begins, for the player's
    // seek; -1 when lines cannot be tapped.
    Q_INVOKABLE double frazione(int riga) const;
    Q_INVOKABLE void scorrimentoUtente();

public slots:
    void segui(double secondi);
    // A view that shows the lyrics again starts at the current line, not
    // where an earlier view was left.
    void ricomincia();

signals:
    void cambiato();
    void correnteCambiata();
    // Bring line `riga` to the reading position: at once the first time
    // after the lyrics appear, gliding afterwards.
    void scorri(int riga, bool subito);

private:
    QCoro::Task<> cerca(BranoRef brano, quint64 generazione);
    void imposta(std::optional<Testo> testo);

    Testi &_testi;
    std::function<qint64()> _adessoMs;
    BranoRef _brano;
    quint64 _generazione = 0;
    bool _caricamento = false;
    std::optional<Testo> _testo;
    QVariantList _righe;
    int _corrente = -1;
    double _posizione = 0;
    std::optional<qint64> _ultimoScorrimentoUtente;
    bool _giaScorso = false;
};
