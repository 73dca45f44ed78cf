// Search at scale: the first keystroke on a library just installed, with its
// index made at that keystroke and with it prepared on a worker as the
// program does on installing; the index (time and memory); then each query
// of one, two and three tokens, common and rare, as the page runs it on
// every keystroke (artists, albums, tracks), median and worst of many runs;
// then phrases typed one character at a time. Times are the thread's CPU
// time, so that other work on a shared machine does not count; the worker's
// time is wall time.
//   bench_ricerca [N]   (100000 by default)
#include "ricerca/indice_ricerca.h"
#include "ricerca/ricerca.h"

#include "generatore_libreria.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

std::size_t memoriaInUso()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

double msCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Misura
{
    double mediana, peggiore;
    qsizetype brani;
};

// What the page does for one query.
qsizetype cerca(const Libreria &l, const QString &query, const QSet<QString> &preferiti)
{
    const QStringList g = ricerca::gettoni(query);
    if (g.isEmpty())
        return 0;
    ricerca::cercaArtisti(l, g);
    ricerca::cercaAlbum(l, g);
    return ricerca::cercaBrani(l, query, preferiti).size();
}

Misura misura(const Libreria &l, const QString &query, const QSet<QString> &preferiti, int volte)
{
    std::vector<double> ms;
    qsizetype brani = 0;
    for (int i = 0; i < volte; ++i) {
        const double inizio = msCpu();
        brani = cerca(l, query, preferiti);
        ms.push_back(msCpu() - inizio);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back(), brani};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QList<BranoRef> generati = braniJson::elencoDaJson(generaLibreria({.brani = n}));

    {
        const auto subito = Libreria::daServer(generati, {}, {});
        const double partenza = msCpu();
        cerca(*subito, u"n"_s, {});
        std::printf("prima battuta, indice fatto alla battuta: %.2f ms\n", msCpu() - partenza);

        const auto preparata = Libreria::daServer(generati, {}, {});
        QElapsedTimer lavoro;
        lavoro.start();
        double inizioPreparazione = msCpu();
        QFuture<void> pronto = ricerca::IndiceRicerca::prepara(*preparata);
        const double preparazione = msCpu() - inizioPreparazione;
        pronto.waitForFinished();
        const double sulLavoratore = double(lavoro.nsecsElapsed()) / 1e6;
        inizioPreparazione = msCpu();
        cerca(*preparata, u"n"_s, {});
        std::printf("prima battuta dopo la preparazione: %.2f ms (preparazione: %.2f ms qui, %.1f ms sul lavoratore)\n",
                    msCpu() - inizioPreparazione, preparazione, sulLavoratore);
    }

    const auto l = Libreria::daServer(generati, {}, {});
    const std::size_t prima = memoriaInUso();
    double inizio = msCpu();
    const ricerca::IndiceRicerca &indice = ricerca::IndiceRicerca::di(*l);
    const double costruzione = msCpu() - inizio;
    std::printf("%d brani, %lld artisti, %lld dischi\n", n, qlonglong(l->artisti.size()), qlonglong(indice.dischi.size()));
    std::printf("indice: %.1f ms, %.1f MiB (%.1f MiB nuovi in uso, %.0f byte per brano)\n", costruzione,
                double(indice.memoria()) / 1048576, double(memoriaInUso() - prima) / 1048576,
                double(memoriaInUso() - prima) / n);

    // One favourite in fifty, as a large collection might have.
    QSet<QString> preferiti;
    for (qsizetype i = 0; i < l->brani.size(); i += 50)
        preferiti.insert(l->brani[i]->id);
    const QString artista = l->artisti[l->artisti.size() / 2].nome; // a rare name
    const QString album = indice.dischi[indice.dischi.size() / 3]->titolo;
    const QList<QString> query{
        u"e"_s,     u"ma"_s,         u"notte"_s,       u"remix"_s,           artista,
        u"zzq"_s,   u"mare notte"_s, u"ri lo"_s,       artista + u" "_s + album, u"notte zzq"_s,
        u"a e i"_s, u"notte mare e"_s, u"night blue fire"_s, artista + u" e a"_s,
    };
    std::printf("\n%-32s %8s %10s %8s\n", "query (pagina intera)", "gettoni", "mediana", "peggiore");
    double peggiore = 0;
    for (const QString &q : query) {
        const Misura m = misura(*l, q, preferiti, 60);
        peggiore = std::max(peggiore, m.peggiore);
        std::printf("%-32s %8lld %7.2f ms %5.2f ms  (%lld brani)\n", q.toUtf8().constData(),
                    qlonglong(ricerca::gettoni(q).size()), m.mediana, m.peggiore, qlonglong(m.brani));
    }

    // Typing: each prefix is one keystroke.
    std::vector<double> tasti;
    for (const QString &frase : {u"notte mare"_s, artista, u"night blue fire"_s})
        for (qsizetype k = 1; k <= frase.size(); ++k)
            for (int r = 0; r < 5; ++r) {
                const double partenza = msCpu();
                cerca(*l, frase.left(k), preferiti);
                tasti.push_back(msCpu() - partenza);
            }
    std::sort(tasti.begin(), tasti.end());
    std::printf("\nbattute: %zu, mediana %.2f ms, p95 %.2f ms, peggiore %.2f ms\n", tasti.size(), tasti[tasti.size() / 2],
                tasti[tasti.size() * 95 / 100], tasti.back());

    // For scale: every track scored from its own texts, lower-cased on the spot.
    inizio = msCpu();
    const QStringList g = ricerca::gettoni(u"notte"_s);
    qsizetype trovati = 0;
    for (const BranoRef &b : l->brani)
        trovati += ricerca::punteggio(*b, g, false) > 0;
    std::printf("senza indice (\"notte\", un brano alla volta): %.1f ms, %lld brani\n",
                msCpu() - inizio, qlonglong(trovati));
    std::printf("peggiore per query: %.2f ms\n", peggiore);
    return 0;
}
