#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the settings panel asks before the user leaves the account: for
// another account (`altro`) or for good.
class UscitaAccount : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "titolo", "testo", "etichetta" and "distruttiva" of the confirmation.
    Q_INVOKABLE static QVariantMap conferma(bool altro);
};
