/*
 * Pure functions that turn counts, lengths and sizes into short Italian texts and an id into a
 * plainer one; they share no state and can be called in any order.
 */
#include "sample/formati.h"

#include <algorithm>
#include <cmath>

QString nBrani(qint64 n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" brano") : QStringLiteral(" brani"));
}

QString durata(qint64 secondi)
{
    secondi = std::max<qint64>(secondi, 0); // a negative length means nothing to show
    return QStringLiteral("%1:%2").arg(secondi / 60).arg(secondi % 60, 2, 10, QLatin1Char('0'));
}

QString durataLunga(qint64 secondi)
{
    secondi = std::max<qint64>(secondi, 0);
    const qint64 ore = secondi / 3600;
    // 3900 seconds leave 300 after the whole hour, hence "1 h 5 min"; 59 seconds give "0 min".
    const qint64 minuti = (secondi % 3600) / 60;
    if (ore == 0)
        return QStringLiteral("%1 min").arg(minuti);
    return QStringLiteral("%1 h %2 min").arg(ore).arg(minuti);
}

QString idSanificato(const QString &id)
{
    QString r = id;
    // Works on UTF-16 units and keeps the length, so an emoji made of two units becomes two
    // underscores.
    for (QChar &c : r) {
        const char16_t u = c.unicode();
        const bool tenuto = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
                            || u == u'_' || u == u'-';
        if (!tenuto)
            c = u'_';
    }
    return r;
}

QString misura(qint64 byte)
{
    constexpr double kib = 1024.0;
    constexpr double mib = kib * 1024;
    constexpr double gib = mib * 1024;
    // The unit is picked before rounding: one byte short of a gibibyte still shows as "1024 MB".
    if (byte >= gib)
        return QString::number(double(byte) / gib, 'f', 1).replace(u'.', u',') + QStringLiteral(" GB");
    if (byte >= mib)
        return QString::number(std::llround(double(byte) / mib)) + QStringLiteral(" MB");
    return QString::number(std::llround(double(byte) / kib)) + QStringLiteral(" kB");
}
