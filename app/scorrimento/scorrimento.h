#pragma once

#include <QObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace scorrimento {

// The offset that brings an item (its top at `cima`, content coordinates)
// to the middle of a view `altezzaVista` high, or nothing when it is already
// wholly visible; kept inside [minimo, massimo].
std::optional<double> centraSeServe(double cima, double altezza, double offset, double altezzaVista,
                                    double minimo, double massimo);

// A Flickable that moves vertically, or may: automatic directions are
// decided by the content's size, which may not be known yet.
bool listaVerticale(QQuickItem *f);

} // namespace scorrimento

// Scrolling the views do on their own account.
class Scorrimento : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Glides the nearest vertical list around `elemento` so that it comes
    // to the middle, when it is not wholly visible.
    Q_INVOKABLE void portaAlCentro(QQuickItem *elemento);
    // The outermost vertical list in `radice` (itself included), or null.
    Q_INVOKABLE static QQuickItem *listaPrincipale(QQuickItem *radice);

    static constexpr int durataMs = 320;

private:
    QPointer<QPropertyAnimation> _animazione;
};
