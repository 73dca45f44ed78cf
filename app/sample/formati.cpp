#include "sample/formati.h"

#include <algorithm>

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
    const qint64 minuti = (secondi % 3600) / 60;
    if (ore == 0)
        return QStringLiteral("%1 min").arg(minuti);
    return QStringLiteral("%1 h %2 min").arg(ore).arg(minuti);
}
