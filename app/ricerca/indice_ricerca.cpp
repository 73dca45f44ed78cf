/*
 * Builds the lower-cased buffers that searches scan and finds byte strings in them. Adding a text
 * also records where the next one starts and counts its bytes; the counts let a scan look for the
 * rarest byte of what it seeks and compare the rest only there. A match is a byte position, which
 * is then turned back into the number of its text. The index fills one such buffer each for
 * tracks, artists and albums, in the order of the lists they come from.
 */
#include "ricerca/indice_ricerca.h"

#include <algorithm>
#include <cstring>

namespace ricerca {

void TestiMinuscoli::riserva(std::size_t testi, std::size_t unita)
{
    _inizi.reserve(_inizi.size() + testi);
    _byte.reserve(_byte.size() + testi + unita + unita / 8); // a little room for letters beyond ASCII
}

void TestiMinuscoli::aggiungi(const QString &scritto)
{
    const std::size_t da = _byte.size();
    testo::aggiungiMinuscolo(_byte, scritto);
    _byte += testo::separatore;
    // The end of this text is the start of the next, so there is one start more than texts. After
    // "abc" the starts are 1 and 5, and the text's length is 5 - 1 - 1 = 3, without the separator.
    _inizi.push_back(_byte.size());
    for (std::size_t i = da; i < _byte.size(); ++i)
        ++_frequenze[static_cast<unsigned char>(_byte[i])];
}

void TestiMinuscoli::aggiungi(const QString &prima, const QString &dopo)
{
    aggiungi(prima + u' ' + dopo);
}

std::size_t TestiMinuscoli::testoA(std::size_t pos, std::size_t da) const
{
    // Galloping from `da`, then halving: the last start at or before `pos`.
    std::size_t passo = 1;
    // With starts 1, 5, 9, 14, position 10 and `da` 0, the gallop moves `da` to 1 and `fino` to 3;
    // the halving then gives text 2, which starts at 9.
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

std::size_t TestiMinuscoli::perno(std::string_view ago) const
{
    std::size_t r = 0;
    for (std::size_t i = 1; i < ago.size(); ++i)
        if (_frequenze[static_cast<unsigned char>(ago[i])] < _frequenze[static_cast<unsigned char>(ago[r])])
            r = i;
    return r;
}

std::size_t TestiMinuscoli::trova(std::string_view ago, std::size_t perno, std::size_t da) const
{
    const char *inizio = _byte.data();
    for (std::size_t i = da + perno; i < _byte.size(); ++i) {
        const auto *raro = static_cast<const char *>(std::memchr(inizio + i, ago[perno], _byte.size() - i));
        if (!raro)
            break;
        i = std::size_t(raro - inizio);
        // With "casa" and its "s" as the rare byte, `perno` is 2: an "s" at byte 12 makes 10 the
        // candidate. The length check keeps the comparison inside the buffer.
        const std::size_t candidato = i - perno;
        if (_byte.size() - candidato >= ago.size() && std::memcmp(inizio + candidato, ago.data(), ago.size()) == 0)
            return candidato;
    }
    return std::string_view::npos;
}

IndiceRicerca::IndiceRicerca(const Libreria &libreria)
    : dischi(libreria.dischi())
{
    std::size_t unita = 0;
    for (const BranoRef &b : libreria.brani)
        unita += std::size_t(b->titolo.size() + b->artista.size() + b->nomeAlbum.size());
    brani.riserva(std::size_t(libreria.brani.size()) * campiPerBrano, unita);
    impronteId.reserve(std::size_t(libreria.brani.size()));
    // The order is fixed: field f of track n is text n * campiPerBrano + f, and fingerprint n
    // belongs to the same track.
    for (const BranoRef &b : libreria.brani) {
        impronteId.push_back(improntaDi(b->id));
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
    return sizeof(*this) + brani.memoria() + impronteId.capacity() * sizeof(std::uint16_t) + artisti.memoria()
           + album.memoria()
           + std::size_t(dischi.capacity()) * sizeof(AlbumRef);
}

} // namespace ricerca
