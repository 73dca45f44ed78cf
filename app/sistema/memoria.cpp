#include "sistema/memoria.h"

#include <QQuickWindow>

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace memoria {

void preparaAllocatore()
{
#if defined(__GLIBC__)
    // Setting it also stops glibc from moving it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

qint64 trattenuti()
{
#if defined(__GLIBC__)
    return qint64(mallinfo2().fordblks);
#else
    return 0;
#endif
}

void restituisci()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace memoria

RilascioMemoria::RilascioMemoria(QQuickWindow &finestra, std::chrono::milliseconds periodo, QObject *parent)
    : QObject(parent ? parent : &finestra)
{
    _periodo.setInterval(periodo);
    connect(&_periodo, &QTimer::timeout, this, &RilascioMemoria::controlla);
    connect(&finestra, &QQuickWindow::frameSwapped, this, &RilascioMemoria::fotogramma);
}

void RilascioMemoria::fotogramma()
{
    ++_fotogrammi;
    if (!_periodo.isActive())
        _periodo.start();
}

void RilascioMemoria::controlla()
{
    const int fotogrammi = std::exchange(_fotogrammi, 0);
    if (fotogrammi == 0)
        _periodo.stop(); // a still window wakes nobody; the next frame starts it again
    if (fotogrammi > fotogrammiQuieti) {
        _movimento = true;
        return;
    }
    // Once per quiet spell: freed memory stays counted after it went back.
    if (!_movimento || memoria::trattenuti() < sogliaByte)
        return;
    _movimento = false;
    memoria::restituisci();
    ++_rilasci;
}
