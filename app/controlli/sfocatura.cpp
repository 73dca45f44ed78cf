/*
 * Approximates a Gaussian by averaging an alpha mask with three boxes in turn, each working on the
 * result of the one before. sfocaAlfa takes the box widths from scatole and hands rows, then
 * columns, to scatola, which reuses one scratch buffer across the calls.
 */
#include "controlli/sfocatura.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace sfocatura {

double sigma(double raggio)
{
    return raggio > 0 ? raggio * 0.57735 + 0.5 : 0;
}

int estensione(double raggio)
{
    // Covers three standard deviations: radius 10 gives sigma 6.27 and an extent of 19.
    return static_cast<int>(std::ceil(3 * sigma(raggio)));
}

namespace {

// Widths of three boxes whose convolution has standard deviation s.
std::array<int, 3> scatole(double s)
{
    const double ideale = std::sqrt(12 * s * s / 3 + 1);
    int basso = static_cast<int>(std::floor(ideale));
    // An odd width has a centre pixel, so the blur does not shift the shape.
    if (basso % 2 == 0)
        --basso;
    const int alto = basso + 2;
    // For s = 2, ideale is 4.12, basso 3, alto 5 and m 2, so the boxes are 3, 3, 5.
    const double m = std::round((12 * s * s - 3.0 * basso * basso - 4.0 * 3 * basso - 3 * 3) / (-4.0 * basso - 4));
    std::array<int, 3> r{};
    for (int i = 0; i < 3; ++i)
        r[i] = i < m ? basso : alto;
    return r;
}

// One running-sum box pass over `n` values spaced `passo` apart; outside the
// line the values are zero.
void scatola(uchar *linea, int n, int passo, int r, std::vector<int> &copia)
{
    copia.resize(n);
    // The sums need the old values after linea has been overwritten.
    for (int i = 0; i < n; ++i)
        copia[i] = linea[i * passo];
    const int larghezza = 2 * r + 1;
    int somma = 0;
    for (int i = 0; i <= std::min(r, n - 1); ++i)
        somma += copia[i];
    for (int i = 0; i < n; ++i) {
        linea[i * passo] = static_cast<uchar>((somma + larghezza / 2) / larghezza);
        if (i + r + 1 < n)
            somma += copia[i + r + 1];
        if (i - r >= 0)
            somma -= copia[i - r];
    }
}

} // namespace

void sfocaAlfa(QImage &alfa, double s)
{
    Q_ASSERT(alfa.format() == QImage::Format_Alpha8);
    if (s < 0.5 || alfa.isNull())
        return;
    const int w = alfa.width(), h = alfa.height();
    const qsizetype riga = alfa.bytesPerLine();
    uchar *dati = alfa.bits();
    std::vector<int> copia;
    for (int largo : scatole(s)) {
        const int r = (largo - 1) / 2;
        if (r <= 0)
            continue;
        for (int y = 0; y < h; ++y)
            scatola(dati + y * riga, w, 1, r, copia);
        // Columns step by riga rather than w, since rows may be padded.
        for (int x = 0; x < w; ++x)
            scatola(dati + x, h, static_cast<int>(riga), r, copia);
    }
}

} // namespace sfocatura
