/*
 * Paints a rounded rectangle with a corner-to-corner gradient. Each setter ignores an unchanged
 * value, otherwise it notifies bindings and schedules a repaint through update.
 */
#include "pagine/diagonale.h"

#include <QLinearGradient>
#include <QPainter>

Diagonale::Diagonale(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void Diagonale::impostaDa(const QColor &colore)
{
    if (colore == _da)
        return;
    _da = colore;
    emit cambiata();
    update();
}

void Diagonale::impostaA(const QColor &colore)
{
    if (colore == _a)
        return;
    _a = colore;
    emit cambiata();
    update();
}

void Diagonale::impostaRaggio(double raggio)
{
    // The comparison is relative: against the initial 0 only an exact 0 counts as equal.
    if (qFuzzyCompare(raggio, _raggio))
        return;
    _raggio = raggio;
    emit cambiata();
    update();
}

void Diagonale::paint(QPainter *painter)
{
    // Built from the current size at each paint, so the end colour stays on the bottom-right
    // corner after a resize.
    QLinearGradient gradiente(0, 0, width(), height());
    gradiente.setColorAt(0, _da);
    gradiente.setColorAt(1, _a);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradiente);
    painter->drawRoundedRect(QRectF(0, 0, width(), height()), _raggio, _raggio);
}
