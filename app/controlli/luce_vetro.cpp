/*
 * Paints two white layers along the shape, a sheen and then a rim, both scaled by `lucentezza`; at
 * zero or below nothing is drawn.
 */
#include "controlli/luce_vetro.h"

#include <QLinearGradient>
#include <QPainter>

void LuceVetro::impostaLucentezza(double s)
{
    if (!cambia(_lucentezza, s))
        return;
    emit lucentezzaCambiata();
}

void LuceVetro::paint(QPainter *p)
{
    const double s = _lucentezza;
    if (s <= 0)
        return;
    // Opacity is capped, as a `lucentezza` of 2 would ask the rim for 1.10.
    const auto bianco = [](double opacita) { return QColor::fromRgbF(1, 1, 1, static_cast<float>(std::min(1.0, opacita))); };
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF r = rettangolo();

    QLinearGradient velo(r.topLeft(), QPointF(r.left(), r.center().y()));
    velo.setColorAt(0, bianco(0.10 * s));
    velo.setColorAt(1, bianco(0));
    p->fillPath(percorso(), velo);

    QLinearGradient bordo(r.topLeft(), r.bottomRight());
    bordo.setColorAt(0, bianco(0.55 * s));
    bordo.setColorAt(0.35, bianco(0.10 * s));
    bordo.setColorAt(0.65, bianco(0.05 * s));
    bordo.setColorAt(1, bianco(0.22 * s));
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(QBrush(bordo), 1));
    // Shrunk by half the pen width, so the stroke's outer edge meets the outline.
    p->drawPath(percorso(-0.5));
}
