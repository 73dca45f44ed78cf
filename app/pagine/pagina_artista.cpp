/*
 * Rebuilds an artist's tracks and albums whenever the artist or the library changes. Both setters
 * skip an equal value, store a new one and run the same rebuild. Until there is a library and a
 * valid artist, both lists are left empty.
 */
#include "pagine/pagina_artista.h"

#include "sample/libreria.h"
#include "viste/album_qml.h"

#include <algorithm>

namespace paginaArtista {

QList<AlbumRef> perNumeroBrani(QList<AlbumRef> album)
{
    std::stable_sort(album.begin(), album.end(),
                     [](const AlbumRef &a, const AlbumRef &b) { return a->brani.size() > b->brani.size(); });
    return album;
}

} // namespace paginaArtista

void DatiArtista::impostaArtista(const ArtistaQml &artista)
{
    if (artista == _artista)
        return;
    _artista = artista;
    ricostruisci();
}

void DatiArtista::impostaLibreria(const LibreriaQml &libreria)
{
    if (libreria == _libreria)
        return;
    _libreria = libreria;
    ricostruisci();
}

void DatiArtista::ricostruisci()
{
    const Libreria *libreria = _libreria.ref().get();
    const bool pronto = libreria && _artista.valido();
    // numeroPopolari counts _elenco, so the list must be filled before cambiati makes readers ask
    // again.
    _elenco.imposta(pronto ? libreria->braniDi(_artista.nome()) : QList<BranoRef>());
    _album.clear();
    if (pronto)
        for (const AlbumRef &a : paginaArtista::perNumeroBrani(libreria->albumDi(_artista.nome())))
            _album.append(QVariant::fromValue(AlbumQml(a)));
    emit cambiati();
}
