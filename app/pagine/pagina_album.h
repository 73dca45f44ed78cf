#pragma once

#include "viste/album_qml.h"
#include "viste/artista_qml.h"
#include "viste/elenco_brani.h"
#include "viste/libreria_qml.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Libreria;

namespace paginaAlbum {

// "Album · 2021 · Lossless", "Singolo"
QString info(const Album &album);
// "12 brani, 45 min\n© 2021 Artista" (the spaces stay without a year)
QString piede(const Album &album);
// The first library artist (in the library's order) among the album's.
std::optional<Artista> artista(const Album &album, const Libreria &libreria);

} // namespace paginaAlbum

// What the album page shows of its album, in the library it was opened with.
class DatiAlbum : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AlbumQml album READ album WRITE impostaAlbum NOTIFY cambiati)
    Q_PROPERTY(LibreriaQml libreria READ libreria WRITE impostaLibreria NOTIFY cambiati)
    Q_PROPERTY(ElencoBrani *elenco READ elenco CONSTANT)
    Q_PROPERTY(QString info READ info NOTIFY cambiati)
    Q_PROPERTY(QString piede READ piede NOTIFY cambiati)
    // Invalid when no library artist is the album's.
    Q_PROPERTY(ArtistaQml artista READ artista NOTIFY cambiati)

public:
    using QObject::QObject;

    AlbumQml album() const { return _album; }
    void impostaAlbum(const AlbumQml &album);
    LibreriaQml libreria() const { return _libreria; }
    void impostaLibreria(const LibreriaQml &libreria);

    ElencoBrani *elenco() { return &_elenco; }
    QString info() const { return _info; }
    QString piede() const { return _piede; }
    ArtistaQml artista() const { return _artista; }

signals:
    void cambiati();

private:
    void ricostruisci();

    AlbumQml _album;
    LibreriaQml _libreria;
    ElencoBrani _elenco;
    QString _info;
    QString _piede;
    ArtistaQml _artista;
};
