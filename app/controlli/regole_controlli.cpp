/*
 * Decides the controls' scale, animation and effects from the arguments alone, with no state kept.
 * The `leggero` bits switch effects off: `fuocoFermo` both holds the focus scale at 1 and makes
 * `durataFuoco` 0.
 */
#include "controlli/regole_controlli.h"

#include "sistema/sistema.h"

#include <QPointF>

namespace regole {

namespace {
bool spento(int leggero, sistema::BitLeggero bit)
{
    return (leggero & bit) != 0;
}
} // namespace

double scalaBersaglio(const StatoPremibile &s, int leggero)
{
    // The order of the tests is the priority: a pressed control with focus gets `scalaPremuto`,
    // not 1.05.
    if (s.premuto)
        return s.scalaPremuto;
    if (s.fuoco)
        return spento(leggero, sistema::fuocoFermo) ? 1.0 : 1.05;
    if (s.sopra && s.sollevaAlPassaggio)
        return 1.02;
    return 1.0;
}

AnimazioneScala animazioneScala(bool premuto, bool rilasciato)
{
    if (premuto)
        return {110, QEasingCurve(QEasingCurve::OutQuad)};
    if (rilasciato) {
        QEasingCurve molla(QEasingCurve::BezierSpline);
        // The second control point's 1.12 lies above the end value of 1, which carries the scale
        // past its target before it settles.
        molla.addCubicBezierSegment(QPointF(0.175, 0.885), QPointF(0.32, 1.12), QPointF(1, 1));
        return {240, molla};
    }
    return {240, QEasingCurve(QEasingCurve::OutCubic)};
}

bool ombraFuoco(int leggero)
{
    return !spento(leggero, sistema::senzaOmbre);
}

int durataFuoco(int leggero)
{
    return spento(leggero, sistema::fuocoFermo) ? 0 : 160;
}

bool luceVetro(double lucentezza, int leggero)
{
    return lucentezza > 0 && !spento(leggero, sistema::vetroSemplice);
}

bool ombreVetro(bool sollevato, int leggero)
{
    return sollevato && !spento(leggero, sistema::vetroSemplice);
}

bool ombraBottone(int leggero)
{
    return !spento(leggero, sistema::senzaOmbre);
}

QColor riempimentoVetro(const QColor &riempimento, bool riduciTrasparenza)
{
    return riduciTrasparenza ? QColor::fromRgba(0xFF1C1C1E) : riempimento;
}

} // namespace regole
