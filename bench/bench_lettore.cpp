// From riproduci to the first position the engine reports, streaming from
// ondalia-server on loopback (null audio output, real time).
#include "player/lettore.h"
#include "player/motore_mpv.h"

#include "attese.h"
#include "server_di_prova.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

void DaRiproduciAllaPrimaPosizione(benchmark::State &stato)
{
    prova::ServerDiProva server;
    const auto api = std::make_shared<Api>(server.token(), server.url());
    const QList<BranoRef> brani = prova::aspetta(api->brani());
    Lettore lettore([] { return std::make_unique<MotoreMpv>(QList<std::pair<QString, QString>>{{QStringLiteral("ao"), QStringLiteral("null")}}); });
    prova::aspetta(lettore.collega(api));
    qint64 posizione = -1;
    QObject::connect(lettore.motore(), &Motore::posizione, [&](qint64 ms, double) { posizione = ms; });
    int volta = 0;
    for (auto _ : stato) {
        posizione = -1;
        QElapsedTimer t;
        t.start();
        lettore.riproduci(brani, volta++ % int(brani.size()));
        if (!prova::aspettaFinche([&] { return posizione > 0; }, std::chrono::seconds(10)))
            stato.SkipWithError("nessuna posizione");
        stato.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
}

} // namespace

BENCHMARK(DaRiproduciAllaPrimaPosizione)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
