// The library load and the session's life against ondalia-server: token,
// cache fallback, refusals, sign-out during a load, the session check.
#include "moduli/moduli.h"

#include "banco_avvio.h"
#include "libreria_di_prova.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::ServerDiProva;

namespace {

using namespace std::chrono_literals;
using prova::Banco;
using prova::lasciaFinireLeRichieste;

// Without a stored token the load ends at once in the sign-in state. The error must stay empty,
// because never having signed in is not a failure to report.
TEST(Avvio, SenzaTokenChiedeLAccessoSenzaMessaggio)
{
    Banco b;
    b.avvio->avvia();
    ASSERT_TRUE(b.fermo());
    EXPECT_TRUE(b.avvio->serveAccesso());
    EXPECT_EQ(b.avvio->errore(), u"");
    EXPECT_FALSE(b.avvio->pronta());
}

TEST(Avvio, CaricaInstallaEMostraConIFileLocaliESalvaLaCache)
{
    Banco b;
    ASSERT_TRUE(prova::creaTono(QDir(b.musicaLocale).filePath(u"Zeno - Locale.mp3"_s), 0.5, 440, -12, u"Locale"_s,
                                u"Zeno"_s));
    // The local part is wired and its scan awaited before avvia(), so the first library built
    // already holds the new track: 4 from the server plus 1 local gives the 5 checked below.
    moduli::impostaLocali(b.stato, b.locali, b.ambiente);
    aspetta(b.locali.scansiona());
    b.accedi();
    b.avvio->avvia();
    ASSERT_TRUE(b.pronta());
    EXPECT_TRUE(b.inLinea.valore());
    EXPECT_EQ(b.avvio->nomeMostrato(), ServerDiProva::utente());
    EXPECT_FALSE(b.avvio->caricamento());
    // The pointers are compared, not the contents: the shared state and the loader must hold the
    // same library object.
    EXPECT_EQ(b.stato.libreria(), b.avvio->libreria());
    ASSERT_TRUE(b.stato.api());
    EXPECT_EQ(b.stato.libreria()->brani.size(), 5) << "four from the server, one local";
    EXPECT_TRUE(b.cacheSalvata());

    // A new local file rebuilds the library, the server's part unchanged
    // (after the scan that follows every load).
    ASSERT_TRUE(aspettaFinche([&] { return !b.locali.scansione(); }));
    ASSERT_TRUE(prova::creaTono(QDir(b.musicaLocale).filePath(u"Zeno - Altro.mp3"_s), 0.5, 440, -12, u"Altro"_s,
                                u"Zeno"_s));
    // Held before the scan because a rebuild shows up as a different library pointer. Taken
    // afterwards, it could already be the new library and the wait below would run out.
    const auto prima = b.avvio->libreria();
    aspetta(b.locali.scansiona());
    ASSERT_TRUE(aspettaFinche([&] { return b.avvio->libreria() != prima; }));
    EXPECT_EQ(b.stato.libreria()->brani.size(), 6);
}

// Two starts on the same data: the first, with the server up, fills the cache, and the second
// finds the server down and has only that cache to show. Once the server is back, the library must
// be replaced without another call to avvia().
TEST(Avvio, SenzaServerUsaLaCacheEPoiTornaInLineaDaSolo)
{
    Banco b;
    b.accedi();
    b.avvio->avvia();
    ASSERT_TRUE(b.pronta());
    // The cache has to be written before the server stops, since the second start has no other
    // source for its 4 tracks.
    ASSERT_TRUE(b.cacheSalvata());
    const auto id = b.stato.libreria()->brani.first()->id;

    b.server.ferma();
    b.nuovoAvvio();
    b.avvio->avvia();
    ASSERT_TRUE(b.pronta());
    EXPECT_FALSE(b.inLinea.valore());
    EXPECT_TRUE(b.avvio->fuoriLinea());
    EXPECT_TRUE(b.avvio->riassunto().endsWith(u" · senza rete"_s)) << b.avvio->riassunto().toStdString();
    EXPECT_EQ(b.stato.libreria()->brani.size(), 4);
    // Looking up an id remembered from the first start shows that cached tracks keep their ids,
    // not just their number.
    EXPECT_TRUE(b.stato.brano(id));

    // Both conditions are needed in the wait below: being on line again does not by itself show
    // that the cached library was replaced. The long limit leaves room for a retry that the test
    // does not trigger.
    const auto daCache = b.avvio->libreria();
    b.server.riavvia();
    ASSERT_TRUE(aspettaFinche([&] { return b.inLinea.valore() && b.avvio->libreria() != daCache; }, 10s))
        << "replaced in place";
    EXPECT_FALSE(b.avvio->fuoriLinea());
}

TEST(Avvio, SenzaServerESenzaCacheDiceCheIlServerNonRisponde)
{
    Banco b;
    b.accedi();
    b.server.ferma();
    b.avvio->avvia();
    ASSERT_TRUE(b.fermo());
    EXPECT_EQ(b.avvio->errore(), QString::fromUtf8(Avvio::testoNonRisponde));
    EXPECT_FALSE(b.avvio->pronta());
}

// A sign-out made with esci(true) must leave the cached library unusable for whoever signs in
// next. The second half signs in with the server down, where the cache would be the only library
// to show.
TEST(Avvio, DopoLUscitaLaCacheDellAltroAccountNonSiUsa)
{
    Banco b;
    b.accedi();
    b.avvio->avvia();
    ASSERT_TRUE(b.pronta());
    aspetta(b.avvio->esci(true));
    EXPECT_TRUE(b.avvio->serveAccesso());
    EXPECT_TRUE(b.avvio->altro());
    EXPECT_FALSE(b.avvio->pronta());
    EXPECT_EQ(aspetta(b.sessione.token()), std::nullopt);
    // The token is gone but the copy on disk is now marked as foreign, and the mark is read back
    // through the session.
    EXPECT_TRUE(aspetta(b.sessione.copiaEstranea()));

    const QString token = b.server.token();
    b.server.ferma();
    // If this ended with pronta() true, the previous account's library would be on show. The right
    // end is the same message as with no cache at all.
    aspetta(b.avvio->tokenOttenuto(token));
    EXPECT_FALSE(b.avvio->pronta());
    EXPECT_EQ(b.avvio->errore(), QString::fromUtf8(Avvio::testoNonRisponde));
    // An unreachable server is not a refusal: the token just obtained still counts, so the sign-in
    // screen must not return.
    EXPECT_FALSE(b.avvio->serveAccesso());
}

TEST(Avvio, UnRifiutoDelServer)
{
    // One row for each kind of refusal. A 401 leads to the sign-in screen with no message and
    // drops the token, while a 500 shows its number in the message and keeps the token.
    struct Caso
    {
        int stato;
        bool serveAccesso;
        QString errore;
    };
    for (const Caso &c : {Caso{401, true, u""_s}, Caso{500, false, u"Errore del server (500)"_s}}) {
        Banco b;
        b.accedi();
        b.server.guasto({{u"prefisso"_s, u"/api/library/tracks"_s}, {u"stato"_s, c.stato}});
        b.avvio->avvia();
        ASSERT_TRUE(b.fermo());
        EXPECT_EQ(b.avvio->serveAccesso(), c.serveAccesso) << c.stato;
        EXPECT_EQ(b.avvio->errore(), c.errore) << c.stato;
        EXPECT_EQ(aspetta(b.sessione.token()).has_value(), c.stato != 401) << "a 401 ends the stored session";
        lasciaFinireLeRichieste(); // the other three of the load
    }
}

// Only the track list is essential to a load. With favorites and playlists both answering 500, the
// load still ends ready and those two lists are just empty.
TEST(Avvio, PreferitiOPlaylistRifiutatiNonFermanoIlCaricamento)
{
    Banco b;
    b.accedi();
    b.server.guasto({{u"prefisso"_s, u"/api/me/favorites"_s}, {u"stato"_s, 500}});
    b.server.guasto({{u"prefisso"_s, u"/api/playlists"_s}, {u"stato"_s, 500}});
    b.avvio->avvia();
    ASSERT_TRUE(b.pronta());
    EXPECT_TRUE(b.stato.idPreferiti().isEmpty());
    EXPECT_TRUE(b.stato.elencoPlaylist().isEmpty());
}

TEST(Avvio, UscireDuranteUnCaricamentoNeScartaIlRisultato)
{
    Banco b;
    b.accedi();
    // Holding back the track list keeps the load unfinished for as long as the test needs, so that
    // the sign-out surely falls in the middle of it.
    b.server.guasto({{u"prefisso"_s, u"/api/library/tracks"_s}, {u"trattieni"_s, true}});
    b.avvio->avvia();
    // The condition is never true, so this simply lets events run for 300 ms, time for the
    // requests to leave before the sign-out.
    aspettaFinche([] { return false; }, 300ms);
    aspetta(b.avvio->esci());
    b.server.togliGuasti();
    // The held answer is now free to arrive. Without this second the checks below would pass
    // before a late result had a chance to install itself.
    aspettaFinche([] { return false; }, 1s);
    EXPECT_FALSE(b.avvio->pronta());
    EXPECT_TRUE(b.avvio->serveAccesso());
    EXPECT_EQ(b.stato.libreria(), nullptr);
}

TEST(Avvio, IlControlloDellaSessioneTornaAllAccessoSoloSu401)
{
    Banco b;
    b.accedi();
    b.avvio->avvia();
    ASSERT_TRUE(b.pronta());

    // The session check reads the favorites, so a single fault there decides its outcome. First a
    // 500, which says nothing about the token and must leave the library up.
    b.server.guasto({{u"prefisso"_s, u"/api/me/favorites"_s}, {u"stato"_s, 500}, {u"volte"_s, 1}});
    aspetta(b.avvio->controllaSessione());
    EXPECT_TRUE(b.avvio->pronta());

    b.server.guasto({{u"prefisso"_s, u"/api/me/favorites"_s}, {u"stato"_s, 401}, {u"volte"_s, 1}});
    b.lettore.controllaSessione(); // the player's hook
    // The hook returns nothing to await, unlike the direct call above, so the effect is polled
    // for.
    ASSERT_TRUE(aspettaFinche([&] { return b.avvio->serveAccesso(); }));
    EXPECT_FALSE(b.avvio->pronta());
    EXPECT_EQ(b.avvio->perche(), QString::fromUtf8(Avvio::testoAccessoScaduto));
    lasciaFinireLeRichieste(); // the sign-out told to the identity server
}

TEST(Avvio, MutoPartiConIlVolumeAZero)
{
    Banco b;
    QProcessEnvironment muto;
    muto.insert(u"ONDALIA_MUTO"_s, u"1"_s);
    // The environment is handed over when the loader is made, so a new one is needed before
    // avvia().
    b.nuovoAvvio(muto);
    b.accedi();
    b.avvio->avvia();
    ASSERT_TRUE(b.pronta());
    EXPECT_EQ(b.lettore.volume(), 0.0);
}

TEST(Avvio, UnFlussoRifiutatoFaControllareLaSessione)
{
    Banco b;
    b.accedi();
    b.avvio->avvia();
    ASSERT_TRUE(b.pronta());
    // Set only after the load, which it would otherwise refuse too. The prefix covers every API
    // path, so the stream fails and the session check that follows it gets its 401 as well.
    b.server.guasto({{u"prefisso"_s, u"/api/"_s}, {u"stato"_s, 401}});
    b.lettore.riproduci(b.stato.libreria()->brani.mid(0, 1));
    ASSERT_TRUE(aspettaFinche([&] { return b.avvio->serveAccesso(); }, 15s));
    EXPECT_EQ(b.avvio->perche(), QString::fromUtf8(Avvio::testoAccessoScaduto));
    b.server.togliGuasti();
    lasciaFinireLeRichieste();
}

TEST(Avvio, DatiRottiDaUnaParteUsanoLAltra)
{
    // A cache that is no cache: the server's library, as if there were none.
    {
        Banco b;
        b.accedi();
        QFile cache(QDir(b.dati).filePath(u"libreria.json"_s));
        ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
        // JSON cut off in the middle, as an interrupted write would leave it, so parsing itself
        // fails.
        cache.write("{\"brani\":[{\"id\":");
        cache.close();
        b.avvio->avvia();
        ASSERT_TRUE(b.pronta());
        EXPECT_TRUE(b.inLinea.valore());
        EXPECT_EQ(b.stato.libreria()->brani.size(), 4);
    }
    // The same cache with the server down: the message, no crash.
    {
        Banco b;
        b.accedi();
        b.server.ferma();
        QFile cache(QDir(b.dati).filePath(u"libreria.json"_s));
        ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
        // This one parses, but its track has a number for a title and no id: the reader has to
        // reject it by shape, not by syntax.
        cache.write("{\"brani\":[{\"title\":3}]}");
        cache.close();
        b.avvio->avvia();
        ASSERT_TRUE(b.fermo());
        EXPECT_EQ(b.avvio->errore(), QString::fromUtf8(Avvio::testoNonRisponde));
    }
    // A server answer that is no track list: the cache stays in use.
    {
        Banco b;
        b.accedi();
        b.avvio->avvia();
        ASSERT_TRUE(b.pronta());
        ASSERT_TRUE(b.cacheSalvata());
        // Status 200 and valid JSON, but an object where a list belongs. It must count as a failed
        // load, hence off line with the 4 cached tracks, and not as an empty library.
        b.server.guasto({{u"prefisso"_s, u"/api/library/tracks"_s}, {u"stato"_s, 200}, {u"corpo"_s, u"{\"no\":1}"_s}});
        b.nuovoAvvio();
        b.avvio->avvia();
        ASSERT_TRUE(b.pronta());
        EXPECT_FALSE(b.inLinea.valore());
        EXPECT_EQ(b.stato.libreria()->brani.size(), 4);
        lasciaFinireLeRichieste();
    }
}

} // namespace
