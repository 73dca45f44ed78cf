#pragma once

#include "scorrimento/posizione_morbida.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

// Takes the mouse-wheel events of a Flickable (a ListView, a GridView…) and
// glides its vertical offset instead of jumping; dragging is left alone.
class ControlloreMorbido : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE impostaFlickable NOTIFY flickableCambiato)
    Q_PROPERTY(bool inMovimento READ inMovimento NOTIFY inMovimentoCambiato)

public:
    explicit ControlloreMorbido(QObject *parent = nullptr);
    ~ControlloreMorbido() override;

    QQuickItem *flickable() const { return _flickable; }
    void impostaFlickable(QQuickItem *flickable);
    bool inMovimento() const { return _animazione.state() == QAbstractAnimation::Running; }

    // One wheel step of `delta` pixels (positive: further down the list).
    Q_INVOKABLE void passo(double delta);
    // The offset limits of the Flickable now.
    PosizioneMorbida::Limiti limiti() const;
    // Wheel pixels for one wheel event: pixel deltas as they are (touchpads),
    // a notch of a mouse wheel as 100 pixels.
    static double deltaRotella(QPoint angolo, QPoint pixel);

signals:
    void flickableCambiato();
    void inMovimentoCambiato();

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private slots:
    void fermaSeTrascinato();

private:

    QPointer<QQuickItem> _flickable;
    PosizioneMorbida _posizione;
    QVariantAnimation _animazione;
    QMetaObject::Connection _trascinamento;
};
