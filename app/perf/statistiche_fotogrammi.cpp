/*
 * Gathers the build times, raster times and skipped frames of one period and formats them as a
 * tab-separated line. aggiungi and aggiungiGap add figures, riga reads them without changing them,
 * and svuota must follow before the next period starts. The class has no lock, so a caller using
 * several threads has to guard it.
 */
#include "perf/statistiche_fotogrammi.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <numeric>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace perf {

namespace {

QString decimale(double valore)
{
    return QString::number(valore, 'f', 1);
}

double media(const QList<double> &valori)
{
    // The start value is 0.0 because an integer 0 would make the sum drop its fractions.
    return valori.isEmpty() ? 0 : std::accumulate(valori.begin(), valori.end(), 0.0) / valori.size();
}

qsizetype sopra(const QList<double> &valori)
{
    return std::count_if(valori.begin(), valori.end(), [](double v) { return v > sogliaMs; });
}

} // namespace

QString intestazione()
{
    // The order of the names must match the order of the values in riga.
    return u"ora\tfotogrammi\tcostruz_ms\tdisegno_ms\tdisegno_p95\tdisegno_max\tsopra_16ms\tram_mb\tsaltati"_s;
}

std::chrono::milliseconds periodo(const QString &valore)
{
    bool ok = false;
    const int ms = valore.toInt(&ok, 10);
    return std::chrono::milliseconds(ok ? ms : 2000);
}

int saltatiDaGap(double gapMs)
{
    if (gapMs <= 20 || gapMs >= 100)
        return 0;
    // A gap of 50 ms is about 2.99 frames, rounded to 3, so 2 were skipped. A gap of 21 ms rounds
    // to 1 and would give 0; the lower bound makes it 1.
    return std::clamp(static_cast<int>(std::lround(gapMs / sogliaMs)) - 1, 1, 5);
}

std::optional<int> ramMb(const QByteArray &statm, long dimensionePagina)
{
    const QList<QByteArray> campi = statm.simplified().split(' ');
    bool ok = false;
    // The second field of statm is the resident size in pages: 25600 pages of 4096 bytes give 100.
    // With fewer fields ok stays false.
    const qlonglong pagine = campi.size() > 1 ? campi.at(1).toLongLong(&ok) : 0;
    if (!ok || dimensionePagina <= 0)
        return std::nullopt;
    return static_cast<int>(std::lround(static_cast<double>(pagine) * dimensionePagina / (1024.0 * 1024.0)));
}

std::optional<int> ramMbDelProcesso()
{
    QFile file(u"/proc/self/statm"_s);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // sysconf gives -1 on failure, which ramMb answers with no value.
    return ramMb(file.readAll(), sysconf(_SC_PAGESIZE));
}

void StatisticheFotogrammi::aggiungi(double costruzioneMs, double disegnoMs)
{
    _costruzione.append(costruzioneMs);
    _disegno.append(disegnoMs);
}

double StatisticheFotogrammi::disegnoP95() const
{
    if (_disegno.isEmpty())
        return 0;
    QList<double> ordinati = _disegno;
    std::sort(ordinati.begin(), ordinati.end());
    // With 50 frames floor(47.5) picks index 47; with 10, floor(9.5) picks 9, the last.
    const auto i = std::min<qsizetype>(static_cast<qsizetype>(std::floor(ordinati.size() * 0.95)), ordinati.size() - 1);
    return ordinati.at(i);
}

QString StatisticheFotogrammi::riga(const QTime &ora, std::optional<int> ram) const
{
    const double massimo = _disegno.isEmpty() ? 0 : *std::max_element(_disegno.begin(), _disegno.end());
    // The time is cut to tenths: 12:34:56.789 becomes 12:34:56.7. A frame slow in both build and
    // raster counts twice above the threshold. Unknown memory leaves an empty column, so the next
    // one keeps its place.
    return QStringList{
        ora.toString(u"HH:mm:ss.zzz"_s).left(10),
        QString::number(_disegno.size()),
        decimale(media(_costruzione)),
        decimale(media(_disegno)),
        decimale(disegnoP95()),
        decimale(massimo),
        QString::number(sopra(_disegno) + sopra(_costruzione)),
        ram ? QString::number(*ram) : QString(),
        QString::number(_saltati),
    }.join(u'\t');
}

void StatisticheFotogrammi::svuota()
{
    _costruzione.clear();
    _disegno.clear();
    _saltati = 0;
}

} // namespace perf
