/*
 * Derives the colours from the appearance: the user's accent wins over the palette's, the
 * background comes from the palette alone, and the colour drawn on the accent depends on the
 * accent's luminance.
 */
#include "aspetto/tinte.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tinte {

namespace {
// The row number is the stored tema, so reordering rows changes saved looks; the last index must
// match Aspetto::temaMassimo.
const std::array<Palette, 5> tabella{{
    {0xFF0A84FF, 0xFF000000, u"Nero"},
    {0xFF6F8DFF, 0xFF08090C, u"Grafite"},
    {0xFF4F6DFF, 0xFF04060E, u"Inchiostro"},
    {0xFF2BB07D, 0xFF060B09, u"Foresta"},
    {0xFFE08A4C, 0xFF0B0908, u"Ambra"},
}};

double lineare(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

const Palette &palette(int tema)
{
    // A number out of range takes the nearest row: 7 gives row 4.
    return tabella[size_t(std::clamp(tema, 0, int(tabella.size()) - 1))];
}

QColor accento(const Aspetto &a)
{
    return a.accento().value_or(QColor::fromRgba(palette(a.tema()).accento));
}

QColor sfondo(const Aspetto &a)
{
    return QColor::fromRgba(palette(a.tema()).fondo);
}

double luminanza(const QColor &c)
{
    return 0.2126 * lineare(c.redF()) + 0.7152 * lineare(c.greenF()) + 0.0722 * lineare(c.blueF());
}

bool chiaro(const QColor &c)
{
    return luminanza(c) > 0.42;
}

QColor suAccento(const Aspetto &a)
{
    return chiaro(accento(a)) ? QColor::fromRgba(0xFF12131A) : QColor(Qt::white);
}

} // namespace tinte
