/*
 * Splits a query into tokens and finds the tracks, artists and albums that hold them, using the
 * index kept with the library. For tracks, cercaBrani scans for the rarest token only, scores the
 * candidates against all the tokens, adds the favourites' bonus where it can matter and sorts just
 * the part it returns. Artists and albums are not scored: primiCon walks their texts in order and
 * stops at the limit. The results rely on the index's texts and the lists having the same order.
 */
#include "ricerca/ricerca.h"

#include "ricerca/indice_ricerca.h"
#include "ricerca/testo_ricerca.h"

#include <algorithm>
#include <bitset>
#include <vector>

namespace ricerca {

// Tokens come back lower-cased but not folded; folding here only decides whether a piece is worth
// keeping.
QStringList gettoni(const QString &testo)
{
    const QString minuscolo = testo.toLower();
    QStringList r;
    qsizetype inizio = 0;
    // i goes one past the last character so that the end of the text closes the last piece, as a
    // separator would. In a text of 5 characters with a separator at 2, the pieces are mid(0, 2)
    // and mid(3, 2).
    for (qsizetype i = 0; i <= minuscolo.size(); ++i) {
        if (i < minuscolo.size() && !testo::eSeparatore(minuscolo.at(i).unicode()))
            continue;
        // A piece of diacritics alone folds to nothing: nothing to look for.
        if (i > inizio && !testo::piega(minuscolo.mid(inizio, i - inizio)).isEmpty())
            r.append(minuscolo.mid(inizio, i - inizio));
        // Also reached for dropped pieces; two separators in a row leave i equal to inizio, so no
        // empty token is added.
        inizio = i + 1;
    }
    return r;
}

bool contieneTutti(const QString &testo, const QStringList &gettoni)
{
    return testo::contieneTutti(testo::inByte(testo::piega(testo)), testo::distinti(gettoni));
}

double _campo(const QString &campo, const QString &gettone)
{
    // The cast comes before the division so that fractions of a point are kept.
    return double(testo::quartiCampo(testo::inByte(testo::piega(campo)), testo::Gettone(gettone)))
           / testo::quartiPerPunto;
}

double punteggio(const Brano &brano, const QStringList &gettoni, bool preferito)
{
    const auto piegato = [](const QString &campo) { return testo::inByte(testo::piega(campo)); };
    qint64 unita = testo::unitaBrano(piegato(brano.titolo), piegato(brano.artista), piegato(brano.nomeAlbum),
                                     testo::distinti(gettoni));
    // The bonus only lifts a track that already matches: being a favourite never makes a track a
    // result. cercaBrani keeps the same rule by adding it only to tracks already found.
    if (unita > 0 && preferito)
        unita += testo::unitaPreferito;
    return double(unita) / testo::unitaPerPunto;
}

namespace {

// What the scan looks for: a short token counts only at a word's start.
std::string_view cercato(const testo::Gettone &gettone)
{
    // The view points into the token, which must outlive it.
    return gettone.lunghezza < 3 ? std::string_view(gettone.inizioParola) : std::string_view(gettone.byte);
}

// The tracks that may score for `gettone`: those where the scan finds it.
std::vector<std::size_t> candidati(const TestiMinuscoli &brani, const testo::Gettone &gettone)
{
    constexpr std::size_t campi = IndiceRicerca::campiPerBrano;
    const std::string_view ago = cercato(gettone);
    // The word-start form has a separator in front of the token's bytes. That separator may be the
    // one closing the previous text, so pos + 1 is the byte that tells which text was matched.
    const bool soloInizio = ago.size() > gettone.byte.size();
    const std::size_t perno = brani.perno(ago);
    std::vector<std::size_t> r;
    std::size_t campo = 0;
    for (std::size_t pos = brani.trova(ago, perno, 0); pos != std::string_view::npos;
         pos = brani.trova(ago, perno, pos)) {
        campo = brani.testoA(soloInizio ? pos + 1 : pos, campo);
        const std::size_t brano = campo / campi;
        // Tracks are added in ascending order and without duplicates, because the search resumes
        // after the matched track.
        r.push_back(brano);
        // On to the next track: one match is enough to score this one.
        campo = (brano + 1) * campi;
        if (campo >= brani.size())
            break;
        // After a match in text 4, which is track 1, campo becomes 6 and the scan resumes at the
        // title of track 2. For a short token it steps back one byte to the separator before that
        // title, or a match on its first word would be lost.
        pos = brani.inizio(campo) - (soloInizio ? 1 : 0);
    }
    return r;
}

struct Trovato
{
    qint64 unita;
    std::size_t brano;
    // Smaller means ranked higher: more units first, then library order. No two entries share a
    // track, so the order is total and equal scores come out the same way each time.
    bool operator<(const Trovato &altro) const
    {
        return unita != altro.unita ? unita > altro.unita : brano < altro.brano;
    }
};

} // namespace

QList<BranoRef> cercaBrani(const Libreria &libreria, const QString &query, const QSet<QString> &idPreferiti)
{
    const std::vector<testo::Gettone> gettoni = testo::distinti(ricerca::gettoni(query));
    if (gettoni.empty())
        return {};
    const IndiceRicerca &indice = IndiceRicerca::di(libreria);
    const TestiMinuscoli &brani = indice.brani;
    constexpr std::size_t campi = IndiceRicerca::campiPerBrano;

    // Every track that scores holds every token: scanning for the rarest one
    // leaves the fewest tracks to score.
    const auto raro = std::min_element(gettoni.begin(), gettoni.end(), [&](const auto &a, const auto &b) {
        return brani.frequenza(cercato(a)) < brani.frequenza(cercato(b));
    });
    std::vector<Trovato> trovati;
    for (const std::size_t b : candidati(brani, *raro))
        if (const qint64 unita = testo::unitaBrano(brani[b * campi], brani[b * campi + 1], brani[b * campi + 2], gettoni))
            trovati.push_back({unita, b});

    // Reading a track's id is a cache miss: ask only about the tracks the
    // bonus could still bring among the first, and only when the id's
    // fingerprint says it may be a favourite.
    if (trovati.size() > std::size_t(massimoBrani)) {
        const auto ultimo = trovati.begin() + (massimoBrani - 1);
        std::nth_element(trovati.begin(), ultimo, trovati.end());
        // Say the last place has 100 units and the bonus were 10: a track with 90 can still tie
        // and win by library order, while one with 89 reaches 99 at best. Hence the strict
        // comparison below.
        const qint64 soglia = ultimo->unita - testo::unitaPreferito;
        std::erase_if(trovati, [&](const Trovato &t) { return t.unita < soglia; });
    }
    if (!idPreferiti.isEmpty()) {
        // Two ids may share a fingerprint, so a set bit only means that the id has to be read; a
        // clear bit rules the track out for certain.
        std::bitset<IndiceRicerca::impronte> forse;
        for (const QString &id : idPreferiti)
            forse.set(IndiceRicerca::improntaDi(id));
        for (Trovato &t : trovati)
            if (forse.test(indice.impronteId[t.brano]) && idPreferiti.contains(libreria.brani.at(qsizetype(t.brano))->id))
                t.unita += testo::unitaPreferito;
    }

    const auto primi = std::min(trovati.size(), std::size_t(massimoBrani));
    // Needed even after nth_element, which leaves both sides unsorted, and because the bonus may
    // have changed the ranking.
    std::partial_sort(trovati.begin(), trovati.begin() + std::ptrdiff_t(primi), trovati.end());
    QList<BranoRef> r;
    r.reserve(qsizetype(primi));
    for (std::size_t i = 0; i < primi; ++i)
        r.append(libreria.brani.at(qsizetype(trovati[i].brano)));
    return r;
}

namespace {

// Text i of testi must describe element i of elenco. Without usable tokens the result is empty,
// not the whole list.
template<typename T>
QList<T> primiCon(const QStringList &gettoni, const TestiMinuscoli &testi, const QList<T> &elenco, qsizetype massimo)
{
    const std::vector<testo::Gettone> cercati = testo::distinti(gettoni);
    QList<T> r;
    if (cercati.empty())
        return r;
    for (std::size_t i = 0; i < testi.size() && r.size() < massimo; ++i)
        if (testo::contieneTutti(testi[i], cercati))
            r.append(elenco.at(qsizetype(i)));
    return r;
}

} // namespace

QList<Artista> cercaArtisti(const Libreria &libreria, const QStringList &gettoni)
{
    return primiCon(gettoni, IndiceRicerca::di(libreria).artisti, libreria.artisti, massimoArtisti);
}

QList<AlbumRef> cercaAlbum(const Libreria &libreria, const QStringList &gettoni)
{
    // The albums come from the index's own list, the very one its texts were made from, so the
    // numbers are sure to agree.
    const IndiceRicerca &indice = IndiceRicerca::di(libreria);
    return primiCon(gettoni, indice.album, indice.dischi, massimoAlbum);
}

} // namespace ricerca
