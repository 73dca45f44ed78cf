/*
 * Holds back the window's first close request, runs the stopping task and then closes the window
 * for good. eventFilter starts chiudi once, chiudi waits for esegui or the time limit, and
 * chiudiDavvero lets the next close through.
 */
#include "chiusura.h"

#include "asincrono/prossimo_segnale.h"

#include <QEvent>
#include <QPointer>
#include <QWindow>

Chiusura::Chiusura(QWindow &finestra, std::function<QCoro::Task<>()> prima, std::chrono::milliseconds limite)
    : QObject(&finestra)
    , _finestra(finestra)
    , _prima(std::move(prima))
    , _limite(limite)
{
    finestra.installEventFilter(this);
}

bool Chiusura::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto != &_finestra || evento->type() != QEvent::Close || _libera)
        return false;
    evento->ignore();
    if (!_chiudendo) {
        _chiudendo = true;
        chiudi();
    }
    // Further requests are swallowed too while the first is being handled.
    return true;
}

QCoro::Task<> Chiusura::chiudi()
{
    QPointer<Chiusura> vivo(this);
    esegui();
    // If `prima` ended without suspending, pronta has already been emitted and waiting for it
    // would use up the whole limit.
    if (!_fermato)
        co_await asincrono::prossimoSegnale(this, &Chiusura::pronta, _limite);
    // Never from inside the close event that started this: Qt ignores a
    // close() nested in another.
    if (vivo)
        QMetaObject::invokeMethod(this, &Chiusura::chiudiDavvero, Qt::QueuedConnection);
}

void Chiusura::chiudiDavvero()
{
    // Set before close(), whose event comes back through eventFilter.
    _libera = true;
    _finestra.close();
}

QCoro::Task<> Chiusura::esegui()
{
    QPointer<Chiusura> vivo(this);
    try {
        if (_prima)
            co_await _prima();
    } catch (const std::exception &) {
        // closing goes on whatever stopping did
    }
    if (vivo) {
        _fermato = true;
        emit pronta();
    }
}
