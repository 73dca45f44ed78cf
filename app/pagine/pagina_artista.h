#pragma once

#include "viste/artista_qml.h"
#include "viste/elenco_brani.h"
#include "viste/libreria_qml.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace paginaArtista {

constexpr int popolari = 6;

// Most tracks first; ties keep their order.
QList<AlbumRef> perNumeroBrani(QList<AlbumRef> album);

} // namespace paginaArtista

// What the artist page shows: all the artist's tracks in library order (the
// first ones are "Brani popolari"), and the artist's albums, biggest first.
class DatiArtista : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ArtistaQml artista READ artista WRITE impostaArtista NOTIFY cambiati)
    Q_PROPERTY(LibreriaQml libreria READ libreria WRITE impostaLibreria NOTIFY cambiati)
    Q_PROPERTY(ElencoBrani *elenco READ elenco CONSTANT)
    Q_PROPERTY(int numeroPopolari READ numeroPopolari NOTIFY cambiati)
    Q_PROPERTY(QVariantList album READ album NOTIFY cambiati) // of `album` values

public:
    using QObject::QObject;

    ArtistaQml artista() const { return _artista; }
    void impostaArtista(const ArtistaQml &artista);
    LibreriaQml libreria() const { return _libreria; }
    void impostaLibreria(const LibreriaQml &libreria);

    ElencoBrani *elenco() { return &_elenco; }
    int numeroPopolari() const { return std::min(_elenco.count(), paginaArtista::popolari); }
    QVariantList album() const { return _album; }

signals:
    void cambiati();

private:
    void ricostruisci();

    ArtistaQml _artista;
    LibreriaQml _libreria;
    ElencoBrani _elenco;
    QVariantList _album;
};
