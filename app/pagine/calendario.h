#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

// Local time for pages whose contents follow the hour and the day, and a
// signal as each new hour begins (midnight included). Tests give it their
// own clock and fire its timer themselves.
class Calendario : public QObject
{
    Q_OBJECT

public:
    // Without a clock: the system's local time.
    explicit Calendario(std::function<QDateTime()> orologio = {}, QObject *parent = nullptr);

    QDateTime adesso() const;
    // The timer's wait, in milliseconds, until the next hour begins.
    int attesa() const { return _timer.interval(); }
    // What the timer does: tells of a new hour if one has begun since the
    // last look, then waits for the next.
    void scatta();

signals:
    void oraCambiata();

private:
    void arma();

    std::function<QDateTime()> _orologio;
    QTimer _timer;
    QDateTime _ora; // the start of the hour last seen
};
