/*
 * Checks how JSON text becomes Brano values, one at a time through daJson or as a list through
 * elencoDaJson. Both take a FonteBrani that says where the text came from, and that source decides
 * whether a "path" is believed. The cases fix the defaults for absent keys, the conversions that
 * are tolerated, and the inputs that must throw ErroreDecodifica. Errors have to name the
 * offending key and, in a list, the position of the element, because one bad element rejects the
 * whole list.
 */
#include "sample/brano.h"
#include "sample/errore_decodifica.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The source defaults to server, under which "path" is ignored, so a test that needs a path has to
// pass indiceLocale.
Brano decodifica(const char *json, FonteBrani fonte = FonteBrani::server)
{
    return braniJson::daJson(QByteArray(json), fonte);
}

// Only the id is required.
TEST(Brano, SoloIdDaIValoriPredefiniti)
{
    const Brano b = decodifica(R"({"id":"t1"})");
    EXPECT_EQ(b.id, u"t1");
    EXPECT_TRUE(b.titolo.isEmpty() && b.artista.isEmpty() && b.nomeAlbum.isEmpty());
    EXPECT_TRUE(b.artistaAlbum.isEmpty() && b.genere.isEmpty() && b.anno.isEmpty());
    EXPECT_EQ(b.durataSecondi, 0);
    // An absent format or sample rate takes a usable value, "mp3" and 44100, instead of empty or
    // zero.
    EXPECT_EQ(b.formato, u"mp3");
    EXPECT_EQ(b.frequenza, 44100);
    EXPECT_EQ(b.traccia, 0);
    EXPECT_EQ(b.disco, 0);
    EXPECT_EQ(b.aggiunto, 0);
    // These fields are optionals, so an unmeasured loudness stays distinct from a measured 0.
    EXPECT_FALSE(b.copertina || b.lufs || b.piccoDb || b.percorso);
    EXPECT_FALSE(b.lossless());
    EXPECT_FALSE(b.locale());
}

// Every key is present at once, read as indiceLocale so that "path" counts too. Several inputs are
// deliberately untidy, to show trimming, rounding and truncation.
TEST(Brano, TuttiICampi)
{
    const Brano b = decodifica(R"({"id":"a/b","title":"Notte","artist":"Anna feat. Bruno",
        "album":"Mare","albumArtist":"  Anna ","genre":" Pop\t","path":"/m/n.flac","trackNo":3,
        "discNo":2,"addedAt":1700000000,"durationSecs":215.5,"cover":"http://x/c.jpg",
        "year":"2001","format":"flac","sampleRate":48000.9,"loudnessLufs":-9,"truePeakDb":-0.4})",
                                FonteBrani::indiceLocale);
    EXPECT_EQ(b.id, u"a/b");
    EXPECT_EQ(b.titolo, u"Notte");
    EXPECT_EQ(b.artista, u"Anna feat. Bruno");
    EXPECT_EQ(b.nomeAlbum, u"Mare");
    // Surrounding blanks go: "  Anna " becomes "Anna", and the genre loses its leading space and
    // trailing tab.
    EXPECT_EQ(b.artistaAlbum, u"Anna");
    EXPECT_EQ(b.genere, u"Pop");
    EXPECT_EQ(b.percorso, u"/m/n.flac");
    EXPECT_TRUE(b.locale());
    EXPECT_EQ(b.traccia, 3);
    EXPECT_EQ(b.disco, 2);
    EXPECT_EQ(b.aggiunto, 1700000000);
    // Duration is rounded, so 215.5 gives 216, while the sample rate below is truncated, so
    // 48000.9 gives 48000.
    EXPECT_EQ(b.durataSecondi, 216);
    EXPECT_EQ(b.copertina, u"http://x/c.jpg");
    EXPECT_EQ(b.anno, u"2001");
    EXPECT_TRUE(b.lossless());
    EXPECT_EQ(b.frequenza, 48000);
    // The JSON holds the integer -9; a field for real numbers must accept it.
    EXPECT_DOUBLE_EQ(*b.lufs, -9.0);
    EXPECT_DOUBLE_EQ(*b.piccoDb, -0.4);
    // The single artist text is split at "feat." and lowercased, while artista itself keeps the
    // original wording.
    EXPECT_EQ(b.artistiMinuscoli(), (QStringList{u"anna"_s, u"bruno"_s}));
}

