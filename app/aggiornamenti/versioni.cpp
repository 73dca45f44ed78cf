/*
 * Orders version texts by their numbers and decides which texts may serve as a version at all.
 */
#include "aggiornamenti/versioni.h"

#include <QRegularExpression>

#include <array>

using namespace Qt::StringLiterals;

namespace {

std::array<qint64, 4> numeri(const QString &testo)
{
    static const QRegularExpression separatori(u"[.\\-+]"_s);
    std::array<qint64, 4> n{};
    const QStringList pezzi = testo.split(separatori);
    for (qsizetype i = 0; i < pezzi.size() && i < 4; ++i) {
        bool ok = false;
        const qint64 v = pezzi[i].toLongLong(&ok, 10);
        // "2.1.0-beta" gives 2, 1, 0, 0, the same as "2.1.0", so the two compare as equal. A
        // number too large for qint64 also becomes 0.
        n[size_t(i)] = ok ? v : 0;
    }
    return n;
}

} // namespace

int confrontaVersioni(const QString &a, const QString &b)
{
    const auto x = numeri(a), y = numeri(b);
    for (size_t i = 0; i < 4; ++i) {
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    }
    return 0;
}

bool versioneUsabile(const QString &versione)
{
    // Anchored for real: "$" would also match before a final line break.
    static const QRegularExpression forma(QRegularExpression::anchoredPattern(u"[0-9][0-9A-Za-z.+\\-]{0,63}"_s));
    // Two dots in a row are refused because the text becomes part of a path.
    return forma.match(versione).hasMatch() && !versione.contains(u".."_s);
}
