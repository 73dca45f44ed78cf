/*
 * Polls a condition while running Qt's event loop; the condition is tested before the deadline, so
 * one that already holds gives true even with a zero limit.
 */
#include "attese.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace prova {

bool aspettaFinche(const std::function<bool()> &condizione, std::chrono::milliseconds limite)
{
    QDeadlineTimer scadenza(limite);
    while (!condizione()) {
        if (scadenza.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() doesn't deliver DeferredDelete events by itself here, so objects given
        // to deleteLater() would otherwise outlive the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

} // namespace prova