// One row of the conversion table: the predicate lets each row check whichever field it concerns,
// and the description identifies the row when it fails.
struct CasoValore
{
    const char *json;
    std::function<bool(const Brano &)> verifica;
    const char *descrizione;
};

TEST(Brano, ConversioniDeiValori)
{
    const CasoValore casi[] = {
        {R"({"id":"x","durationSecs":215.5})", [](const Brano &b) { return b.durataSecondi == 216; }, "215.5 arrotonda a 216"},
        {R"({"id":"x","durationSecs":215.4})", [](const Brano &b) { return b.durataSecondi == 215; }, "215.4 arrotonda a 215"},
        {R"({"id":"x","durationSecs":200})", [](const Brano &b) { return b.durataSecondi == 200; }, "intero resta"},
        {R"({"id":"x","durationSecs":-9.5})", [](const Brano &b) { return b.durataSecondi == 0; }, "negativa: nessuna"},
        {R"({"id":"x","sampleRate":48000.9})", [](const Brano &b) { return b.frequenza == 48000; }, "frequenza troncata"},
        {R"({"id":"x","year":1999})", [](const Brano &b) { return b.anno == u"1999"; }, "anno numero"},
        {R"({"id":"x","year":null})", [](const Brano &b) { return b.anno.isEmpty(); }, "anno null"},
        {R"({"id":"x","year":1999.0})", [](const Brano &b) { return b.anno == u"1999.0"; }, "anno reale"},
        {R"({"id":"x","year":true})", [](const Brano &b) { return b.anno == u"true"; }, "anno booleano"},
        {R"({"id":"x","year":[1,"a"]})", [](const Brano &b) { return b.anno == u"[1,\"a\"]"; }, "anno lista"},
        {R"({"id":"x","format":"FLAC"})", [](const Brano &b) { return !b.lossless(); }, "FLAC maiuscolo non è lossless"},
        {R"({"id":"x","title":null,"cover":null})", [](const Brano &b) { return b.titolo.isEmpty() && !b.copertina; }, "null vale assente"},
        {R"({"id":"x","title":"a","title":"b"})", [](const Brano &b) { return b.titolo == u"b"; }, "chiave ripetuta: vince l'ultima"},
        {R"({"id":"x","unknown":{"deep":[1]}})", [](const Brano &b) { return b.id == u"x"; }, "chiavi sconosciute ignorate"},
        {R"({"id":"é\u00e8","title":"\ud83c\udfb5"})", [](const Brano &b) { return b.id == u"éè" && b.titolo == u"\U0001F3B5"; }, "Unicode"},
        {R"({"id":"x","t\u0069tle":"a \"b\"" , "album" : "c\\d" })", [](const Brano &b) { return b.titolo == u"a \"b\"" && b.nomeAlbum == u"c\\d"; }, "escapes in keys and texts"},
    };
    for (const CasoValore &c : casi)
        EXPECT_TRUE(c.verifica(decodifica(c.json))) << c.descrizione << ": " << c.json;
}

TEST(Brano, TipiErratiSonoErroriCheNominanoLaChiave)
{
    // A null id is an error, though null in title, cover or year means absent. Integer keys refuse
    // any real, even the whole 3.0, while durationSecs accepts reals. The last three rows have the
    // right kind of number but too large a value: 99999999999 exceeds the 32-bit range, 1e300 fits
    // no integer type, and 18446744073709551615 is above the signed 64-bit maximum. They must be
    // reported, not wrapped or clamped.
    const std::pair<const char *, const char *> casi[] = {
        {R"({})", "id"},
        {R"({"id":null})", "id"},
        {R"({"id":7})", "id"},
        {R"({"id":""})", "id"}, // no track can be named by it
        {R"({"id":"x","title":5})", "title"},
        {R"({"id":"x","artist":["a"]})", "artist"},
        {R"({"id":"x","album":false})", "album"},
        {R"({"id":"x","albumArtist":1})", "albumArtist"},
        {R"({"id":"x","genre":{}})", "genre"},
        {R"({"id":"x","path":1})", "path"},
        {R"({"id":"x","cover":1})", "cover"},
        {R"({"id":"x","format":1})", "format"},
        {R"({"id":"x","trackNo":"3"})", "trackNo"},
        {R"({"id":"x","trackNo":3.0})", "trackNo"},
        {R"({"id":"x","discNo":1.5})", "discNo"},
        {R"({"id":"x","addedAt":"ieri"})", "addedAt"},
        {R"({"id":"x","durationSecs":"215"})", "durationSecs"},
        {R"({"id":"x","sampleRate":"44100"})", "sampleRate"},
        {R"({"id":"x","loudnessLufs":"-9"})", "loudnessLufs"},
        {R"({"id":"x","truePeakDb":true})", "truePeakDb"},
        {R"({"id":"x","trackNo":99999999999})", "trackNo"},
        {R"({"id":"x","durationSecs":1e300})", "durationSecs"},
        {R"({"id":"x","addedAt":18446744073709551615})", "addedAt"},
    };
    for (const auto &[json, chiave] : casi) {
        try {
            decodifica(json, FonteBrani::indiceLocale); // the one reader of every key
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << "nessun errore per " << json;
        } catch (const ErroreDecodifica &e) {
            EXPECT_TRUE(e.messaggio().contains(QLatin1String(chiave))) << json << " -> " << e.what();
        }
    }
}

