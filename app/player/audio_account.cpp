#include "player/audio_account.h"

#include "player/lettore.h"

QCoro::Task<> fermaAudioDellAccount(Lettore &lettore)
{
    try {
        co_await lettore.svuota();
    } catch (...) {
    }
}
