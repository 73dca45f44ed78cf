#pragma once

#include "controlli/elemento_sagomato.h"

// The light rim of a glass surface: a thin stroke brighter at the top-left
// corner, and a faint sheen fading out towards the middle.
class LuceVetro : public ElementoSagomato
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double lucentezza READ lucentezza WRITE impostaLucentezza NOTIFY lucentezzaCambiata)

public:
    using ElementoSagomato::ElementoSagomato;

    double lucentezza() const { return _lucentezza; }
    void impostaLucentezza(double s);

    void paint(QPainter *painter) override;

signals:
    void lucentezzaCambiata();

private:
    double _lucentezza = 1;
};
