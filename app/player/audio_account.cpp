/*
 * Runs the presence callback first, then empties the player; from that wait only a cancellation
 * reaches the caller.
 */
#include "player/audio_account.h"

#include "asincrono/prossimo_segnale.h"
#include "player/lettore.h"

QCoro::Task<> fermaAudioDellAccount(Lettore &lettore, std::function<void()> fermaPresenza)
{
    if (fermaPresenza)
        fermaPresenza();
    try {
        co_await lettore.svuota();
    } catch (const asincrono::AttesaAnnullata &) {
        throw;
    } catch (...) {
    }
}
