/*
 * Drives the lyrics view for the current track. mostra clears the state and starts a lookup,
 * imposta installs its result, and segui turns playback positions into a current line and scroll
 * requests. A generation counter ties each lookup to the mostra call that started it.
 */
#include "testi/testo_in_vista.h"

#include "testi/lrc.h"
#include "testi/testi.h"

#include <QPointer>
#include <QVariantMap>

TestoInVista::TestoInVista(Testi &testi, std::function<qint64()> adessoMs, QObject *parent)
    : QObject(parent)
    , _testi(testi)
    , _adessoMs(std::move(adessoMs))
{
}

void TestoInVista::mostra(const BranoRef &brano)
{
    // The same id keeps the lyrics and scroll state, even if the track object is a new one.
    if (brano && _brano && brano->id == _brano->id)
        return;
    ++_generazione;
    _brano = brano;
    _testo.reset();
    _righe.clear();
    _ultimoScorrimentoUtente.reset();
    _giaScorso = false;
    _posizione = 0; // the player may still report the previous track's end

    _caricamento = bool(brano);
    if (_corrente != -1) {
        _corrente = -1;
        emit correnteCambiata();
    }
    emit cambiato();
    if (brano)
        cerca(brano, _generazione);
}

QCoro::Task<> TestoInVista::cerca(BranoRef brano, quint64 generazione)
{
    QPointer<TestoInVista> io(this);
    std::optional<Testo> testo = co_await _testi.di(brano);
    // Showing A, B and A again makes three generations; the first lookup of A is dropped although
    // its id matches.
    if (io && io->_generazione == generazione)
        io->imposta(std::move(testo));
}

void TestoInVista::imposta(std::optional<Testo> testo)
{
    _caricamento = false;
    _testo = std::move(testo);
    if (_testo) {
        for (const RigaTesto &r : _testo->righe)
            _righe.append(QVariantMap{{QStringLiteral("tempo"), r.tempo},
                                      {QStringLiteral("testo"), r.testo.isEmpty() ? QStringLiteral("♪") : r.testo}});
    }
    emit cambiato();
    // Positions received during the lookup were only stored, so the current line is worked out now
    // rather than at the next report.
    segui(_posizione);
}

QString TestoInVista::semplice() const
{
    return _testo && _testo->righe.isEmpty() ? _testo->plain.value_or(QString()) : QString();
}

bool TestoInVista::toccabile() const
{
    return _brano && _brano->durataSecondi >= 1 && _testo && !_testo->righe.isEmpty();
}

double TestoInVista::frazione(int riga) const
{
    if (!toccabile() || riga < 0 || riga >= _testo->righe.size())
        return -1;
    // toccabile guarantees a duration of at least 1, so this never divides by zero. A line at 45 s
    // of a 180 s track gives 0.25.
    return _testo->righe[riga].tempo / _brano->durataSecondi;
}

void TestoInVista::scorrimentoUtente()
{
    _ultimoScorrimentoUtente = _adessoMs();
}

void TestoInVista::ricomincia()
{
    _ultimoScorrimentoUtente.reset();
    _giaScorso = false;
    if (_corrente < 0)
        return;
    emit scorri(_corrente, true);
    _giaScorso = true;
}

void TestoInVista::segui(double secondi)
{
    _posizione = secondi;
    if (!_testo || _testo->righe.isEmpty())
        return;
    const int riga = rigaCorrente(_testo->righe, secondi);
    if (riga == _corrente)
        return;
    _corrente = riga;
    emit correnteCambiata();
    // The division drops the remainder: 3999 ms gives 3 and still holds the scroll back, 4000 ms
    // gives 4 and releases it.
    const bool mano = _ultimoScorrimentoUtente
                      && (_adessoMs() - *_ultimoScorrimentoUtente) / 1000 <= 3;
    // The current line has already changed; only the scroll is skipped, and _giaScorso stays as it
    // was, so a first scroll still jumps.
    if (mano || riga == -1)
        return;
    emit scorri(riga, !_giaScorso);
    _giaScorso = true;
}
