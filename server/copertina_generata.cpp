#include "copertina_generata.h"

#include <cstdint>
#include <functional>

namespace {

void scrivi(std::string &out, std::uint32_t valore, int byte)
{
    for (int i = 0; i < byte; ++i)
        out += char((valore >> (8 * i)) & 0xff);
}

} // namespace

std::string copertinaGenerata(const std::string &chiave, int lato)
{
    const std::uint64_t h = std::hash<std::string>{}(chiave);
    const auto canale = [h](int n) { return int((h >> (8 * n)) & 0xff); };
    const int da[3] = {canale(0), canale(1), canale(2)}; // blue, green, red as BMP stores them
    const int a[3] = {canale(3), canale(4), canale(5)};

    const std::uint32_t riga = std::uint32_t(lato * 3 + 3) & ~3u; // rows padded to 4 bytes
    const std::uint32_t pixel = riga * std::uint32_t(lato);
    std::string out;
    out.reserve(54 + pixel);
    out += "BM";
    scrivi(out, 54 + pixel, 4);
    scrivi(out, 0, 4);
    scrivi(out, 54, 4);
    scrivi(out, 40, 4); // BITMAPINFOHEADER
    scrivi(out, std::uint32_t(lato), 4);
    scrivi(out, std::uint32_t(lato), 4);
    scrivi(out, 1, 2);
    scrivi(out, 24, 2);
    scrivi(out, 0, 4);
    scrivi(out, pixel, 4);
    scrivi(out, 2835, 4);
    scrivi(out, 2835, 4);
    scrivi(out, 0, 4);
    scrivi(out, 0, 4);
    // Every pixel on one anti-diagonal has the same colour: one run of them
    // serves every row, so a cover costs a copy per row (it is made for
    // every request of a generated library).
    const int passi = 2 * (lato - 1);
    std::string diagonali(std::size_t(3 * (passi + 1)), '\0');
    for (int t = 0; t <= passi; ++t)
        for (int c = 0; c < 3; ++c)
            diagonali[std::size_t(3 * t + c)] = char(da[c] + (a[c] - da[c]) * t / (passi > 0 ? passi : 1));
    const std::size_t intestazione = out.size();
    out.resize(intestazione + pixel, '\0');
    for (int y = 0; y < lato; ++y)
        diagonali.copy(out.data() + intestazione + std::size_t(y) * riga, std::size_t(3 * lato), std::size_t(3 * y));
    return out;
}
