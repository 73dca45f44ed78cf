/*
 * Prepares the album page's texts, track list and artist link. The free functions derive each
 * piece from an album, and DatiAlbum calls them again whenever its album or library changes, then
 * sends one signal for all of them.
 */
#include "pagine/pagina_album.h"

#include "sample/formati.h"
#include "sample/libreria.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace paginaAlbum {

QString info(const Album &album)
{
    QStringList parti{album.brani.size() == 1 ? u"Singolo"_s : u"Album"_s};
    if (!album.anno.isEmpty())
        parti << album.anno;
    // all_of is true for an empty range, so without the first test an album with no tracks would
    // be labelled Lossless.
    if (!album.brani.isEmpty()
        && std::all_of(album.brani.begin(), album.brani.end(), [](const BranoRef &b) { return b->lossless(); }))
        parti << u"Lossless"_s;
    return parti.join(u" · "_s);
}

QString piede(const Album &album)
{
    return nBrani(album.brani.size()) + u", "_s + durataLunga(album.durataTotale()) + u"\n© "_s + album.anno + u' '
           + album.artista;
}

std::optional<Artista> artista(const Album &album, const Libreria &libreria)
{
    // These names are in lower case, so the library's names are lowered too before the comparison.
    const QStringList &suoi = album.artistiMinuscoli();
    for (const Artista &a : libreria.artisti)
        if (suoi.contains(a.nome.toLower()))
            return a;
    return std::nullopt;
}

} // namespace paginaAlbum

void DatiAlbum::impostaAlbum(const AlbumQml &album)
{
    if (album == _album)
        return;
    _album = album;
    ricostruisci();
}

void DatiAlbum::impostaLibreria(const LibreriaQml &libreria)
{
    if (libreria == _libreria)
        return;
    _libreria = libreria;
    ricostruisci();
}

void DatiAlbum::ricostruisci()
{
    const AlbumRef &a = _album.ref();
    _elenco.imposta(a ? QList<BranoRef>(a->brani) : QList<BranoRef>());
    _info = a ? paginaAlbum::info(*a) : QString();
    _piede = a ? paginaAlbum::piede(*a) : QString();
    // The artist needs both album and library, so setting them in either order works: the second
    // setter fills it in.
    const auto artista = a && _libreria.ref() ? paginaAlbum::artista(*a, *_libreria.ref()) : std::nullopt;
    _artista = artista ? ArtistaQml(*artista) : ArtistaQml();
    emit cambiati();
}
