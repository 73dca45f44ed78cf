#pragma once

#include "aspetto/aspetto.h"

#include <QColor>
#include <QString>

struct Palette
{
    QRgb accento;
    QRgb fondo;
    const char16_t *nome;
};

// The colours every view uses, derived from the appearance.
namespace tinte {

const Palette &palette(int tema);
QColor accento(const Aspetto &a); // own accent, else the palette's
QColor sfondo(const Aspetto &a);  // the palette's background
QColor suAccento(const Aspetto &a); // text and icons drawn on the accent

double luminanza(const QColor &c); // relative luminance of sRGB
bool chiaro(const QColor &c);      // above 0.42

} // namespace tinte
