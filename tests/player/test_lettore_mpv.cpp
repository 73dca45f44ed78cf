// The player on the real libmpv, streaming from ondalia-server with the
// session's bearer token.
#include "player/lettore.h"
#include "player/motore_mpv.h"
#include "registro/registro.h"

#include "attese.h"
#include "banco_lettore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::Banco;

namespace {

// Applies one edit after another and waits for each to finish before checking allineato(). Each
// check has its own label, so a failure names the edit that broke the agreement.
TEST(LettoreMpv, LeModificheTengonoIlMotoreUgualeAllaCoda)
{
    Banco b;
    b.lettore->riproduci(b.brani.mid(3, 2));
    ASSERT_TRUE(b.allineato());
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->staSuonando(); }));
    // The pause keeps the current track from ending during the edits, which would move the index
    // that the last checks expect at 0.
    b.lettore->pausa();

    aspetta(b.lettore->aggiungiInCoda({b.brani[5], b.brani[6]}));
    EXPECT_TRUE(b.allineato()) << "aggiungi in coda";
    aspetta(b.lettore->inserisciDopo({b.brani[0]}));
    EXPECT_TRUE(b.allineato()) << "inserisci dopo";
    aspetta(b.lettore->aggiungiInCoda({b.brani[1]}, true));
    EXPECT_TRUE(b.allineato()) << "in fondo";
    // Six tracks are queued by now (2 + 2 + 1 + 1), so the positions run from 0 to 5. Both moves
    // and the removal stay clear of position 0, where the current track is.
    aspetta(b.lettore->sposta(1, 4));
    EXPECT_TRUE(b.allineato()) << "sposta in giù";
    aspetta(b.lettore->sposta(5, 2));
    EXPECT_TRUE(b.allineato()) << "sposta in su";
    aspetta(b.lettore->togli(3));
    EXPECT_TRUE(b.allineato()) << "togli";
    for (int i = 0; i < 3; ++i) {
        aspetta(b.lettore->mescolaProssimi());
        EXPECT_TRUE(b.allineato()) << "mescola";
    }
    EXPECT_EQ(b.lettore->indice(), 0);
    EXPECT_EQ(b.lettore->coda().first(), b.brani[3]);
}

TEST(LettoreMpv, DueCodeDiFilaAprenoSoloLaSeconda)
{
    Banco b;
    const auto aperture = [] { return testoRegistro().count(u"apro la coda"_s); };
    const qsizetype prima = aperture();
    b.lettore->riproduci(b.brani.mid(3, 2));
    // No wait separates this call from the one before, so the second queue must replace the first
    // before that is opened: the log gains one opening, not two. Start index 1 is logged as 2,
    // counting from one.
    b.lettore->riproduci(b.brani.mid(4, 3), 1);
    ASSERT_TRUE(b.allineato());
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->staSuonando(); }));
    EXPECT_EQ(aperture() - prima, 1);
    EXPECT_TRUE(testoRegistro().contains(u"apro la coda: 3 brani, dal 2"_s)) << "the second queue, at its own start";
}

TEST(LettoreMpv, IndietroPrimaEDopoTreSecondi)
{
    Banco b;
    b.lettore->riproduci(b.brani.mid(3, 3), 1);
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->staSuonando() && b.lettore->tempoFine() > 0; }));
    b.lettore->indietro();
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->indice() == 0; })) << "at 3 s or less: the previous track";

    b.lettore->vaiASecondi(4.5);
    // The seek takes effect later. Calling indietro() before the new position is reported could
    // still find the old one, under three seconds.
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->secondi() >= 4; }));
    b.lettore->indietro();
    // The index is 0 before and after this step, so only the fall of the time from over 4 s to
    // under 1 s shows the restart.
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->tempoFine() < 1; })) << "after 3 s: the same track again";
    EXPECT_EQ(b.lettore->indice(), 0);
}

// The queue played through to its real end: the engine stays paused on the
// last item and never goes idle, yet the player must end stopped, and Play
// starts the current (last) track again.
TEST(LettoreMpv, AFineCodaFermoPoiPlayRiparte)
{
    Banco b;
    b.lettore->riproduci(b.brani.mid(0, 2));
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->indice() == 1; }, std::chrono::seconds(10)));
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->fermo(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(b.lettore->staSuonando());
    EXPECT_TRUE(testoRegistro().contains(u"coda finita (ultimo brano arrivato alla fine)"_s));

    b.lettore->playPausa();
    ASSERT_TRUE(aspettaFinche([&] { return !b.lettore->fermo() && b.lettore->staSuonando(); }));
    EXPECT_EQ(b.lettore->indice(), 1);
    EXPECT_TRUE(b.allineato()) << "the whole queue reopened";
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->fermo(); }, std::chrono::seconds(10))) << "and it ends again";
}

