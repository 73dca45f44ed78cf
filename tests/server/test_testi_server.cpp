// The lyrics routes: LRCLIB's shape, served from the files beside the audio.
#include "cliente_http.h"
#include "libreria_con_testi.h"
#include "server_di_prova.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::ServerDiProva;

namespace {

// Both tests hand these options to a ServerDiProva of their own, so the tracks the routes can find
// are those of libreriaConTesti. The titles, credits, durations and lyrics expected below must
// stay in step with that library.
ServerDiProva::Opzioni conTesti()
{
    ServerDiProva::Opzioni o;
    o.musica = prova::libreriaConTesti();
    return o;
}

TEST(ServerTesti, GetTrovaIlBranoSenzaToken)
{
    ServerDiProva server(conTesti());
    ClienteHttp c(server.url()); // no token: a public service

    // Asked in another case and by one name of the credit, yet the answer must carry the stored
    // spelling and the full credit. The status is asserted, because the checks after it need a
    // parsed body.
    const Risposta riva = c.get("/api/get?track_name=riva&artist_name=ANNA&duration=3");
    ASSERT_EQ(riva.stato, 200) << riva.corpo;
    EXPECT_EQ(riva.intestazione("Content-Type"), "application/json");
    const QJsonObject o = riva.oggetto();
    EXPECT_EQ(o.value(u"trackName"), u"Riva"_s);
    EXPECT_EQ(o.value(u"artistName"), u"Anna feat. Bruno"_s);
    EXPECT_EQ(o.value(u"albumName"), u"Mare"_s);
    EXPECT_NEAR(o.value(u"duration").toDouble(), 3.0, 0.1);
    // Compared with a JSON false instead of going through toBool(), which would also turn a
    // missing key into false and let it pass.
    EXPECT_EQ(o.value(u"instrumental"), QJsonValue(false));
    // QString::fromUtf8 puts a replacement character where the bytes are not valid, so the
    // expected text is the repaired one and not the raw file.
    EXPECT_EQ(o.value(u"syncedLyrics"), QString::fromUtf8(prova::lrcRiva)) << "bytes that are not UTF-8 replaced";
    // isNull() holds only for an explicit JSON null. A key left out of the object reads as
    // undefined and would fail here.
    EXPECT_TRUE(o.value(u"plainLyrics").isNull());

    // The mirror case: a track with plain text only, so the null moves to the timed field.
    const Risposta sera = c.get("/api/get?track_name=Sera&artist_name=Bruno&duration=2");
    ASSERT_EQ(sera.stato, 200);
    EXPECT_EQ(sera.oggetto().value(u"plainLyrics"), QString::fromUtf8(prova::testoSera));
    EXPECT_TRUE(sera.oggetto().value(u"syncedLyrics").isNull());

    // Titles and artists: any case, any name of the credit, a few seconds either way.
    const std::pair<std::string, int> casi[] = {
        {"/api/get?track_name=Riva&artist_name=bruno&duration=3", 200},
        {"/api/get?track_name=Riva&artist_name=Anna%20feat.%20Bruno", 200},
        {"/api/get?track_name=Riva&artist_name=Anna&duration=1", 200},
        {"/api/get?track_name=Riva&artist_name=Anna&duration=5.1", 404},
        {"/api/get?track_name=Riv&artist_name=Anna&duration=3", 404},
        {"/api/get?track_name=Riva&artist_name=Ann&duration=3", 404},
        {"/api/get?track_name=S%C3%AC%20%26%20no%20%2B%201%20%232&artist_name=Dario&duration=2", 200},
        {"/api/get?track_name=Alba&artist_name=Carla&duration=2", 404}, // no lyrics beside it
        {"/api/get?track_name=Riva&artist_name=Anna&duration=tre", 400},
        {"/api/get?track_name=Riva", 400},
        {"/api/get?artist_name=Anna", 400},
    };
    // Riva lasts about 3 seconds: asking for 1 is 2 off and passes, asking for 5.1 is 2.1 off and
    // gives 404, and no duration at all skips the comparison. "Riv" and "Ann" miss because this
    // route wants whole names. A missing or unreadable parameter is 400, a search without result
    // 404.
    for (const auto &[percorso, stato] : casi) {
        const Risposta r = c.get(percorso);
        EXPECT_EQ(r.stato, stato) << percorso;
        if (stato != 200) {
            // An error is JSON too, with its reason as text, so a client can parse each of these
            // answers the same way.
            EXPECT_TRUE(r.oggetto().value(u"error").isString()) << percorso << ": " << r.corpo;
        }
    }
}

TEST(ServerTesti, RicercaPerParteDelTitolo)
{
    ServerDiProva server(conTesti());
    ClienteHttp c(server.url());

    // Titles are sorted because the order of the results is not under test. They stay a list and
    // not a set, so a track returned twice would fail. An empty result must still be a 200.
    const auto titoli = [&](const std::string &percorso) {
        const Risposta r = c.get(percorso);
        EXPECT_EQ(r.stato, 200) << percorso;
        QStringList t;
        for (const QJsonValue &v : r.lista())
            t << v.toObject().value(u"trackName").toString();
        t.sort();
        return t;
    };
    // Part of a title is enough here, while "Riv" gets a 404 from /api/get.
    EXPECT_EQ(titoli("/api/search?track_name=RIV&artist_name=anna"), QStringList{u"Riva"_s});
    // Only tracks with lyrics: "Onda" and "Alba" have none.
    EXPECT_EQ(titoli("/api/search?track_name=a"), (QStringList{u"Riva"_s, u"Sera"_s}));
    // Riva is found under Bruno because its credit is "Anna feat. Bruno".
    EXPECT_EQ(titoli("/api/search?track_name=a&artist_name=Bruno"), (QStringList{u"Riva"_s, u"Sera"_s}));
    // Two ways to find nothing: the title matches but has no lyrics, then the title matches but
    // the artist does not. Both give an empty list.
    EXPECT_EQ(titoli("/api/search?track_name=onda&artist_name=Anna"), QStringList{});
    EXPECT_EQ(titoli("/api/search?track_name=riva&artist_name=Carla"), QStringList{});

    const QJsonObject riva = c.get("/api/search?track_name=riva").lista().first().toObject();
    EXPECT_TRUE(riva.value(u"syncedLyrics").isString());
    EXPECT_TRUE(riva.value(u"duration").isDouble());
    // The artist can only narrow a search; without a title the request is refused.
    EXPECT_EQ(c.get("/api/search?artist_name=Anna").stato, 400);
}

} // namespace
