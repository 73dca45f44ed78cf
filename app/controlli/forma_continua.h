#pragma once

#include <QPainterPath>
#include <QRectF>

// The outlines the controls draw, fill and clip with.
namespace forma {

enum class Tipo { Rettangolo, Cerchio, Capsula };

// A rounded rectangle whose corners blend into the sides with continuous
// curvature (a superellipse-like corner) instead of a circular arc.
QPainterPath rettangoloContinuo(const QRectF &r, double raggio);

// Rettangolo: the continuous rectangle; Cerchio: the inscribed circle;
// Capsula: the stadium with fully rounded ends.
QPainterPath percorso(Tipo tipo, const QRectF &r, double raggio);

} // namespace forma
