/*
 * Two flat list models give QML the albums, filtered by a choice, and the artists by name. A
 * setter stores the new value, announces it and then refills the model's own list, from which
 * rows, roles and single items are read. An album list that comes out equal is left alone, while a
 * different library always resets the artists.
 */
#include "pagine/modelli_griglie.h"

#include "pagine/griglie.h"

using namespace Qt::StringLiterals;

// Novita takes the first 60 by arrival; the other two choices follow title order, one limited to
// albums with local files.
QList<AlbumRef> ModelloAlbum::albumDi(const Libreria &libreria, Scelta scelta)
{
    switch (scelta) {
    case Novita:
        return libreria.perArrivo().mid(0, 60);
    case Dispositivo:
        return albumDelDispositivo(libreria);
    case Tutti:
        break;
    }
    return libreria.elencoAlbum; // already by title in lower case
}

int ModelloAlbum::rowCount(const QModelIndex &genitore) const
{
    // A valid parent is a row, and rows have no children in a flat list.
    return genitore.isValid() ? 0 : count();
}

QVariant ModelloAlbum::data(const QModelIndex &indice, int ruolo) const
{
    // Rejects an index that is invalid, out of range or from another model before its row reaches
    // at(), which requires a valid position.
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AlbumRef &a = _album.at(indice.row());
    switch (ruolo) {
    case ruoloAlbum:
        return QVariant::fromValue(AlbumQml(a));
    case ruoloTitolo:
    case Qt::DisplayRole:
        return a->titolo;
    }
    return {};
}

QHash<int, QByteArray> ModelloAlbum::roleNames() const
{
    return {{ruoloAlbum, "album"}, {ruoloTitolo, "titolo"}};
}

void ModelloAlbum::impostaLibreria(const LibreriaQml &libreria)
{
    if (libreria == _libreria)
        return;
    _libreria = libreria;
    // Sent before the rebuild, so a handler of this signal still finds the old rows.
    emit libreriaChanged();
    ricostruisci();
}

void ModelloAlbum::impostaScelta(Scelta scelta)
{
    if (scelta == _scelta)
        return;
    _scelta = scelta;
    emit sceltaChanged();
    ricostruisci();
}

AlbumQml ModelloAlbum::album(int indice) const
{
    // Unlike at(), accepts any number: -1 or a row past the end gives an empty AlbumQml.
    return indice >= 0 && indice < count() ? AlbumQml(_album.at(indice)) : AlbumQml();
}

void ModelloAlbum::ricostruisci()
{
    QList<AlbumRef> album = _libreria.ref() ? albumDi(*_libreria.ref(), _scelta) : QList<AlbumRef>();
    // The same albums in the same order cause no reset, so attached views keep their rows and
    // position.
    if (album == _album)
        return;
    // Taken before the list is replaced; countChanged follows endResetModel so that its handlers
    // read the new count from a settled model.
    const int prima = count();
    beginResetModel();
    _album = std::move(album);
    endResetModel();
    if (prima != count())
        emit countChanged();
}

int ModelloArtisti::rowCount(const QModelIndex &genitore) const
{
    return genitore.isValid() ? 0 : count();
}

QVariant ModelloArtisti::data(const QModelIndex &indice, int ruolo) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Artista &a = _artisti.at(indice.row());
    switch (ruolo) {
    case ruoloArtista:
        return QVariant::fromValue(ArtistaQml(a));
    case ruoloNome:
    case Qt::DisplayRole:
        return a.nome;
    }
    return {};
}

QHash<int, QByteArray> ModelloArtisti::roleNames() const
{
    return {{ruoloArtista, "artista"}, {ruoloNome, "nome"}};
}

void ModelloArtisti::impostaLibreria(const LibreriaQml &libreria)
{
    if (libreria == _libreria)
        return;
    _libreria = libreria;
    emit libreriaChanged();
    const int prima = count();
    beginResetModel();
    // The model keeps its own list, not a reference into the library's stored one. Without a
    // library it becomes empty.
    _artisti = _libreria.ref() ? artistiPerNome(*_libreria.ref()) : QList<Artista>();
    endResetModel();
    if (prima != count())
        emit countChanged();
}

// An index out of range gives an empty ArtistaQml.
ArtistaQml ModelloArtisti::artista(int indice) const
{
    return indice >= 0 && indice < count() ? ArtistaQml(_artisti.at(indice)) : ArtistaQml();
}
