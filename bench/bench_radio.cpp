// The radio at scale, on a generated library of N tracks: the index built on
// first use, a radio queue from one seed, a top-up, a family mix (the list,
// and the whole start on the player), "Per te" and the families.
//   bench_radio [N] [runs]   (100000 and 30 by default)
#include "generatore_libreria.h"
#include "player/lettore.h"
#include "radio/coda_radio.h"
#include "radio/mix.h"
#include "radio/radio.h"
#include "sample/brano.h"
#include "sample/libreria.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

void stampa(const char *cosa, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s mediana %7.2f ms   peggiore %7.2f ms   (%zu prove)\n", cosa, ms[ms.size() / 2], ms.back(),
                ms.size());
}

std::vector<double> misura(int prove, const std::function<void(int)> &passo)
{
    std::vector<double> ms;
    for (int i = 0; i < prove; ++i) {
        QElapsedTimer t;
        t.start();
        passo(i);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int prove = argc > 2 ? std::atoi(argv[2]) : 30;

    const QList<BranoRef> brani = braniJson::elencoDaJson(generaLibreria({.brani = n}));
    const std::shared_ptr<const Libreria> libreria = Libreria::daServer(brani, {}, {});
    std::printf("libreria: %lld brani, %lld artisti\n", qlonglong(libreria->brani.size()),
                qlonglong(libreria->artisti.size()));

    std::unique_ptr<IndiceRadio> indice;
    stampa("indice (una volta per libreria)", misura(std::max(3, prove / 10), [&](int) {
               indice = std::make_unique<IndiceRadio>(*libreria);
           }));

    QRandomGenerator generatore(7);
    const auto seme = [&](int i) { return libreria->brani[(qsizetype(i) * 7919) % libreria->brani.size()]; };
    stampa("codaRadio da un seme (50)", misura(prove, [&](int i) { codaRadio(*indice, *seme(i), generatore); }));

    stampa("rabbocco (25, 120 esclusi)", misura(prove, [&](int i) {
               QSet<QString> escludi;
               for (int k = 0; k < 120; ++k)
                   escludi.insert(seme(i + k + 1)->id);
               codaRadio(*indice, *seme(i), generatore, escludi, 25);
           }));

    const QList<FamigliaConBrani> famiglie = famiglieDi(*indice);
    stampa("famiglieDi", misura(prove, [&](int) { famiglieDi(*indice); }));
    stampa("mix: i brani di una famiglia", misura(prove, [&](int i) {
               braniDellaFamiglia(*indice, famiglie[i % famiglie.size()].chiave);
           }));

    // The whole start of a mix on a player without engine: the list, the
    // shuffle and the new queue.
    Lettore lettore([] { return std::unique_ptr<Motore>(); });
    Radio radio(lettore, [&] { return libreria; });
    radio.avviaMix(famiglie.first().chiave); // the index, built once
    stampa("avviaMix sul lettore", misura(prove, [&](int i) {
               radio.avviaMix(famiglie[i % famiglie.size()].chiave);
           }));
    stampa("  di cui il lettore: riproduci casuale", misura(prove, [&](int i) {
               lettore.riproduci(famiglie[i % famiglie.size()].brani, 0, true);
           }));
    std::printf("  (la famiglia più grande: %lld brani)\n", qlonglong(famiglie.first().brani.size()));

    // New arrivals exist only near the newest track.
    qint64 ultimo = 0;
    for (const BranoRef &b : libreria->brani)
        ultimo = std::max(ultimo, b->aggiunto);
    const QDateTime adesso = QDateTime::fromSecsSinceEpoch(ultimo + 86400);
    std::printf("  nuove aggiunte come semi: %lld\n", qlonglong(nuoveAggiunte(*libreria, adesso).size()));
    stampa("perTe (nuove aggiunte + 3 preferiti)", misura(prove, [&](int i) {
               perTe(*indice, {seme(i), seme(i + 1), seme(i + 2)}, adesso.addDays(i % 2));
           }));

    stampa("avviaRadio sul lettore", misura(prove, [&](int i) { radio.avviaRadio(seme(i)); }));
    return 0;
}
