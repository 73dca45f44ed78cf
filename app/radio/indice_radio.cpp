/*
 * Reduces a library to integers: for every track its genre, family, year and artists, plus lookups
 * from text to number. The constructor fills these in library order, working out a genre text or
 * artist list again only when its buffer is new. A track's place in the library is its number
 * here, so the track list must stay as it was when indexed. Ids are resolved to places through a
 * table of track addresses, which is sorted for the binary search.
 */
#include "radio/indice_radio.h"

#include "radio/famiglie_generi.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

// The number of `testo`, a new one when it is new.
int numero(QHash<QString, int> &numeri, const QString &testo)
{
    auto n = numeri.constFind(testo);
    // A new text gets the current size, so numbers run from 0 without gaps.
    if (n == numeri.cend())
        n = numeri.insert(testo, int(numeri.size()));
    return *n;
}

// A text or list by where its items are. Decoding gives equal genres one
// buffer and tracks of one credit share its split list, so most tracks repeat
// the previous track's, and the rest are looked up once per buffer.
struct Dove
{
    // An address stands for its content only while the buffer lives, so this suits caches local to
    // the constructor, not ones that are kept.
    const void *dati;
    qsizetype lunghezza;
    bool operator==(const Dove &) const = default;
};

struct HashDove
{
    size_t operator()(const Dove &d) const { return std::hash<const void *>()(d.dati) ^ size_t(d.lunghezza); }
};

template<typename Valore>
class Visti
{
public:
    template<typename Calcola>
    const Valore &di(Dove dove, Calcola calcola)
    {
        if (_ultimo && _ultimo->first == dove)
            return _ultimo->second;
        auto [voce, nuovo] = _visti.try_emplace(dove);
        if (nuovo)
            voce->second = calcola();
        _ultimo = &*voce;
        return voce->second;
    }

private:
    std::unordered_map<Dove, Valore, HashDove> _visti; // node-based: _ultimo stays valid
    const std::pair<const Dove, Valore> *_ultimo = nullptr;
};

struct Genere
{
    int numero;
    int famiglia;
};

} // namespace

int IndiceRadio::annoDi(const QString &anno)
{
    qsizetype i = 0, fine = anno.size();
    while (i < fine && anno[i].isSpace())
        ++i;
    while (fine > i && anno[fine - 1].isSpace())
        --fine;
    bool negativo = false;
    if (i < fine && (anno[i] == u'-' || anno[i] == u'+'))
        negativo = anno[i++] == u'-';
    if (i == fine)
        return senzaAnno;
    qint64 n = 0;
    for (; i < fine; ++i) {
        const char16_t c = anno[i].unicode();
        if (c < u'0' || c > u'9')
            return senzaAnno;
        n = n * 10 + (c - u'0');
        // Checked at every digit, so n cannot overflow. The largest value is 2147483647 and its
        // negative is still one above senzaAnno, so a parsed year never reads as missing.
        if (n > std::numeric_limits<int>::max())
            return senzaAnno;
    }
    return int(negativo ? -n : n);
}

namespace {

struct IndiceDellaLibreria
{
    // Held by pointer because the index can be neither copied nor moved.
    std::unique_ptr<const IndiceRadio> indice;
};

} // namespace

const IndiceRadio &IndiceRadio::di(const Libreria &libreria)
{
    return *libreria
                .derivato<IndiceDellaLibreria>(
                    [&] { return IndiceDellaLibreria{std::make_unique<const IndiceRadio>(libreria)}; })
                .indice;
}

IndiceRadio::IndiceRadio(const Libreria &libreria)
    : _libreria(libreria)
{
    const qsizetype n = libreria.brani.size();
    _voci.reserve(size_t(n));
    _postoDi.reserve(size_t(n));
    Visti<Genere> generi;
    Visti<std::pair<int, int>> crediti;

    for (qsizetype i = 0; i < n; ++i) {
        const Brano &b = *libreria.brani[i];
        _postoDi.push_back({&b, int(i)});
        const Genere &g = generi.di({b.genere.constData(), b.genere.size()}, [&] {
            const QString norma = normalizzato(b.genere);
            return Genere{norma.isEmpty() ? -1 : numero(_numeroGenere, norma),
                          b.genere.isEmpty() ? -1 : indiceFamigliaGenere(b.genere)};
        });
        if (g.famiglia >= 0)
            _perFamiglia[size_t(g.famiglia)].push_back(int(i));
        const QStringList &minuscoli = b.artistiMinuscoli();
        // Tracks with one credit share a run in _artisti, given as start and length.
        const auto [primo, quanti] = crediti.di({minuscoli.constData(), minuscoli.size()}, [&] {
            const int inizio = int(_artisti.size());
            // Capped at 32767 because the count is stored as qint16.
            for (const QString &a : minuscoli.mid(0, std::numeric_limits<qint16>::max()))
                _artisti.push_back(numero(_numeroArtista, a));
            return std::pair<int, int>(inizio, int(_artisti.size()) - inizio);
        });
        _voci.push_back({g.numero, annoDi(b.anno), primo, qint16(quanti), qint8(g.famiglia)});
    }
    std::sort(_postoDi.begin(), _postoDi.end());

    // Ids repeat only in odd libraries: only then are they numbered by text.
    if (libreria.perId().size() != n) {
        QHash<QString, int> primo;
        _numeroId.reserve(size_t(n));
        for (qsizetype i = 0; i < n; ++i) {
            // Ids x, y, x give 0, 1, 0: the first place with an id stands for all its tracks.
            auto p = primo.constFind(libreria.brani[i]->id);
            if (p == primo.cend())
                p = primo.insert(libreria.brani[i]->id, int(i));
            _numeroId.push_back(*p);
        }
    }
}

std::optional<int> IndiceRadio::numeroId(const QString &id) const
{
    const BranoRef b = _libreria.perId().value(id);
    if (!b)
        return std::nullopt;
    // Places start at 0, so the pair with 0 sorts no later than any entry of that address and the
    // search finds its first place.
    const auto p = std::lower_bound(_postoDi.cbegin(), _postoDi.cend(), std::pair<const Brano *, int>(b.get(), 0));
    if (p == _postoDi.cend() || p->first != b.get())
        return std::nullopt;
    // Goes through the other overload, so a repeated id yields its shared number.
    return numeroId(p->second);
}
