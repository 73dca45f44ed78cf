#include "ricerca/ricerca.h"

#include "ricerca/indice_ricerca.h"
#include "ricerca/testo_ricerca.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ricerca {

QStringList gettoni(const QString &testo)
{
    const QString minuscolo = testo.toLower();
    QStringList r;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i <= minuscolo.size(); ++i) {
        if (i < minuscolo.size() && !testo::eSeparatore(minuscolo.at(i).unicode()))
            continue;
        if (i > inizio)
            r.append(minuscolo.mid(inizio, i - inizio));
        inizio = i + 1;
    }
    return r;
}

bool contieneTutti(const QString &testo, const QStringList &gettoni)
{
    const QString minuscolo = testo.toLower();
    return std::all_of(gettoni.begin(), gettoni.end(), [&](const QString &g) { return minuscolo.contains(g); });
}

double _campo(const QString &campo, const QString &gettone)
{
    return double(testo::quartiCampo(testo::inByte(campo.toLower()), testo::Gettone(gettone))) / testo::quartiPerPunto;
}

double punteggio(const Brano &brano, const QStringList &gettoni, bool preferito)
{
    qint64 unita = testo::unitaBrano(testo::inByte(brano.titolo.toLower()), testo::inByte(brano.artista.toLower()),
                                     testo::inByte(brano.nomeAlbum.toLower()), testo::distinti(gettoni));
    if (unita > 0 && preferito)
        unita += testo::unitaPreferito;
    return double(unita) / testo::unitaPerPunto;
}

namespace {

// The tracks that may score for `gettone`: those where it occurs in some
// field, at a word's start when it is too short to count elsewhere.
std::vector<std::size_t> candidati(const TestiMinuscoli &brani, const testo::Gettone &gettone)
{
    constexpr std::size_t campi = IndiceRicerca::campiPerBrano;
    const bool soloInizio = gettone.lunghezza < 3;
    const std::string_view cercato = soloInizio ? gettone.inizioParola : gettone.byte;
    const std::string_view tutto = brani.tutto();
    std::vector<std::size_t> r;
    std::size_t campo = 0;
    for (std::size_t pos = tutto.find(cercato); pos != std::string_view::npos; pos = tutto.find(cercato, pos)) {
        campo = brani.testoA(soloInizio ? pos + 1 : pos, campo);
        const std::size_t brano = campo / campi;
        r.push_back(brano);
        // On to the next track: one match is enough to score this one.
        campo = (brano + 1) * campi;
        if (campo >= brani.size())
            break;
        pos = brani.inizio(campo) - (soloInizio ? 1 : 0);
    }
    return r;
}

struct Trovato
{
    qint64 unita;
    std::size_t brano;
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
    const TestiMinuscoli &brani = IndiceRicerca::di(libreria).brani;
    constexpr std::size_t campi = IndiceRicerca::campiPerBrano;

    std::vector<Trovato> trovati;
    for (const std::size_t b : candidati(brani, gettoni.front())) {
        qint64 unita = testo::unitaBrano(brani[b * campi], brani[b * campi + 1], brani[b * campi + 2], gettoni);
        if (unita == 0)
            continue;
        if (idPreferiti.contains(libreria.brani.at(qsizetype(b))->id))
            unita += testo::unitaPreferito;
        trovati.push_back({unita, b});
    }

    const auto primi = std::min(trovati.size(), std::size_t(massimoBrani));
    std::partial_sort(trovati.begin(), trovati.begin() + std::ptrdiff_t(primi), trovati.end());
    QList<BranoRef> r;
    r.reserve(qsizetype(primi));
    for (std::size_t i = 0; i < primi; ++i)
        r.append(libreria.brani.at(qsizetype(trovati[i].brano)));
    return r;
}

namespace {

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
    const IndiceRicerca &indice = IndiceRicerca::di(libreria);
    return primiCon(gettoni, indice.album, indice.dischi, massimoAlbum);
}

} // namespace ricerca
