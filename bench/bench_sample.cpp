// Decoding the track list, next to the bare parse of the same bytes, and
// splitting every credit of the library.
#include "generatore_libreria.h"
#include "sample/brano.h"
#include "sample/libreria.h"
#include "sample/separa_artisti.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

namespace {

const QByteArray &libreria(int brani)
{
    static std::map<int, QByteArray> cache;
    auto &doc = cache[brani];
    if (doc.isEmpty())
        doc = generaLibreria({.brani = brani});
    return doc;
}

// A fresh parser each time, as a library load has: its buffers are new
// memory, which is part of the real cost.
void ParseNudoSimdjson(benchmark::State &stato)
{
    const QByteArray &doc = libreria(int(stato.range(0)));
    for (auto _ : stato) {
        simdjson::dom::parser parser;
        simdjson::dom::element radice;
        if (parser.parse(doc.constData(), size_t(doc.size())).get(radice))
            stato.SkipWithError("parse");
        benchmark::DoNotOptimize(radice);
    }
    stato.SetBytesProcessed(qint64(stato.iterations()) * doc.size());
}

void ParseNudoQJsonDocument(benchmark::State &stato)
{
    const QByteArray &doc = libreria(int(stato.range(0)));
    for (auto _ : stato)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(doc).array().size());
    stato.SetBytesProcessed(qint64(stato.iterations()) * doc.size());
}

void DecodificaBrani(benchmark::State &stato)
{
    const QByteArray &doc = libreria(int(stato.range(0)));
    for (auto _ : stato)
        benchmark::DoNotOptimize(braniJson::elencoDaJson(doc).size());
    stato.SetBytesProcessed(qint64(stato.iterations()) * doc.size());
    stato.counters["brani"] = double(stato.range(0));
}

void SeparaArtistiTuttiICrediti(benchmark::State &stato)
{
    const QList<BranoRef> brani = braniJson::elencoDaJson(libreria(int(stato.range(0))));
    for (auto _ : stato) {
        qsizetype artisti = 0;
        for (const BranoRef &b : brani)
            artisti += separaArtisti(b->artista).size();
        benchmark::DoNotOptimize(artisti);
    }
}

// Assembly alone, on tracks decoded once (each run decodes afresh: assembly
// sets fields on the tracks it groups).
void AssemblaLibreria(benchmark::State &stato)
{
    const QByteArray &doc = libreria(int(stato.range(0)));
    for (auto _ : stato) {
        stato.PauseTiming();
        const QList<BranoRef> brani = braniJson::elencoDaJson(doc);
        stato.ResumeTiming();
        benchmark::DoNotOptimize(Libreria::daServer(brani, {}, {})->elencoAlbum.size());
    }
}

size_t memoriaInUso()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// What a load pays: decoding plus assembly. Also what the assembled library
// keeps in memory, per track.
void DecodificaEAssembla(benchmark::State &stato)
{
    const QByteArray &doc = libreria(int(stato.range(0)));
    for (auto _ : stato)
        benchmark::DoNotOptimize(Libreria::daServer(braniJson::elencoDaJson(doc), {}, {})->brani.size());
    const size_t prima = memoriaInUso();
    const auto tenuta = Libreria::daServer(braniJson::elencoDaJson(doc), {}, {});
    stato.counters["byte_per_brano"] = double(memoriaInUso() - prima) / double(stato.range(0));
}

// The first call scans every track; later ones are remembered.
void BraniDiPrimaVolta(benchmark::State &stato)
{
    const auto l = Libreria::daServer(braniJson::elencoDaJson(libreria(int(stato.range(0)))), {}, {});
    qsizetype i = 0;
    for (auto _ : stato) // a different artist each time, so nothing is remembered yet
        benchmark::DoNotOptimize(l->braniDi(l->artisti[i++ % l->artisti.size()].nome).size());
}

void AlbumDiUnArtista(benchmark::State &stato)
{
    const auto l = Libreria::daServer(braniJson::elencoDaJson(libreria(int(stato.range(0)))), {}, {});
    const QString artista = l->artisti.first().nome;
    for (auto _ : stato)
        benchmark::DoNotOptimize(l->albumDi(artista).size());
}

void BraniDiRicordato(benchmark::State &stato)
{
    const auto l = Libreria::daServer(braniJson::elencoDaJson(libreria(int(stato.range(0)))), {}, {});
    const QString artista = l->artisti.first().nome;
    l->braniDi(artista);
    for (auto _ : stato)
        benchmark::DoNotOptimize(l->braniDi(artista).size());
}

} // namespace

BENCHMARK(AssemblaLibreria)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodificaEAssembla)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BraniDiPrimaVolta)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(AlbumDiUnArtista)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BraniDiRicordato)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseNudoSimdjson)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseNudoQJsonDocument)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodificaBrani)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SeparaArtistiTuttiICrediti)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
