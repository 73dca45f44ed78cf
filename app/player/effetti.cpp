/*
 * Turns slider values and a track's loudness into filter strings for the engine. catenaFiltri
 * builds the chain shared by all tracks, and filtriDelBrano puts a gain, such as the one from
 * guadagnoDb, in front by unwrapping that chain and wrapping it again. Both therefore depend on
 * the same "lavfi=[...]" form.
 */
#include "player/effetti.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace effetti {

namespace {
QString dueDecimali(double x)
{
    return QString::number(x, 'f', 2);
}

// The graph inside "lavfi=[...]".
QString grafo(const QString &af)
{
    return af.isEmpty() ? QString() : af.mid(7, af.size() - 8); // without "lavfi=[" and "]"
}
} // namespace

QString catenaFiltri(int bassi, int aria, int spazialita, FiltriMotore disponibili)
{
    QStringList filtri;
    if (bassi > 0 && disponibili.equalizzatore)
        filtri << u"equalizer=f=90:t=q:w=0.7:g="_s + dueDecimali(bassi * 6 / 100.0);
    if (aria > 0 && disponibili.equalizzatore)
        filtri << u"equalizer=f=9000:t=q:w=0.8:g="_s + dueDecimali(aria * 3.5 / 100.0);
    // A slider at 50 gives 1.60; 1 is the filter's neutral value.
    if (spazialita > 0 && disponibili.stereo)
        filtri << u"extrastereo=m="_s + dueDecimali(spazialita * 1.2 / 100.0 + 1);
    // Returns before the limiter, which is never added alone.
    if (filtri.isEmpty())
        return {};
    if (disponibili.limitatore && disponibili.latenzaLimitatore)
        filtri << u"alimiter=limit=0.95:level=false:latency=1"_s;
    return u"lavfi=["_s + filtri.join(u',') + u']';
}

double guadagnoDb(const Brano &b, bool livellamento)
{
    if (!livellamento || !b.lufs)
        return 0;
    double g = std::clamp(-14 - *b.lufs, -20.0, 9.0);
    // At -20 LUFS the gain would be 6 dB, but a peak of -3 dB lowers it to 2.
    if (b.piccoDb)
        g = std::min(g, -1 - *b.piccoDb);
    return g;
}

QString filtriDelBrano(double guadagno, const QString &catena, FiltriMotore disponibili)
{
    const QString testo = QString::number(guadagno, 'f', 1);
    // Compares the rounded text, so a gain of 0.04 dB counts as none.
    if (testo == u"0.0" || testo == u"-0.0" || !disponibili.volume)
        return catena;
    const QString g = grafo(catena);
    return u"lavfi=[volume="_s + testo + u"dB"_s + (g.isEmpty() ? QString() : u',' + g) + u']';
}

} // namespace effetti
