/*
 * Turns SIGTERM and SIGINT into an ordinary window close. The handler puts a byte in a pipe, and a
 * notifier in the event loop reads it and closes the window outside signal context.
 */
#include "chiusura_su_segnale.h"

#include "registro_runner.h"

#include <QSocketNotifier>
#include <QWindow>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace {

// The handler may only write to a pipe; the event loop reads its other end.
int tubo[2] = {-1, -1};

void avvisa(int)
{
    const char c = 0;
    [[maybe_unused]] const auto scritti = ::write(tubo[1], &c, 1);
}

} // namespace

void chiudiSuSegnale(QWindow *finestra)
{
    // Non-blocking at both ends: the handler can't hang on a full pipe, and the draining loop
    // below stops once it is empty. On failure the signals keep their earlier handling.
    if (::pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifica = new QSocketNotifier(tubo[0], QSocketNotifier::Read, finestra);
    QObject::connect(notifica, &QSocketNotifier::activated, finestra, [finestra, notifica] {
        char c;
        while (::read(tubo[0], &c, 1) > 0) {
        }
        notifica->setEnabled(false);
        // Restored before close(), so a second signal works even while closing takes long.
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        qCInfo(logRunner) << "segnale di chiusura";
        finestra->close();
    });
    struct sigaction azione = {};
    azione.sa_handler = avvisa;
    sigemptyset(&azione.sa_mask);
    azione.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &azione, nullptr);
    sigaction(SIGINT, &azione, nullptr);
}
