/*
 * Holds one observable boolean that C++ code and QML bindings can read and set; cambiato goes out
 * only when the value really changes.
 */
#pragma once

#include <QObject>

// The shared reduce-transparency flag of the glass surfaces.
class RiduciTrasparenza : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool attivo READ attivo WRITE imposta NOTIFY cambiato)

public:
    using QObject::QObject;
    bool attivo() const { return _attivo; }
    void imposta(bool attivo)
    {
        if (attivo == _attivo)
            return;
        _attivo = attivo;
        emit cambiato();
    }

signals:
    void cambiato();

private:
    bool _attivo = false;
};
