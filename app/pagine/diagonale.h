#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A rounded rectangle filled with a gradient from its top-left corner to
// its bottom-right one (Qt Quick's own gradients run only along an axis).
class Diagonale : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor da READ da WRITE impostaDa NOTIFY cambiata)
    Q_PROPERTY(QColor a READ a WRITE impostaA NOTIFY cambiata)
    Q_PROPERTY(double raggio READ raggio WRITE impostaRaggio NOTIFY cambiata)

public:
    explicit Diagonale(QQuickItem *parent = nullptr);

    QColor da() const { return _da; }
    void impostaDa(const QColor &colore);
    QColor a() const { return _a; }
    void impostaA(const QColor &colore);
    double raggio() const { return _raggio; }
    void impostaRaggio(double raggio);

    void paint(QPainter *painter) override;

signals:
    void cambiata();

private:
    QColor _da;
    QColor _a;
    double _raggio = 0;
};
