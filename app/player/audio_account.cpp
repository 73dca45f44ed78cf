/*
 * Waits for the emptying inside a try, so its failure still ends the task normally.
 */
#include "player/audio_account.h"

#include "player/lettore.h"

QCoro::Task<> fermaAudioDellAccount(Lettore &lettore, std::function<void()> fermaPresenza)
{
    if (fermaPresenza)
        fermaPresenza();
    try {
        co_await lettore.svuota();
    } catch (...) {
    }
}
