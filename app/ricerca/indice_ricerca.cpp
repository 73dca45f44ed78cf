/*
 * Packs the folded titles, artists and album names of a library into flat byte buffers and finds
 * byte sequences in them. The IndiceRicerca constructor fills the buffers in the order of the
 * library's lists, so a text's number leads back to its track, artist or album. A scan picks a
 * pivot byte with perno, jumps from match to match with trova and turns each position into a text
 * number with testoA. di and prepara share one future kept by the library: whichever comes first
 * decides whether the index is built in place or on a worker.
 */
#include "ricerca/indice_ricerca.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstring>

namespace ricerca {

// Each text takes one extra byte for its separator: 3000 texts of 64000 UTF-16 units in all
// reserve 3000 + 64000 + 8000 = 75000 more bytes. This is an estimate, and the buffer still grows
// if it falls short.
void TestiMinuscoli::riserva(std::size_t testi, std::size_t unita)
{
    _inizi.reserve(_inizi.size() + testi);
    _byte.reserve(_byte.size() + testi + unita + unita / 8); // a little room for letters beyond ASCII
}

void TestiMinuscoli::aggiungi(const QString &scritto)
{
    const std::size_t da = _byte.size();
    testo::aggiungiPiegato(_byte, scritto);
    _byte += testo::separatore;
    // This is the start of the text to come, so _inizi holds one entry more than there are texts;
    // size() and operator[] count on it.
    _inizi.push_back(_byte.size());
    for (std::size_t i = da; i < _byte.size(); ++i)
        ++_frequenze[static_cast<unsigned char>(_byte[i])];
}

// Both parts form a single text, which keeps one number per album and lets a token match in
// either.
void TestiMinuscoli::aggiungi(const QString &prima, const QString &dopo)
{
    aggiungi(prima + u' ' + dopo);
}

std::size_t TestiMinuscoli::testoA(std::size_t pos, std::size_t da) const
{
    // Galloping from `da`, then halving: the last start at or before `pos`.
    std::size_t passo = 1;
    std::size_t fino = da + 1;
    // For a byte in text 5, looked for from text 0 among 20, fino goes 1, 3, 7; the halving then
    // searches 3 to 6 and finds start 6 as the first one past pos, hence 5.
    while (fino < size() && _inizi[fino] <= pos) {
        da = fino;
        passo *= 2;
        fino = std::min(da + passo, size());
    }
    return std::size_t(std::upper_bound(_inizi.begin() + std::ptrdiff_t(da), _inizi.begin() + std::ptrdiff_t(fino), pos)
                       - _inizi.begin())
           - 1;
}

// The token must not be empty. Among equally rare bytes the first is taken.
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
    // The scan looks for the pivot byte, so it starts perno bytes further on; no candidate can
    // then begin before da.
    for (std::size_t i = da + perno; i < _byte.size(); ++i) {
        const auto *raro = static_cast<const char *>(std::memchr(inizio + i, ago[perno], _byte.size() - i));
        if (!raro)
            break;
        i = std::size_t(raro - inizio);
        const std::size_t candidato = i - perno;
        // The length check comes first, so that memcmp never reads past the end of the buffer.
        if (_byte.size() - candidato >= ago.size() && std::memcmp(inizio + candidato, ago.data(), ago.size()) == 0)
            return candidato;
    }
    return std::string_view::npos;
}

IndiceRicerca::IndiceRicerca(const QList<BranoRef> &tracce, const QList<Artista> &nomi, QList<AlbumRef> elencoDischi)
    : dischi(std::move(elencoDischi))
{
    std::size_t unita = 0;
    for (const BranoRef &b : tracce)
        unita += std::size_t(b->titolo.size() + b->artista.size() + b->nomeAlbum.size());
    brani.riserva(std::size_t(tracce.size()) * campiPerBrano, unita);
    impronteId.reserve(std::size_t(tracce.size()));
    // Field f of track t becomes text t * campiPerBrano + f: the artist of the third track is 2 *
    // 3 + 1 = 7. impronteId gets one entry per track in the same order.
    for (const BranoRef &b : tracce) {
        impronteId.push_back(improntaDi(b->id));
        brani.aggiungi(b->titolo);
        brani.aggiungi(b->artista);
        brani.aggiungi(b->nomeAlbum);
    }
    for (const Artista &a : nomi)
        artisti.aggiungi(a.nome);
    // This reads the member, since the parameter elencoDischi has already been moved from.
    for (const AlbumRef &a : dischi)
        album.aggiungi(a->titolo, a->artista);
}

IndiceRicerca::IndiceRicerca(const Libreria &libreria)
    : IndiceRicerca(libreria.brani, libreria.artisti, libreria.dischi())
{
}

namespace {

// The index as the library keeps it: ready, or still being made.
struct IndiceInArrivo
{
    QFuture<std::shared_ptr<const IndiceRicerca>> futuro;
};

} // namespace

const IndiceRicerca &IndiceRicerca::di(const Libreria &libreria)
{
    const IndiceInArrivo &indice = libreria.derivato<IndiceInArrivo>([&] {
        return IndiceInArrivo{QtFuture::makeReadyFuture(std::make_shared<const IndiceRicerca>(libreria))};
    });
    // The future holds the index for as long as the library holds the future.
    return *indice.futuro.result();
}

QFuture<void> IndiceRicerca::prepara(const Libreria &libreria)
{
    // The worker gets the lists, not the library: a library dropped meanwhile
    // is not destroyed on the worker.
    return QFuture<void>(libreria
                             .derivato<IndiceInArrivo>([&] {
                                 return IndiceInArrivo{QtConcurrent::run(
                                     [brani = libreria.brani, artisti = libreria.artisti, dischi = libreria.dischi()] {
                                         return std::make_shared<const IndiceRicerca>(brani, artisti, dischi);
                                     })};
                             })
                             .futuro);
}

// Counts reserved capacity, not just the bytes in use; the albums that dischi refers to are left
// out.
std::size_t IndiceRicerca::memoria() const
{
    return sizeof(*this) + brani.memoria() + impronteId.capacity() * sizeof(std::uint16_t) + artisti.memoria()
           + album.memoria()
           + std::size_t(dischi.capacity()) * sizeof(AlbumRef);
}

} // namespace ricerca
