// A command issued on one player and executed by the other, over loopback:
// the mirror pauses and resumes the output 50 times; each figure runs from
// the click on the mirror to the output's player changing state.
//   bench_telecomando [volte]   (50 by default)
#include "apparecchio.h"


#include "attese.h"
#include "server_di_prova.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    const int volte = argc > 1 ? std::max(1, atoi(argv[1])) : 50;

    prova::ServerDiProva::Opzioni o;
    o.musica = prova::musicaDiPresenza();
    prova::ServerDiProva server(o);
    const QString token = server.token();
    prova::Apparecchio a{std::make_shared<Api>(token, server.url())};
    prova::Apparecchio b{std::make_shared<Api>(token, server.url())};
    prova::aspetta(a.telecomando->avvia(a.api));
    prova::aspetta(b.telecomando->avvia(b.api));
    a.lettore.riproduci(a.libreria.mid(1), 0);
    if (!prova::aspettaFinche([&] { return a.lettore.staSuonando(); }, 5s)
        || !prova::aspetta(b.telecomando->scegliUscita(a.telecomando->idDispositivo()))
        || !prova::aspettaFinche([&] { return b.lettore.coda().size() == a.lettore.coda().size(); }, 5s)) {
        std::fprintf(stderr, "preparazione non riuscita\n");
        return 1;
    }

    QList<double> ms;
    for (int i = 0; i < volte; ++i) {
        const bool prima = a.lettore.staSuonando();
        // Mirror and output agree before each click.
        prova::aspettaFinche([&] { return b.lettore.staSuonando() == prima; }, 5s);
        QElapsedTimer t;
        t.start();
        b.lettore.playPausa();
        if (!prova::aspettaFinche([&] { return a.lettore.staSuonando() != prima; }, 5s)) {
            std::fprintf(stderr, "comando %d non eseguito\n", i + 1);
            return 1;
        }
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("comando dallo specchio all'uscita (%d volte, loopback): mediana %.1f ms, peggiore %.1f ms, migliore %.1f ms\n",
                volte, ms[ms.size() / 2], ms.last(), ms.first());
    prova::aspetta(a.telecomando->ferma());
    prova::aspetta(b.telecomando->ferma());
    return 0;
}
