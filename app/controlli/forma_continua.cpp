#include "controlli/forma_continua.h"

#include <algorithm>

namespace forma {

namespace {
// A continuous corner starts this many radii before the corner point; the
// three cubic pieces approximate a curvature that grows smoothly from zero.
constexpr double estensione = 1.528665;
} // namespace

QPainterPath rettangoloContinuo(const QRectF &r, double raggio)
{
    QPainterPath p;
    if (r.isEmpty())
        return p;
    // Past half the shorter side the corners would overlap.
    const double k = std::clamp(raggio, 0.0, std::min(r.width(), r.height()) / 2 / estensione);
    if (k <= 0) {
        p.addRect(r);
        return p;
    }
    const double x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    // One corner, mirrored by the signs (sx, sy) around the corner point (cx, cy):
    // `a` runs along the edge arriving at the corner, `b` along the leaving edge.
    const auto angolo = [&](double cx, double cy, double ax, double ay, double bx, double by) {
        const auto punto = [&](double lungoA, double lungoB) {
            return QPointF(cx + ax * lungoA + bx * lungoB, cy + ay * lungoA + by * lungoB);
        };
        p.lineTo(punto(estensione * k, 0));
        p.cubicTo(punto(1.08849323 * k, 0), punto(0.86840689 * k, 0), punto(0.66993427 * k, 0.06549600 * k));
        p.cubicTo(punto(0.37282392 * k, 0.16505050 * k), punto(0.16505050 * k, 0.37282392 * k),
                  punto(0.06549600 * k, 0.66993427 * k));
        p.cubicTo(punto(0, 0.86840689 * k), punto(0, 1.08849323 * k), punto(0, estensione * k));
    };
    p.moveTo(x0 + estensione * k, y0);
    angolo(x1, y0, -1, 0, 0, 1);  // top right
    angolo(x1, y1, 0, -1, -1, 0); // bottom right
    angolo(x0, y1, 1, 0, 0, -1);  // bottom left
    angolo(x0, y0, 0, 1, 1, 0);   // top left
    p.closeSubpath();
    return p;
}

QPainterPath percorso(Tipo tipo, const QRectF &r, double raggio)
{
    QPainterPath p;
    switch (tipo) {
    case Tipo::Rettangolo:
        return rettangoloContinuo(r, raggio);
    case Tipo::Cerchio: {
        const double d = std::min(r.width(), r.height());
        p.addEllipse(QRectF(0, 0, d, d).translated(r.center() - QPointF(d / 2, d / 2)));
        return p;
    }
    case Tipo::Capsula: {
        const double rr = std::min(r.width(), r.height()) / 2;
        p.addRoundedRect(r, rr, rr);
        return p;
    }
    }
    return p;
}

} // namespace forma
