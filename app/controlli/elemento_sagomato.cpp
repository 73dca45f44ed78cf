/*
 * Keeps the shape, radius and inset behind `rettangolo` and `percorso`, from which subclasses
 * paint; each setter repaints and signals only on a real change.
 */
#include "controlli/elemento_sagomato.h"

#include <algorithm>

ElementoSagomato::ElementoSagomato(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ElementoSagomato::impostaForma(int f)
{
    if (cambia(_forma, static_cast<forma::Tipo>(std::clamp(f, 0, 2))))
        emit sagomaCambiata();
}

void ElementoSagomato::impostaRaggio(double raggio)
{
    if (cambia(_raggio, raggio))
        emit sagomaCambiata();
}

void ElementoSagomato::impostaRientro(double rientro)
{
    if (cambia(_rientro, rientro))
        emit sagomaCambiata();
}

QRectF ElementoSagomato::rettangolo(double di) const
{
    // With `rientro` 10 and `di` 2 each side moves in by 8, so the outline grows by 2 all round.
    const double d = _rientro - di;
    return QRectF(0, 0, width(), height()).adjusted(d, d, -d, -d);
}

QPainterPath ElementoSagomato::percorso(double di) const
{
    return forma::percorso(_forma, rettangolo(di), std::max(0.0, _raggio + di));
}
