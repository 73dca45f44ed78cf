#pragma once

#include <QFile>
#include <QString>

#include <cstring>

namespace prova {

// The VmRSS or VmHWM line of /proc/self/status, in KiB; -1 when unreadable.
inline qint64 memoriaKib(const char *voce)
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &riga : stato.readAll().split('\n'))
        if (riga.startsWith(voce))
            return riga.mid(qsizetype(std::strlen(voce))).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace prova
