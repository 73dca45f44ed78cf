#pragma once

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The pages' small rules, for QML: grid measures and colour mixes.
class RegolePagine : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "colonne", "larghezza" (of a card) and "passo" (card and spacing).
    Q_INVOKABLE static QVariantMap misuraGriglia(double disponibile, double misura, double spazio, bool alPiu);
    Q_INVOKABLE static QColor versoNero(const QColor &colore, double quota);
};
