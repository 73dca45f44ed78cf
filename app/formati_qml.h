#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The text formats of counts and durations, for the views.
class FormatiQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Formati)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString nBrani(qint64 n) const;
    Q_INVOKABLE QString durata(qint64 secondi) const;
    Q_INVOKABLE QString durataLunga(qint64 secondi) const;
};
