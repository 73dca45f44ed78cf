#include "ricerca/indice_ricerca.h"

#include <algorithm>

namespace ricerca {

void TestiMinuscoli::aggiungi(const QString &scritto)
{
    testo::aggiungiByte(_byte, scritto.toLower());
    _byte += testo::separatore;
    _inizi.push_back(_byte.size());
}

void TestiMinuscoli::aggiungi(const QString &prima, const QString &dopo)
{
    aggiungi(prima + u' ' + dopo);
}

std::size_t TestiMinuscoli::testoA(std::size_t pos, std::size_t da) const
{
    // Galloping from `da`, then halving: the last start at or before `pos`.
    std::size_t passo = 1;
    std::size_t fino = da + 1;
    while (fino < size() && _inizi[fino] <= pos) {
        da = fino;
        passo *= 2;
        fino = std::min(da + passo, size());
    }
    return std::size_t(std::upper_bound(_inizi.begin() + std::ptrdiff_t(da), _inizi.begin() + std::ptrdiff_t(fino), pos)
                       - _inizi.begin())
           - 1;
}

IndiceRicerca::IndiceRicerca(const Libreria &libreria)
    : dischi(libreria.dischi())
{
    for (const BranoRef &b : libreria.brani) {
        brani.aggiungi(b->titolo);
        brani.aggiungi(b->artista);
        brani.aggiungi(b->nomeAlbum);
    }
    for (const Artista &a : libreria.artisti)
        artisti.aggiungi(a.nome);
    for (const AlbumRef &a : dischi)
        album.aggiungi(a->titolo, a->artista);
}

const IndiceRicerca &IndiceRicerca::di(const Libreria &libreria)
{
    return libreria.derivato<IndiceRicerca>([&] { return IndiceRicerca(libreria); });
}

std::size_t IndiceRicerca::memoria() const
{
    return sizeof(*this) + brani.memoria() + artisti.memoria() + album.memoria()
           + std::size_t(dischi.capacity()) * sizeof(AlbumRef);
}

} // namespace ricerca
