#pragma once

#include "sample/album.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One album as the views read it: holds the shared album, so its tracks stay
// with it for as long as a page shows it.
class AlbumQml
{
    Q_GADGET
    QML_VALUE_TYPE(album)
    Q_PROPERTY(bool valido READ valido CONSTANT)
    Q_PROPERTY(QString titolo READ titolo CONSTANT)
    Q_PROPERTY(QString artista READ artista CONSTANT)
    Q_PROPERTY(QString anno READ anno CONSTANT)
    Q_PROPERTY(QString copertina READ copertina CONSTANT)
    Q_PROPERTY(int numeroBrani READ numeroBrani CONSTANT)

public:
    AlbumQml() = default;
    explicit AlbumQml(AlbumRef album)
        : _album(std::move(album))
    {
    }

    const AlbumRef &ref() const { return _album; }

    bool valido() const { return _album != nullptr; }
    QString titolo() const { return _album ? _album->titolo : QString(); }
    QString artista() const { return _album ? _album->artista : QString(); }
    QString anno() const { return _album ? _album->anno : QString(); }
    QString copertina() const { return _album ? _album->copertina : QString(); }
    int numeroBrani() const { return _album ? int(_album->brani.size()) : 0; }

    friend bool operator==(const AlbumQml &a, const AlbumQml &b) { return a._album == b._album; }

private:
    AlbumRef _album;
};
