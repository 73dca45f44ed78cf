// Decoding the track list, next to the bare parse of the same bytes, and
// splitting every credit of the library.
#include "generatore_libreria.h"
#include "sample/brano.h"
#include "sample/separa_artisti.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>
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

} // namespace

BENCHMARK(ParseNudoSimdjson)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseNudoQJsonDocument)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodificaBrani)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SeparaArtistiTuttiICrediti)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
