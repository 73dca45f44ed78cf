/*
 * Wraps an artist by value for QML, with a flag telling a real artist from a default-built one.
 * Views read it through constant properties, so a changed artist needs a new wrapper.
 */
#pragma once

#include "sample/artista.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One artist as the views read it.
class ArtistaQml
{
    Q_GADGET
    QML_VALUE_TYPE(artista)
    Q_PROPERTY(bool valido READ valido CONSTANT)
    Q_PROPERTY(QString chiave READ chiave CONSTANT)
    Q_PROPERTY(QString nome READ nome CONSTANT)
    Q_PROPERTY(QString copertina READ copertina CONSTANT)

public:
    ArtistaQml() = default;
    explicit ArtistaQml(Artista artista)
        : _artista(std::move(artista))
        , _valido(true)
    {
    }

    const Artista &valore() const { return _artista; }

    bool valido() const { return _valido; }
    QString chiave() const { return _artista.chiave; }
    QString nome() const { return _artista.nome; }
    QString copertina() const { return _artista.copertina; }

    // With no shared object to compare, equality goes by validity and the three fields that views
    // can read.
    friend bool operator==(const ArtistaQml &a, const ArtistaQml &b)
    {
        return a._valido == b._valido && a._artista.chiave == b._artista.chiave && a._artista.nome == b._artista.nome
               && a._artista.copertina == b._artista.copertina;
    }

private:
    Artista _artista;
    bool _valido = false;
};
