#pragma once

#include <QObject>

// Whether the library came from the server (true) or from the cache because
// the server did not answer (false). Only the library loader writes it.
class InLinea : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool valore READ valore NOTIFY cambiato)

public:
    using QObject::QObject;

    bool valore() const { return _valore; }
    void imposta(bool valore)
    {
        if (valore == _valore)
            return;
        _valore = valore;
        emit cambiato();
    }

signals:
    void cambiato();

private:
    bool _valore = true;
};
