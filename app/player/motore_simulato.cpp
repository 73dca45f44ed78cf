/*
 * Plays a queue without sound: a timer moves a millisecond counter through the current entry and
 * reports progress by signals. Opening, jumping and stepping meet in vaiA, which rewinds and then
 * sets the play state through impostaSuona; the running timer is itself the record of whether it
 * plays. The queue tasks await nothing, so their work is done when the call returns.
 */
#include "player/motore_simulato.h"

MotoreSimulato::MotoreSimulato(std::chrono::milliseconds tic, QObject *parent)
    : Motore(parent)
{
    _orologio.setInterval(tic);
    connect(&_orologio, &QTimer::timeout, this, &MotoreSimulato::tic);
}

QStringList MotoreSimulato::playlist() const
{
    QStringList r;
    for (const VoceMotore &v : _voci)
        r.append(v.indirizzo);
    return r;
}

QCoro::Task<> MotoreSimulato::apri(QList<VoceMotore> voci, int inizio, bool suona)
{
    _voci = std::move(voci);
    vaiA(inizio, suona);
    co_return;
}

QCoro::Task<> MotoreSimulato::aggiungi(VoceMotore voce)
{
    _voci.append(std::move(voce));
    emit playlistCambiata(playlist(), _corrente);
    co_return;
}

QCoro::Task<> MotoreSimulato::rimuovi(int indice)
{
    if (indice < 0 || indice >= _voci.size())
        throw ErroreMotore("indice fuori dalla lista");
    _voci.removeAt(indice);
    if (indice < _corrente)
        --_corrente;
    emit playlistCambiata(playlist(), _corrente);
    co_return;
}

QCoro::Task<> MotoreSimulato::sposta(int da, int a)
{
    if (da < 0 || da >= _voci.size() || a < 0 || a > _voci.size())
        throw ErroreMotore("indice fuori dalla lista");
    // `a` counts places before the entry is taken out, so it may equal the list size. Moving entry
    // 0 to a = 3 puts it at index 2.
    const int dove = a > da ? a - 1 : a;
    _voci.move(da, dove);
    // The current index follows its track: with _corrente 2, moving 0 to index 2 makes it 1,
    // moving 3 to index 0 makes it 3.
    if (_corrente == da)
        _corrente = dove;
    else if (da < _corrente && dove >= _corrente)
        --_corrente;
    else if (da > _corrente && dove <= _corrente)
        ++_corrente;
    emit playlistCambiata(playlist(), _corrente);
    co_return;
}

QCoro::Task<> MotoreSimulato::ferma()
{
    _voci.clear();
    _corrente = -1;
    impostaSuona(false);
    emit playlistCambiata({}, -1);
    co_return;
}

QCoro::Task<> MotoreSimulato::fermaTenendoLista()
{
    impostaSuona(false);
    co_return;
}

void MotoreSimulato::salta(int indice, bool suona)
{
    if (indice >= 0 && indice < _voci.size())
        vaiA(indice, suona);
}

void MotoreSimulato::avanti()
{
    // The modulo wraps the last entry to the first; passing the timer's state keeps a paused queue
    // paused.
    if (!_voci.isEmpty())
        vaiA(int((_corrente + 1) % _voci.size()), _orologio.isActive());
}

void MotoreSimulato::indietro()
{
    if (!_voci.isEmpty())
        vaiA(int((_corrente + _voci.size() - 1) % _voci.size()), _orologio.isActive());
}

void MotoreSimulato::suona()
{
    if (_corrente >= 0)
        impostaSuona(true);
}

void MotoreSimulato::pausa() { impostaSuona(false); }

void MotoreSimulato::cerca(double secondi)
{
    _ms = qint64(secondi * 1000);
    if (_corrente >= 0)
        emit posizione(_ms, _voci[_corrente].durataSecondi);
}

void MotoreSimulato::vaiA(int indice, bool suona)
{
    _corrente = indice;
    _ms = 0;
    emit playlistCambiata(playlist(), _corrente);
    impostaSuona(suona);
}

void MotoreSimulato::impostaSuona(bool attivo)
{
    // Without a change nothing is emitted and a running timer is not restarted.
    if (attivo == _orologio.isActive())
        return;
    if (attivo)
        _orologio.start();
    else
        _orologio.stop();
    emit suonando(attivo);
}

void MotoreSimulato::tic()
{
    if (_corrente < 0 || _corrente >= _voci.size())
        return;
    // A tick is worth 1000 ms of track whatever the timer's interval. A 3-second entry reports
    // 1000 and 2000; the third tick ends it.
    const qint64 ms = _ms + 1000;
    if (ms >= qint64(_voci[_corrente].durataSecondi) * 1000) {
        if (_fermaAFine) {
            impostaSuona(false);
            emit completato(true);
        } else {
            avanti();
        }
        return;
    }
    _ms = ms;
    emit posizione(_ms, _voci[_corrente].durataSecondi);
}
