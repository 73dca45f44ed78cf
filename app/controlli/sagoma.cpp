#include "controlli/sagoma.h"

#include <QPainter>

void Sagoma::impostaRiempimento(const QColor &c)
{
    if (!cambia(_riempimento, c))
        return;
    emit cambiata();
}

void Sagoma::impostaAnello(const QColor &c)
{
    if (!cambia(_anello, c))
        return;
    emit cambiata();
}

void Sagoma::impostaSpessoreAnello(double s)
{
    if (!cambia(_spessoreAnello, s))
        return;
    emit cambiata();
}

void Sagoma::paint(QPainter *p)
{
    p->setRenderHint(QPainter::Antialiasing);
    if (_riempimento.alpha() > 0)
        p->fillPath(percorso(), _riempimento);
    if (_spessoreAnello > 0 && _anello.alpha() > 0) {
        // Stroked along the outline grown by half the width, so that the
        // ring starts exactly where the outline ends.
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(_anello, _spessoreAnello));
        p->drawPath(percorso(_spessoreAnello / 2));
    }
}
