#include "pagine/calendario.h"

#include <algorithm>

namespace {

QDateTime inizioOra(const QDateTime &t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), 0));
}

} // namespace

Calendario::Calendario(std::function<QDateTime()> orologio, QObject *parent)
    : QObject(parent)
    , _orologio(std::move(orologio))
{
    _timer.setSingleShot(true);
    // A coarse timer may come up to 5 % early: minutes, at this length.
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &Calendario::scatta);
    _ora = inizioOra(adesso());
    arma();
}

QDateTime Calendario::adesso() const
{
    return _orologio ? _orologio() : QDateTime::currentDateTime();
}

void Calendario::scatta()
{
    const QDateTime ora = inizioOra(adesso());
    const bool nuova = ora != _ora;
    _ora = ora;
    arma();
    if (nuova)
        emit oraCambiata();
}

void Calendario::arma()
{
    // Added in seconds, so an hour skipped or repeated by a change of
    // summer time is still one hour away.
    const QDateTime t = adesso();
    const qint64 ms = t.msecsTo(inizioOra(t).addSecs(3600));
    _timer.start(int(std::clamp<qint64>(ms, 1, 3600 * 1000)));
}
