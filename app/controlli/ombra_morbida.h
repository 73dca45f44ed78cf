#pragma once

#include "controlli/elemento_sagomato.h"

#include <QColor>
#include <QPointF>

// A soft drop shadow of the outline, painted (no shader effect) so that it
// renders on every backend. The item is `margine` larger than the outline on
// every side: place it with `anchors.margins: -margine`.
class OmbraMorbida : public ElementoSagomato
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor colore READ colore WRITE impostaColore NOTIFY cambiata)
    Q_PROPERTY(QPointF scostamento READ scostamento WRITE impostaScostamento NOTIFY cambiata)
    Q_PROPERTY(double sfocatura READ sfocatura WRITE impostaSfocatura NOTIFY cambiata)
    Q_PROPERTY(bool soloFuori READ soloFuori WRITE impostaSoloFuori NOTIFY cambiata)
    // An optional second shadow in the same layer (transparent: none): one
    // texture to blend instead of two.
    Q_PROPERTY(QColor colore2 READ colore2 WRITE impostaColore2 NOTIFY cambiata)
    Q_PROPERTY(QPointF scostamento2 READ scostamento2 WRITE impostaScostamento2 NOTIFY cambiata)
    Q_PROPERTY(double sfocatura2 READ sfocatura2 WRITE impostaSfocatura2 NOTIFY cambiata)
    Q_PROPERTY(double margine READ margine NOTIFY cambiata)

public:
    explicit OmbraMorbida(QQuickItem *parent = nullptr);

    QColor colore() const { return _prima.colore; }
    void impostaColore(const QColor &c);
    QPointF scostamento() const { return _prima.scostamento; }
    void impostaScostamento(QPointF s);
    double sfocatura() const { return _prima.sfocatura; }
    void impostaSfocatura(double raggio);
    // Leave the outline's inside clear, for shadows under translucent fills.
    bool soloFuori() const { return _soloFuori; }
    void impostaSoloFuori(bool solo);
    double margine() const;
    QColor colore2() const { return _seconda.colore; }
    void impostaColore2(const QColor &c);
    QPointF scostamento2() const { return _seconda.scostamento; }
    void impostaScostamento2(QPointF s);
    double sfocatura2() const { return _seconda.sfocatura; }
    void impostaSfocatura2(double raggio);

    void paint(QPainter *painter) override;

signals:
    void cambiata();

private:
    struct Ombra
    {
        QColor colore;
        QPointF scostamento;
        double sfocatura = 0;
        double margine() const;
    };
    void aggiornaRientro();
    void dipingi(QPainter *p, const Ombra &ombra) const;
    QString chiave(double scala) const;

    Ombra _prima{QColor::fromRgba(0x40000000), {}, 0};
    Ombra _seconda{QColor(Qt::transparent), {}, 0};
    bool _soloFuori = false;
};
