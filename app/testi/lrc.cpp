/*
 * Turns LRC text into lines sorted by time and finds the one current at a playback position.
 * Parsing splits the text, reads the time tags in each line and repeats the words after them once
 * per tag. The lookup is a binary search, so it needs the order that parsing leaves.
 */
#include "testi/lrc.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

const QRegularExpression &etichettaTempo()
{
    static const QRegularExpression re(QStringLiteral(R"(\[(\d{1,2}):(\d{2})(?:[.:](\d{1,3}))?\])"));
    return re;
}

// Lines end at "\n", "\r" or "\r\n".
QList<QStringView> righeDi(QStringView testo)
{
    QList<QStringView> righe;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c != u'\n' && c != u'\r')
            continue;
        righe.append(testo.sliced(inizio, i - inizio));
        if (c == u'\r' && i + 1 < testo.size() && testo[i + 1] == u'\n')
            ++i;
        inizio = i + 1;
    }
    righe.append(testo.sliced(inizio));
    return righe;
}

double secondiDi(const QRegularExpressionMatch &m)
{
    const QStringView frazione = m.capturedView(3);
    double secondi = m.capturedView(1).toInt() * 60 + m.capturedView(2).toInt();
    // Dividing by the digit count makes "5" and "50" both half a second: [01:02.5] gives 60 + 2 +
    // 5/10 = 62.5.
    if (!frazione.isEmpty())
        secondi += frazione.toInt() / std::pow(10.0, double(frazione.size()));
    return secondi;
}

} // namespace

QList<RigaTesto> leggiLrc(QStringView lrc)
{
    QList<RigaTesto> righe;
    QList<double> tempi;
    for (const QStringView riga : righeDi(lrc)) {
        tempi.clear();
        qsizetype fine = 0;
        for (auto it = etichettaTempo().globalMatch(riga); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            tempi.append(secondiDi(m));
            // Ends up past the last tag, so anything before or between tags is dropped from the
            // words.
            fine = m.capturedEnd(0);
        }
        if (tempi.isEmpty())
            continue;
        const QString testo = riga.sliced(fine).trimmed().toString();
        for (double t : tempi)
            righe.append({t, testo});
    }
    // Stable, so lines sharing a time keep their order in the text.
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaTesto &a, const RigaTesto &b) { return a.tempo < b.tempo; });
    return righe;
}

int rigaCorrente(const QList<RigaTesto> &righe, double secondi)
{
    // With lines at 10 and 20, position 19.8 searches for 20.05 and gives index 1; an empty list
    // gives -1.
    const auto dopo = std::upper_bound(righe.begin(), righe.end(), secondi + 0.25,
                                       [](double t, const RigaTesto &r) { return t < r.tempo; });
    return int(dopo - righe.begin()) - 1;
}