// Only our own local index names files on this machine: a "path" from the
// server's list or the library cache would be played as a local file.
TEST(Brano, IlServerNonDaPercorsiLocali)
{
    // The last row has a path of the wrong type. From the server the key is skipped without
    // looking at its type, whereas the same mistake under indiceLocale is an error.
    for (const char *json : {R"({"id":"x","path":"/etc/passwd"})", R"({"id":"x","path":"http://altrove/x.mp3"})",
                             R"({"id":"x","path":7})"}) {
        const Brano b = decodifica(json);
        EXPECT_FALSE(b.percorso) << json;
        EXPECT_FALSE(b.locale()) << json;
    }
    // In a raw string the doubled backslashes reach the parser as JSON escapes, so the decoded
    // path has single ones.
    const QByteArray elenco = R"([{"id":"1","path":"C:\\musica\\1.mp3","album":"Mare"}])";
    // Without an explicit source the list reader also ignores paths; the next line reads the same
    // bytes as indiceLocale and gets the path.
    EXPECT_FALSE(braniJson::elencoDaJson(elenco).first()->locale());
    EXPECT_EQ(braniJson::elencoDaJson(elenco, FonteBrani::indiceLocale).first()->percorso, u"C:\\musica\\1.mp3");
}

TEST(Brano, JsonMalformatoONonOggetto)
{
    // "[]", "\"id\"" and "null" are valid JSON but not objects, and the others are broken text: a
    // trailing comma, an invalid UTF-8 byte, a second object after the first, an unknown escape.
    // All must throw rather than yield a partly filled Brano.
    for (const char *json : {"", "{", R"({"id":"x",})", "[]", "\"id\"", "null", "{\"id\":\"\xff\"}", R"({"id":"x"} {})",
                             R"({"id":"x","title":"a\q"})"})
        EXPECT_THROW(decodifica(json), ErroreDecodifica) << json;
}

TEST(Brano, ElencoFallisceSeUnElementoEErrato)
{
    const auto brani = braniJson::elencoDaJson(R"([{"id":"1"},{"id":"2","trackNo":4}])");
    ASSERT_EQ(brani.size(), 2);
    EXPECT_EQ(brani[1]->traccia, 4);
    // An empty array is a valid list, not an error.
    EXPECT_TRUE(braniJson::elencoDaJson("[]").isEmpty());

    try {
        // Positions count from zero, so the bad second element is reported as "brano 1". The good
        // elements around it are not returned.
        braniJson::elencoDaJson(R"([{"id":"1"},{"id":"2","trackNo":"4"},{"id":"3"}])");
        FAIL();
    } catch (const ErroreDecodifica &e) {
        EXPECT_TRUE(e.messaggio().contains(u"brano 1")) << e.what();
        EXPECT_TRUE(e.messaggio().contains(u"trackNo")) << e.what();
    }
    EXPECT_THROW(braniJson::elencoDaJson(R"({"id":"1"})"), ErroreDecodifica);
    EXPECT_THROW(braniJson::elencoDaJson(R"([{"id":"1"}, 3])"), ErroreDecodifica);
    // A list that is complete and correct still fails when anything but blanks follows its closing
    // bracket.
    EXPECT_THROW(braniJson::elencoDaJson(R"([{"id":"1"}] ])"), ErroreDecodifica);
    EXPECT_THROW(braniJson::elencoDaJson(R"([{"id":"1"},])"), ErroreDecodifica);
}

} // namespace
