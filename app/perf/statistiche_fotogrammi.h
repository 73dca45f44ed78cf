#pragma once

#include <QList>
#include <QString>
#include <QTime>

#include <chrono>
#include <optional>

// One period's frame figures and the line they become in the timing file.
namespace perf {

inline constexpr double sogliaMs = 16.7; // one frame at 60 Hz

// The file's first line: the nine column names joined by tabs.
QString intestazione();

// "ONDALIA_PERF_MS" when it is a whole number, else 2000 ms.
std::chrono::milliseconds periodo(const QString &valore);

// Frames a vsync gap of `gapMs` says were skipped: none unless the gap lies
// between 20 and 100 ms, otherwise the gap in frames less one, 1 to 5.
int saltatiDaGap(double gapMs);

// Resident memory in MiB from the text of /proc/self/statm; none when it
// cannot be read.
std::optional<int> ramMb(const QByteArray &statm, long dimensionePagina);
std::optional<int> ramMbDelProcesso();

class StatisticheFotogrammi
{
public:
    void aggiungi(double costruzioneMs, double disegnoMs);
    void aggiungiGap(double gapMs) { _saltati += saltatiDaGap(gapMs); }

    bool vuote() const { return _disegno.isEmpty(); }
    qsizetype fotogrammi() const { return _disegno.size(); }
    int saltati() const { return _saltati; }

    // The 95th percentile: the sorted raster time at floor(count × 0.95),
    // the last one when that is past the end. 0 without frames.
    double disegnoP95() const;
    // The period's line (without the line feed); `ram` empty when unknown.
    QString riga(const QTime &ora, std::optional<int> ram) const;
    void svuota();

private:
    QList<double> _costruzione;
    QList<double> _disegno;
    int _saltati = 0;
};

} // namespace perf
