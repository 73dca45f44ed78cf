// From riproduci to the first position the engine reports, streaming from
// ondalia-server on loopback, also when every stream redirects within the
// server (the engine follows no redirect: our client finds where it leads);
// and from opening a long queue in the engine to
// its first position (null audio output, real time).
#include "player/lettore.h"
#include "player/motore_mpv.h"

#include "attese.h"
#include "libreria_di_prova.h"
#include "server_di_prova.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

void DaRiproduciAllaPrimaPosizione(benchmark::State &stato, bool conRinvio)
{
    prova::ServerDiProva server;
    const auto api = std::make_shared<Api>(server.token(), server.url());
    const QList<BranoRef> libreria = prova::aspetta(api->brani());
    // Every track but the first redirects to the first.
    for (qsizetype i = 1; conRinvio && i < libreria.size(); ++i)
        server.guasto({{QStringLiteral("prefisso"), QStringLiteral("/api/library/stream/") + libreria[i]->id},
                       {QStringLiteral("stato"), 302},
                       {QStringLiteral("posizione"), QStringLiteral("/api/library/stream/") + libreria[0]->id}});
    // A queue of range(0) entries, the library's tracks over and over.
    QList<BranoRef> brani;
    for (int i = 0; i < stato.range(0); ++i)
        brani.append(libreria[i % libreria.size()]);
    Lettore lettore([] { return std::make_unique<MotoreMpv>(QList<std::pair<QString, QString>>{{QStringLiteral("ao"), QStringLiteral("null")}}); });
    prova::aspetta(lettore.collega(api));
    qint64 posizione = -1;
    QObject::connect(lettore.motore(), &Motore::posizione, [&](qint64 ms, double) { posizione = ms; });
    // The item loaded and playing: the position event lags behind that.
    QElapsedTimer t;
    double caricato = 0;
    QObject::connect(lettore.motore(), &Motore::suonando, [&](bool attivo) {
        if (attivo && caricato == 0)
            caricato = double(t.nsecsElapsed()) / 1e6;
    });
    double caricamenti = 0;
    int volta = 0;
    for (auto _ : stato) {
        posizione = -1;
        caricato = 0;
        t.start();
        lettore.riproduci(brani, (volta++ * 7919) % int(brani.size()));
        if (!prova::aspettaFinche([&] { return posizione > 0; }, std::chrono::seconds(10)))
            stato.SkipWithError("nessuna posizione");
        stato.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        caricamenti += caricato;
    }
    stato.counters["caricato_ms"] = caricamenti / double(stato.iterations());
}

// A local file, so only the binding and the engine are measured; each
// iteration opens the queue at another item. Also reports when every item
// was in the engine's list.
void DaApriAllaPrimaPosizione(benchmark::State &stato)
{
    QTemporaryDir cartella;
    const QString tono = cartella.filePath(QStringLiteral("tono.flac"));
    if (!prova::creaTono(tono, 5, 440, -12, QStringLiteral("Tono"), QStringLiteral("Banco")))
        stato.SkipWithError("ffmpeg non ha creato il tono");
    const QList<VoceMotore> voci(stato.range(0), VoceMotore{tono, {}, {}});
    MotoreMpv motore({{QStringLiteral("ao"), QStringLiteral("null")}});
    qint64 posizione = -1;
    QObject::connect(&motore, &Motore::posizione, [&](qint64 ms, double) { posizione = ms; });
    double tutteDentro = 0;
    int volta = 0;
    for (auto _ : stato) {
        posizione = -1;
        QElapsedTimer t;
        t.start();
        QCoro::Task<> apertura = motore.apri(voci, (volta++ * 7919) % int(voci.size()));
        if (!prova::aspettaFinche([&] { return posizione > 0; }, std::chrono::seconds(30)))
            stato.SkipWithError("nessuna posizione");
        stato.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        prova::aspetta(std::move(apertura), std::chrono::seconds(120));
        tutteDentro += double(t.nsecsElapsed()) / 1e6;
    }
    stato.counters["tutte_dentro_ms"] = tutteDentro / double(stato.iterations());
}

} // namespace

BENCHMARK_CAPTURE(DaRiproduciAllaPrimaPosizione, diretto, false)->Arg(30)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(DaRiproduciAllaPrimaPosizione, con_rinvio, true)->Arg(30)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(DaApriAllaPrimaPosizione)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
