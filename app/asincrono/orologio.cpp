/*
 * Reads the boot-time clock where it exists and otherwise falls back on a timer that starts with
 * the first such call.
 */
#include "asincrono/orologio.h"

#include <QElapsedTimer>

#include <ctime>

std::int64_t orologioConSospensioneMs()
{
#ifdef CLOCK_BOOTTIME
    timespec t{};
    if (clock_gettime(CLOCK_BOOTTIME, &t) == 0)
        return std::int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
#endif
    static QElapsedTimer riserva = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return riserva.elapsed();
}
