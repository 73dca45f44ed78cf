#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// How one picture is made for a box: the decode width in pixels (clamped),
// the box's height at that width (0: the picture's own proportions; either
// way at most 4 × `massima`), the corner radius in those pixels and the
// kind of corner.
struct FormaFigura
{
    int larghezza = 0;
    int altezza = 0;
    double raggio = 0;
    bool continuo = true; // continuous-curvature corners, else plain round ones
    bool segnaposto = true; // a missing picture is the stand-in; else see-through, for what lies below

    static constexpr int minima = 8;
    static constexpr int massima = 2400;
    int larghezzaDecodifica() const;
    QString chiave() const;
};

namespace figure {

// Decodes `dati` covering the box, centred, with the corners cut; a null
// image when the bytes are not a picture (an empty file among them).
QImage decodifica(const QByteArray &dati, const FormaFigura &forma);
// The picture that stands in for a missing one: a dark diagonal gradient
// with a dim double note in the middle.
QImage segnaposto(const FormaFigura &forma);

} // namespace figure
