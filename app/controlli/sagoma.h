/*
 * Holds the fill and ring colours and the ring width for `paint`; with the defaults, both colours
 * transparent, nothing is drawn.
 */
#pragma once

#include "controlli/elemento_sagomato.h"

#include <QColor>

// The outline filled with one colour and, optionally, ringed by a stroke
// lying entirely outside it.
class Sagoma : public ElementoSagomato
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor riempimento READ riempimento WRITE impostaRiempimento NOTIFY cambiata)
    Q_PROPERTY(QColor anello READ anello WRITE impostaAnello NOTIFY cambiata)
    Q_PROPERTY(double spessoreAnello READ spessoreAnello WRITE impostaSpessoreAnello NOTIFY cambiata)

public:
    using ElementoSagomato::ElementoSagomato;

    QColor riempimento() const { return _riempimento; }
    void impostaRiempimento(const QColor &c);
    QColor anello() const { return _anello; }
    void impostaAnello(const QColor &c);
    double spessoreAnello() const { return _spessoreAnello; }
    void impostaSpessoreAnello(double s);

    void paint(QPainter *painter) override;

signals:
    void cambiata();

private:
    QColor _riempimento = Qt::transparent;
    QColor _anello = Qt::transparent;
    // `rientro` isn't adjusted to this: a ring of 3 reaches 3 beyond the outline, so whoever
    // places the item must set `rientro` to at least 3 or the ring is cut at the item's edge.
    double _spessoreAnello = 0;
};
