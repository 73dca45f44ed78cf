/*
 * Makes the ready lists: tracks grouped by genre family, recent additions, and a daily pick. The
 * first two kinds read the index or the library directly; the pick takes recent additions and
 * favourites as seeds, ranks the library against each with Classifica and adds the scores up, so a
 * track near several seeds rises.
 */
#include "radio/mix.h"

#include "radio/candidati.h"
#include "radio/famiglie_generi.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

QList<BranoRef> braniAi(const IndiceRadio &indice, const std::vector<int> &posti)
{
    QList<BranoRef> r;
    r.reserve(qsizetype(posti.size()));
    for (const int i : posti)
        r.append(indice.brano(i));
    return r;
}

} // namespace

QList<FamigliaConBrani> famiglieDi(const IndiceRadio &indice)
{
    std::vector<int> ordine;
    const auto famiglie = famiglieGeneri();
    for (int f = 0; f < int(famiglie.size()); ++f)
        if (indice.braniFamiglia(f).size() >= 3)
            ordine.push_back(f);
    // Stable, so families of equal size keep the table order in which ordine was filled.
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&](int a, int b) { return indice.braniFamiglia(a).size() > indice.braniFamiglia(b).size(); });
    QList<FamigliaConBrani> r;
    for (const int f : ordine)
        r.append({famiglie[size_t(f)].chiave, braniAi(indice, indice.braniFamiglia(f))});
    return r;
}

QList<BranoRef> braniDellaFamiglia(const IndiceRadio &indice, const QString &chiave)
{
    const auto famiglie = famiglieGeneri();
    for (int f = 0; f < int(famiglie.size()); ++f)
        if (famiglie[size_t(f)].chiave == chiave)
            return braniAi(indice, indice.braniFamiglia(f));
    return {};
}

QList<BranoRef> nuoveAggiunte(const Libreria &libreria, const QDateTime &adesso)
{
    const qint64 da = adesso.toSecsSinceEpoch() - 3888000;
    std::vector<std::pair<qint64, qsizetype>> nuovi; // newest first, then in library order
    // Negating the time lets the default ascending order of pairs do both sorts.
    for (qsizetype i = 0; i < libreria.brani.size(); ++i)
        if (libreria.brani[i]->aggiunto > da)
            nuovi.push_back({-libreria.brani[i]->aggiunto, i});
    const size_t n = std::min<size_t>(nuovi.size(), 6);
    std::partial_sort(nuovi.begin(), nuovi.begin() + qsizetype(n), nuovi.end());
    QList<BranoRef> r;
    for (size_t k = 0; k < n; ++k)
        r.append(libreria.brani[nuovi[k].second]);
    return r;
}

QList<BranoRef> perTe(const IndiceRadio &indice, const QList<BranoRef> &brani, const QDateTime &adesso)
{
    const Libreria &libreria = indice.libreria();
    // A track that is both new and a favourite is in here twice and so counts twice in the sums.
    const QList<BranoRef> semi = nuoveAggiunte(libreria, adesso) + brani.mid(0, 3);
    if (semi.isEmpty())
        return {};
    QSet<QString> escludi;
    for (const BranoRef &b : semi)
        escludi.insert(b->id);
    for (const BranoRef &b : libreria.recenti.mid(0, 25))
        escludi.insert(b->id);

    // Draws are taken in walk order, so a change in the library or the seeds shifts the chance
    // too.
    QRandomGenerator generatore(quint32(adesso.date().day()));
    std::vector<double> somma(size_t(indice.numeroBrani()), 0.0);
    std::vector<int> toccati;
    for (const BranoRef &seme : semi) {
        Classifica(indice, *seme, escludi).perOgni([&](int i, bool stesso, double genere, double anno) {
            const double totale = totaleCandidato(stesso, genere, anno, false);
            // Another artist's track with no genre match and a distant year scores 0.6 * -1.5 =
            // -0.9 and is skipped, so one poor match takes nothing off what other seeds gave.
            if (totale <= 0)
                return;
            // Only positive amounts are added, so 0 means not seen yet and each place enters
            // toccati once.
            if (somma[size_t(i)] == 0)
                toccati.push_back(i);
            somma[size_t(i)] += totale + 0.05 * generatore.generateDouble();
        });
    }
    const size_t n = std::min<size_t>(toccati.size(), 14);
    std::partial_sort(toccati.begin(), toccati.begin() + qsizetype(n), toccati.end(), [&](int a, int b) {
        return somma[size_t(a)] > somma[size_t(b)] || (somma[size_t(a)] == somma[size_t(b)] && a < b);
    });
    toccati.resize(n);
    return braniAi(indice, toccati);
}
