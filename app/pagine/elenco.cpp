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

// Lower-cases each key once, not once per comparison: 100k tracks sort in
// a few tens of milliseconds.
template<typename Chiave>
QList<BranoRef> ordinati(const QList<BranoRef> &brani, Chiave chiave)
{
    std::vector<std::pair<QString, BranoRef>> coppie;
    coppie.reserve(size_t(brani.size()));
    for (const BranoRef &b : brani)
        coppie.emplace_back(chiave(*b).toLower(), b);
    std::stable_sort(coppie.begin(), coppie.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<BranoRef> r;
    r.reserve(brani.size());
    for (auto &[_, b] : coppie)
        r.append(std::move(b));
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
    return ordinati(brani, [](const Brano &b) { return b.titolo; });
}

QList<BranoRef> perArtista(const QList<BranoRef> &brani)
{
    return ordinati(brani, [](const Brano &b) { return b.artista; });
}

const QList<BranoRef> &braniPerTitolo(const Libreria &libreria)
{
    return libreria.derivato<PerTitolo>([&] { return PerTitolo{perTitolo(libreria.brani)}; }).brani;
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

QList<BranoRef> scaricati(const Libreria &libreria, const QSet<QString> &ids)
{
    QList<BranoRef> r;
    if (ids.isEmpty())
        return r;
    for (const BranoRef &b : braniPerArtista(libreria))
        if (ids.contains(b->id))
            r.append(b);
    return r;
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
