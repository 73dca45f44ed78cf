#pragma once

#include "sample/brano.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One track as the views read it: a value that holds the shared track, so
// a view never copies its fields and a menu acts on the very object.
class BranoQml
{
    Q_GADGET
    QML_VALUE_TYPE(brano)
    Q_PROPERTY(bool valido READ valido CONSTANT)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString titolo READ titolo CONSTANT)
    Q_PROPERTY(QString artista READ artista CONSTANT)
    Q_PROPERTY(QString nomeAlbum READ nomeAlbum CONSTANT)
    Q_PROPERTY(QString copertina READ copertina CONSTANT)
    Q_PROPERTY(int durata READ durata CONSTANT)
    Q_PROPERTY(int posizione READ posizione CONSTANT)
    Q_PROPERTY(bool locale READ locale CONSTANT)

public:
    BranoQml() = default;
    explicit BranoQml(BranoRef brano)
        : _brano(std::move(brano))
    {
    }

    const BranoRef &ref() const { return _brano; }

    bool valido() const { return _brano != nullptr; }
    QString id() const { return _brano ? _brano->id : QString(); }
    QString titolo() const { return _brano ? _brano->titolo : QString(); }
    QString artista() const { return _brano ? _brano->artista : QString(); }
    QString nomeAlbum() const { return _brano ? _brano->nomeAlbum : QString(); }
    QString copertina() const { return _brano ? copertinaDi(*_brano) : QString(); }
    int durata() const { return _brano ? _brano->durataSecondi : 0; }
    int posizione() const { return _brano ? _brano->posizione : 0; }
    bool locale() const { return _brano && _brano->locale(); }

    // Its own cover, else its album's; "" when there is none.
    static QString copertinaDi(const Brano &brano);

    // The same track object (two loads of one id are different tracks).
    friend bool operator==(const BranoQml &a, const BranoQml &b) { return a._brano == b._brano; }

private:
    BranoRef _brano;
};