// "Play all" of a large library: thousands of items, the start far inside.
TEST(LettoreMpv, UnaCodaDiMiglialaDiBraniParte)
{
    Banco b;
    QList<BranoRef> tanti;
    // The index cycles through four tracks, so item 2001 holds brani[4] (2001 % 4 is 1), and so
    // does item 1. A start that looked the track up by identity would land on 1 instead of 2001.
    for (int i = 0; i < 3000; ++i)
        tanti.append(b.brani[3 + i % 4]);
    b.lettore->riproduci(tanti, 2001);
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->staSuonando() && b.lettore->tempoFine() > 0.3; }, std::chrono::seconds(30)));
    EXPECT_EQ(b.lettore->indice(), 2001) << "the chosen copy, not the first of its track";
    EXPECT_TRUE(b.allineato());
}

// Stop at the end of the track: the next track waits paused at its start.
TEST(LettoreMpv, FermoAllaFineDelBrano)
{
    Banco b;
    // Set before the queue opens, so that it applies to the first track. It works once: after the
    // stop fineBrano() is false again, and the player is paused rather than fermo().
    b.lettore->impostaFineBrano();
    b.lettore->riproduci(b.brani.mid(0, 3));
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->indice() == 1; }, std::chrono::seconds(10)));
    ASSERT_TRUE(aspettaFinche([&] { return !b.lettore->staSuonando(); }, std::chrono::seconds(2)));
    EXPECT_FALSE(b.lettore->fineBrano());
    EXPECT_FALSE(b.lettore->fermo());
    // The condition is never true, so this waits out the full 400 ms. A next track that had kept
    // playing would show a time past 0.1 s by then.
    prova::aspettaFinche([] { return false; }, std::chrono::milliseconds(400));
    EXPECT_EQ(b.lettore->indice(), 1);
    EXPECT_LT(b.lettore->tempoFine(), 0.1) << "the next track did not play";

    b.lettore->riprendi();
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->indice() == 2; }, std::chrono::seconds(10))) << "and it plays on";
}

TEST(LettoreMpv, FlussoRifiutatoEBraniImpossibili)
{
    Banco b;
    int controlli = 0;
    b.lettore->controllaSessione = [&] { ++controlli; };
    const auto scaduta = std::make_shared<Api>(u"token-scaduto"_s, b.server.url());
    aspetta(b.lettore->collega(scaduta));
    b.lettore->riproduci(b.brani.mid(3, 1));
    ASSERT_TRUE(aspettaFinche([&] { return controlli > 0; }, std::chrono::seconds(10)));
    EXPECT_EQ(b.lettore->avviso(), u"Non riesco ad aprire il brano dal server.");

    // A vanished local file and an unknown id: nothing breaks, the lists agree.
    aspetta(b.lettore->collega(b.api));
    auto sparito = std::make_shared<Brano>();
    sparito->id = u"locale-sparito"_s;
    sparito->percorso = u"/non/esiste.flac"_s;
    auto ignoto = std::make_shared<Brano>();
    ignoto->id = u"ignoto"_s;
    b.lettore->riproduci({sparito, ignoto, b.brani[4]});
    // The entry with a percorso is the path itself; the two others are stream addresses built from
    // their ids, even for the id the server does not know.
    ASSERT_TRUE(aspettaFinche([&] {
        return b.lettore->playlistMpv() == QStringList{u"/non/esiste.flac"_s, b.api->flusso(u"ignoto"_s), b.api->flusso(b.brani[4]->id)};
    }, std::chrono::seconds(5)));
    // Two in a row that cannot open: the player stops on the first, untitled.
    ASSERT_TRUE(aspettaFinche([&] {
        return b.lettore->fermo() && b.lettore->avviso().endsWith(u"Mi sono fermato su questo brano: premi Play per riprovare.");
    }, std::chrono::seconds(20))) << b.lettore->avviso().toStdString();
    EXPECT_EQ(b.lettore->indice(), 0);
    // None of these positions exists in a queue of three. The calls must still return, and the
    // awaited ones finish, before the queue is emptied.
    b.lettore->salta(7);
    aspetta(b.lettore->togli(-1));
    aspetta(b.lettore->sposta(9, 0));
    aspetta(b.lettore->svuota());
    EXPECT_TRUE(b.lettore->coda().isEmpty());
    EXPECT_TRUE(aspettaFinche([&] { return b.lettore->playlistMpv().isEmpty(); }));
}

} // namespace
