#include "pagine/elenco.h"

#include "radio/famiglie_generi.h"
#include "sample/formati.h"
#include "sample/libreria.h"

#include <QHash>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace elenco {

namespace {

// The first four UTF-16 units of a key as one number that orders like the
// key itself: most comparisons end there, without reaching for the strings.
quint64 prefisso(const QString &chiave)
{
    quint64 r = 0;
    for (qsizetype i = 0; i < 4; ++i)
        r = (r << 16) | (i < chiave.size() ? chiave[i].unicode() : 0);
    return r;
}

// Lower-cases each distinct key once, not once per comparison. Equal keys
// share one index, so ties (many tracks have the same title) are settled
// without reading the strings. 100k tracks: the strings' own comparisons
// miss the cache at every step, the prefixes keep the sort in one array.
template<typename Chiave>
QList<BranoRef> ordinati(const QList<BranoRef> &brani, Chiave chiave)
{
    struct Voce
    {
        quint64 prefisso;
        qsizetype chiave; // into `minuscole`
        qsizetype indice;
    };
    std::vector<QString> minuscole;
    QHash<QString, qsizetype> giaViste;
    std::vector<Voce> voci;
    voci.reserve(size_t(brani.size()));
    for (qsizetype i = 0; i < brani.size(); ++i) {
        const QString &k = chiave(*brani[i]);
        auto trovata = giaViste.constFind(k);
        if (trovata == giaViste.cend()) {
            trovata = giaViste.insert(k, qsizetype(minuscole.size()));
            minuscole.push_back(k.toLower());
        }
        voci.push_back({prefisso(minuscole[size_t(*trovata)]), *trovata, i});
    }
    std::stable_sort(voci.begin(), voci.end(), [&](const Voce &a, const Voce &b) {
        if (a.prefisso != b.prefisso)
            return a.prefisso < b.prefisso;
        return a.chiave != b.chiave && minuscole[size_t(a.chiave)] < minuscole[size_t(b.chiave)];
    });
    QList<BranoRef> r;
    r.reserve(brani.size());
    for (const Voce &v : voci)
        r.append(brani[v.indice]);
    return r;
}

// Kept with the library (one value per type).
struct PerTitolo
{
    QList<BranoRef> brani;
};
struct PerArtista
{
    QList<BranoRef> brani;
};
struct PerGenere
{
    QHash<QString, QList<BranoRef>> brani;
};

const QList<BranoRef> &braniPerArtista(const Libreria &libreria)
{
    return libreria.derivato<PerArtista>([&] { return PerArtista{perArtista(libreria.brani)}; }).brani;
}

} // namespace

QString sottotitolo(const QList<BranoRef> &brani)
{
    qint64 totale = 0;
    for (const BranoRef &b : brani)
        totale += b->durataSecondi;
    QString r = nBrani(brani.size());
    if (!brani.isEmpty())
        r += u" · "_s + durataLunga(totale);
    return r;
}

QList<BranoRef> perTitolo(const QList<BranoRef> &brani)
{
    return ordinati(brani, [](const Brano &b) -> const QString & { return b.titolo; });
}

QList<BranoRef> perArtista(const QList<BranoRef> &brani)
{
    return ordinati(brani, [](const Brano &b) -> const QString & { return b.artista; });
}

const QList<BranoRef> &braniPerTitolo(const Libreria &libreria)
{
    return libreria.derivato<PerTitolo>([&] { return PerTitolo{perTitolo(libreria.brani)}; }).brani;
}

bool braniPerTitoloPronti(const Libreria &libreria)
{
    return libreria.haDerivato<PerTitolo>();
}

const QList<BranoRef> &braniDelGenere(const Libreria &libreria, const QString &famiglia)
{
    static const QList<BranoRef> nessuno;
    const PerGenere &perGenere = libreria.derivato<PerGenere>([&] {
        PerGenere r;
        // Sorted first, so each family's share comes out sorted too.
        for (const BranoRef &b : braniPerArtista(libreria))
            if (!b->genere.isEmpty())
                if (const QString chiave = famigliaGenere(b->genere); !chiave.isEmpty())
                    r.brani[chiave].append(b);
        return r;
    });
    const auto trovato = perGenere.brani.constFind(famiglia);
    return trovato == perGenere.brani.cend() ? nessuno : *trovato;
}

// Looked up by id rather than by walking the library: this runs at every
// step of every download.
QList<BranoRef> scaricati(const Libreria &libreria, const QSet<QString> &ids)
{
    QStringList ordinati(ids.cbegin(), ids.cend());
    ordinati.sort(); // the same order for artists alike, whatever the set's
    QList<BranoRef> r;
    r.reserve(ordinati.size());
    for (const QString &id : std::as_const(ordinati))
        if (const auto b = libreria.perId().constFind(id); b != libreria.perId().cend())
            r.append(*b);
    return perArtista(r);
}

QString sottotitoloScaricati(qsizetype numero, qint64 byte, int inArrivo)
{
    QStringList parti{nBrani(numero)};
    if (byte > 0)
        parti << misura(byte);
    if (inArrivo > 0)
        parti << u"ne arrivano altri "_s + QString::number(inArrivo);
    return parti.join(u" · "_s);
}

} // namespace elenco
