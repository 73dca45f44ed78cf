// Where the engine's requests go when a stream answers with a redirect, and
// the position it reports at gapless joins.
#include "attese.h"
#include "altro_server.h"
#include "banco_lettore.h"
#include "testi_leggibili.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::Banco;

namespace {

const QString nonApre = u"Non riesco ad aprire il brano dal server."_s;

QJsonObject rinvia(const BranoRef &brano, const QString &dove)
{
    return {{u"prefisso"_s, u"/api/library/stream/"_s + brano->id}, {u"stato"_s, 302}, {u"posizione"_s, dove}};
}

bool senzaToken(prova::AltroServer &altro)
{
    const auto ricevute = altro.autorizzazioni();
    return std::ranges::all_of(ricevute, [](const std::string &a) { return a.empty(); });
}

TEST(RinviiMpv, IlTokenNonSegueUnRinvioFuoriDalServer)
{
    for (const bool prossimo : {false, true}) {
        for (const QString &host : {u"127.0.0.1"_s, u"localhost"_s}) {
            SCOPED_TRACE((prossimo ? "next item, " : "current item, ") + host.toStdString());
            Banco b;
            prova::AltroServer altro;
            b.server.guasto(rinvia(b.brani[3], u"http://%1:%2/x"_s.arg(host).arg(altro.porta)));
            // The next item is prefetched while the first one plays.
            b.lettore->riproduci(prossimo ? QList<BranoRef>{b.brani[0], b.brani[3]} : QList<BranoRef>{b.brani[3]});
            const int indice = prossimo ? 1 : 0;
            EXPECT_TRUE(aspettaFinche([&] {
                return !altro.autorizzazioni().empty() || (b.lettore->avviso() == nonApre && b.lettore->indice() == indice);
            }, std::chrono::seconds(10)));
            EXPECT_TRUE(senzaToken(altro));
            EXPECT_EQ(b.lettore->avviso(), nonApre) << "a failed track";
            aspetta(b.lettore->svuota()); // the recovery it started ends with the engine's replies
        }
    }
}

TEST(RinviiMpv, UnRinvioNelloStessoServerSuona)
{
    for (const bool prossimo : {false, true}) {
        SCOPED_TRACE(prossimo ? "next item" : "current item");
        Banco b;
        b.server.guasto(rinvia(b.brani[3], b.server.url() + u"/api/library/stream/"_s + b.brani[4]->id));
        b.lettore->riproduci(prossimo ? QList<BranoRef>{b.brani[0], b.brani[3]} : QList<BranoRef>{b.brani[3]});
        ASSERT_TRUE(aspettaFinche([&] {
            return b.lettore->indice() == (prossimo ? 1 : 0) && b.lettore->staSuonando() && b.lettore->tempoFine() > 0.5;
        }, std::chrono::seconds(10))) << b.lettore->avviso().toStdString();
        EXPECT_TRUE(b.lettore->avviso().isEmpty()) << "no failure was shown: " << b.lettore->avviso().toStdString();
        EXPECT_TRUE(b.allineato()) << "the queue keeps the address it was given";
    }
}

// A seek outside what the engine holds asks the server again, and that
// answer may redirect too.
TEST(RinviiMpv, IlTokenNonSegueUnRinvioDopoUnSalto)
{
    Banco b(prova::tempiBrevi(), {{u"cache"_s, u"no"_s}, {u"demuxer-max-bytes"_s, u"16KiB"_s},
                                  {u"demuxer-readahead-secs"_s, u"0.2"_s}, {u"stream-buffer-size"_s, u"4KiB"_s}});
    prova::AltroServer altro;
    b.lettore->riproduci({b.brani[4]});
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->staSuonando() && b.lettore->tempoFine() > 0.3; }));
    b.server.guasto(rinvia(b.brani[4], u"http://127.0.0.1:%1/x"_s.arg(altro.porta)));
    b.lettore->vaiASecondi(5);
    aspettaFinche([&] { return !altro.autorizzazioni().empty(); }, std::chrono::seconds(2));
    EXPECT_TRUE(senzaToken(altro));
}

// At the start of each gapless item the engine briefly reports a position
// just below zero; the player shows none.
TEST(RinviiMpv, AlleGiunzioniLaPosizioneNonScendeSottoZero)
{
    Banco b;
    double minimo = 0;
    QObject::connect(b.lettore.get(), &Lettore::secondiCambiati, [&] { minimo = std::min(minimo, b.lettore->secondi()); });
    QObject::connect(b.lettore.get(), &Lettore::tempoFineCambiato, [&] { minimo = std::min(minimo, b.lettore->tempoFine()); });
    b.lettore->riproduci(b.brani.mid(0, 3));
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->indice() == 2 && b.lettore->tempoFine() > 0.5; },
                              std::chrono::seconds(10)));
    EXPECT_EQ(minimo, 0);
}

} // namespace
