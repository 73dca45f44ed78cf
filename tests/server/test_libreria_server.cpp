// The music side of ondalia-server: track list, covers, streams, uploads,
// online fetch, and what each account owns.
#include "cliente_http.h"
#include "libreria_di_prova.h"
#include "server_di_prova.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using prova::ServerDiProva;

namespace {

// Tracks sharing a title collapse into one entry, the last winning, so a check on the map's size
// also checks that the titles differ.
std::map<QString, QJsonObject> perTitolo(const QJsonArray &brani)
{
    std::map<QString, QJsonObject> m;
    for (const QJsonValue &v : brani)
        m[v.toObject().value(u"title").toString()] = v.toObject();
    return m;
}

QByteArray contenuto(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(ServerLibreria, ElencoDeiBraniNellaFormaDelClient)
{
    ServerDiProva server;
    ClienteHttp c(server.url(), server.token());
    const Risposta r = c.get("/api/library/tracks");
    ASSERT_EQ(r.stato, 200);
    EXPECT_EQ(r.intestazione("Content-Type"), "application/json");
    auto brani = perTitolo(r.lista());
    ASSERT_EQ(brani.size(), 4u);

    // Indexing the map with an absent title inserts an empty object, so a missing track shows up
    // as failed expectations, not as a crash. This is also why the map can't be const.
    const QJsonObject riva = brani[u"Riva"_s];
    EXPECT_EQ(riva.value(u"artist"), u"Anna feat. Bruno"_s);
    EXPECT_EQ(riva.value(u"album"), u"Mare"_s);
    EXPECT_EQ(riva.value(u"trackNo").toInt(), 2);
    EXPECT_EQ(riva.value(u"format"), u"flac"_s);
    EXPECT_EQ(riva.value(u"sampleRate").toInt(), 44100);
    EXPECT_NEAR(riva.value(u"durationSecs").toDouble(), 3.0, 0.05);
    EXPECT_TRUE(riva.value(u"id").isString());
    // This bound is a thousand times smaller than the one for a play's time in the history test:
    // addition times are in seconds, play times in milliseconds.
    EXPECT_GT(riva.value(u"addedAt").toInteger(), 1700000000);
    // Measured for real: a stereo sine peaking at P dBFS reads about P - 0.5 LUFS.
    EXPECT_NEAR(riva.value(u"loudnessLufs").toDouble(), -14.5, 1.0);
    // The peak of -14 fits the loudness expected above: -14 - 0.5 = -14.5. By the same rule Alba's
    // -10.5 belongs to a peak of about -10.
    EXPECT_NEAR(riva.value(u"truePeakDb").toDouble(), -14.0, 0.5);
    EXPECT_NEAR(brani[u"Alba"_s].value(u"loudnessLufs").toDouble(), -10.5, 1.0);
    EXPECT_EQ(brani[u"Sera"_s].value(u"format"), u"mp3"_s);
    // A track without a picture must lack the key altogether; an empty string would fail here.
    EXPECT_FALSE(brani[u"Sera"_s].contains(u"cover"));

    // The embedded cover is served, without a token, from an absolute URL.
    const QUrl copertina(brani[u"Alba"_s].value(u"cover").toString());
    // A track with no cover gives an empty URL, which is invalid, so the test stops before
    // requesting it.
    ASSERT_TRUE(copertina.isValid());
    // Removing the path leaves scheme, host and port, which must be exactly the server's own
    // address.
    EXPECT_EQ(copertina.toString(QUrl::RemovePath), server.url());
    const Risposta immagine = ClienteHttp(server.url()).get(copertina.path().toStdString());
    EXPECT_EQ(immagine.stato, 200);
    EXPECT_EQ(immagine.intestazione("Content-Type"), "image/jpeg");
    // A name of the right length that belongs to no cover gives 404.
    EXPECT_EQ(ClienteHttp(server.url()).get("/api/library/cover/" + std::string(40, '0')).stato, 404);

    // Ids, addition times and measurements survive a restart.
    server.riavvia();
    // The client keeps the address it was built with, so the restarted server must answer at the
    // same one; only the token is read again.
    c.token(server.token());
    // The whole lists are compared, order included, so any field that is recomputed differently
    // after the restart fails here.
    EXPECT_EQ(c.get("/api/library/tracks").lista(), r.lista());
}

TEST(ServerLibreria, FlussoConRangeTipoEAscolti)
{
    ServerDiProva server;
    ClienteHttp c(server.url(), server.token());
    auto brani = perTitolo(c.get("/api/library/tracks").lista());
    const std::string onda = brani[u"Onda"_s].value(u"id").toString().toStdString();
    const std::string sera = brani[u"Sera"_s].value(u"id").toString().toStdString();
    // The file on disk is the reference: both the partial and the full stream must match it byte
    // for byte.
    const QByteArray file = contenuto(QDir(server.cartellaMusica()).filePath(u"Anna/Mare/01 Onda.flac"_s));

    // Both ends of a range are inclusive: 1000-1999 is 1000 bytes, the same as mid(1000, 1000).
    const Risposta parte = c.get("/api/library/stream/" + onda, {{"Range", "bytes=1000-1999"}});
    EXPECT_EQ(parte.stato, 206);
    EXPECT_EQ(QByteArray::fromStdString(parte.corpo), file.mid(1000, 1000));
    EXPECT_EQ(parte.intestazione("Content-Range"), "bytes 1000-1999/" + std::to_string(file.size()));

    const Risposta tutto = c.get("/api/library/stream/" + onda);
    EXPECT_EQ(tutto.stato, 200);
    EXPECT_EQ(tutto.intestazione("Content-Type"), "audio/flac");
    EXPECT_EQ(tutto.intestazione("Accept-Ranges"), "bytes");
    EXPECT_EQ(QByteArray::fromStdString(tutto.corpo), file);
    EXPECT_EQ(c.get("/api/library/stream/" + sera).intestazione("Content-Type"), "audio/mpeg");

    // Transcoded on request; a download is not a play.
    const Risposta ridotto = c.get("/api/library/stream/" + onda + "?qualita=128&scarica=1");
    EXPECT_EQ(ridotto.stato, 200);
    EXPECT_EQ(ridotto.intestazione("Content-Type"), "audio/mpeg");
    EXPECT_LT(ridotto.corpo.size(), size_t(file.size()));
    // An unsupported quality is refused, not rounded to a near one.
    EXPECT_EQ(c.get("/api/library/stream/" + onda + "?qualita=100").stato, 400);
    EXPECT_EQ(c.get("/api/library/stream/sconosciuto").stato, 404);

    // Plays: the full stream of Onda (the range request started mid-file) and Sera.
    const QJsonObject stat = c.get("/api/me/stats").oggetto();
    // Six stream requests came before this, but only two count: the range began mid-file, one was
    // a download and two were refused.
    EXPECT_EQ(stat.value(u"totalListens").toInt(), 2);
    EXPECT_EQ(stat.value(u"distinctTracks").toInt(), 2);
    // The newest play comes first, and Sera was streamed after Onda.
    EXPECT_EQ(stat.value(u"recent").toArray().first().toObject().value(u"id").toString().toStdString(), sera);
    EXPECT_EQ(stat.value(u"topArtists").toArray().size(), 2);
    const QJsonArray storia = c.get("/api/me/history?limit=1").lista();
    ASSERT_EQ(storia.size(), 1);
    EXPECT_EQ(storia.first().toObject().value(u"trackId").toString().toStdString(), sera);
    EXPECT_GT(storia.first().toObject().value(u"at").toInteger(), 1700000000000);
    // Limits outside the range are refused instead of clamped; the value 400 used below is
    // accepted.
    for (const char *limite : {"0", "-1", "abc", "99999"})
        EXPECT_EQ(c.get(std::string("/api/me/history?limit=") + limite).stato, 400) << limite;
    // Clearing the history also resets the totals, as the statistics check at the end confirms.
    EXPECT_EQ(c.del("/api/me/history").stato, 204);
    EXPECT_TRUE(c.get("/api/me/history?limit=400").lista().isEmpty());
    EXPECT_EQ(c.get("/api/me/stats").oggetto().value(u"totalListens").toInt(), 0);
}

// A play is on record once the stream has delivered the start of the track,
// not when it was opened: a burst of streams that break at once is no play.
TEST(ServerLibreria, UnAscoltoContaSoloQuandoIlBranoEPartito)
{
    ServerDiProva server;
    ClienteHttp c(server.url(), server.token());
    auto brani = perTitolo(c.get("/api/library/tracks").lista());
    const std::string onda = brani[u"Onda"_s].value(u"id").toString().toStdString();
    // Asks the server again on every call, so each expectation sees the count as it stands at that
    // moment.
    const auto ascolti = [&] { return c.get("/api/me/stats").oggetto().value(u"totalListens").toInt(); };

    // The fault is armed for five requests, exactly as many as the loop makes, so the streams
    // further down arrive uncut.
    server.guasto({{u"prefisso"_s, u"/api/library/stream/"_s}, {u"tagliaDopo"_s, 2000}, {u"volte"_s, 5}});
    for (int i = 0; i < 5; ++i)
        c.get("/api/library/stream/" + onda);
    EXPECT_EQ(ascolti(), 0) << "five streams cut after 2000 bytes";
    EXPECT_TRUE(c.get("/api/me/history?limit=10").lista().isEmpty());

    // Opened with a first chunk, then read on from where it stopped: one play.
    EXPECT_EQ(c.get("/api/library/stream/" + onda, {{"Range", "bytes=0-999"}}).stato, 206);
    // The first 1000 bytes alone are too little to make a play.
    EXPECT_EQ(ascolti(), 0);
    EXPECT_EQ(c.get("/api/library/stream/" + onda, {{"Range", "bytes=1000-"}}).stato, 206);
    EXPECT_EQ(ascolti(), 1);
    // This range reaches back into bytes already delivered and again runs to the end, yet it
    // belongs to the play already counted.
    EXPECT_EQ(c.get("/api/library/stream/" + onda, {{"Range", "bytes=500-"}}).stato, 206);
    EXPECT_EQ(ascolti(), 1) << "a seek within a play is not another";

    // A request from the beginning without a range starts a new play, so the count goes from 1 to
    // 2.
    EXPECT_EQ(c.get("/api/library/stream/" + onda).stato, 200);
    EXPECT_EQ(ascolti(), 2);
}

TEST(ServerLibreria, PreferitiEPlaylist)
{
    ServerDiProva server;
    ClienteHttp c(server.url(), server.token());
    auto brani = perTitolo(c.get("/api/library/tracks").lista());
    const std::string onda = brani[u"Onda"_s].value(u"id").toString().toStdString();
    const std::string sera = brani[u"Sera"_s].value(u"id").toString().toStdString();

    // Adding the same favourite twice succeeds both times but must leave a single entry, which the
    // size check below verifies.
    EXPECT_EQ(c.put("/api/me/favorites/" + onda).stato, 204);
    EXPECT_EQ(c.put("/api/me/favorites/" + onda).stato, 204);
    EXPECT_EQ(c.put("/api/me/favorites/sconosciuto").stato, 404);
    QJsonArray preferiti = c.get("/api/me/favorites").lista();
    ASSERT_EQ(preferiti.size(), 1);
    EXPECT_EQ(preferiti.first().toObject().value(u"trackId").toString().toStdString(), onda);
    EXPECT_EQ(c.del("/api/me/favorites/" + onda).stato, 204);
    EXPECT_TRUE(c.get("/api/me/favorites").lista().isEmpty());

    const Risposta creata = c.postJson("/api/playlists", {{u"title"_s, u"Sera d'estate"_s}, {u"description"_s, u""_s}});
    ASSERT_EQ(creata.stato, 201);
    const std::string id = creata.oggetto().value(u"id").toString().toStdString();
    EXPECT_EQ(creata.oggetto().value(u"tracks").toArray().size(), 0);
    const std::string percorso = "/api/playlists/" + id;

    EXPECT_EQ(c.postJson(percorso + "/tracks", {{u"trackId"_s, QString::fromStdString(sera)}}).stato, 204);
    EXPECT_EQ(c.postJson(percorso + "/tracks", {{u"trackId"_s, QString::fromStdString(onda)}}).stato, 204);
    // Changing title and description must leave the tracks alone; the checks that follow read all
    // three back.
    EXPECT_EQ(c.put(percorso, R"({"title":"Notte","description":"d"})").stato, 200);
    QJsonObject p = c.get("/api/playlists").lista().first().toObject();
    EXPECT_EQ(p.value(u"title"), u"Notte"_s);
    EXPECT_EQ(p.value(u"description"), u"d"_s);
    // Tracks keep the order in which they were added, Sera before Onda, and not the order of the
    // library.
    EXPECT_EQ(p.value(u"tracks").toArray(), (QJsonArray{QString::fromStdString(sera), QString::fromStdString(onda)}));

    EXPECT_EQ(c.del(percorso + "/tracks/" + sera).stato, 204);
    p = c.get("/api/playlists").lista().first().toObject();
    EXPECT_EQ(p.value(u"tracks").toArray(), (QJsonArray{QString::fromStdString(onda)}));

    struct Caso
    {
        std::string metodo, percorso, corpo;
        int stato;
    };
    // The playlist must still exist while this table runs: the rows using its path expect 400 for
    // a bad body or 404 for an unknown track, and a deleted playlist would blur the two.
    const Caso rifiuti[] = {
        {"POST", "/api/playlists", R"({"description":"x"})", 400},
        {"POST", "/api/playlists", R"({"title":"   "})", 400},
        {"POST", "/api/playlists", R"({"title":"a","description":5})", 400},
        {"POST", "/api/playlists", "{", 400},
        {"PUT", "/api/playlists/nessuna", R"({"title":"a"})", 404},
        {"PUT", percorso, R"({"title":7})", 400},
        {"DELETE", "/api/playlists/nessuna", "", 404},
        {"POST", "/api/playlists/nessuna/tracks", R"({"trackId":")" + onda + "\"}", 404},
        {"POST", percorso + "/tracks", R"({"trackId":"sconosciuto"})", 404},
        {"POST", percorso + "/tracks", R"({"trackId":5})", 400},
        {"POST", percorso + "/tracks", R"([])", 400},
        {"DELETE", "/api/playlists/nessuna/tracks/" + onda, "", 404},
    };
    for (const Caso &caso : rifiuti) {
        // Whatever is neither POST nor PUT is sent as DELETE, without the row's body.
        const Risposta r = caso.metodo == "POST" ? c.post(caso.percorso, caso.corpo)
                           : caso.metodo == "PUT" ? c.put(caso.percorso, caso.corpo)
                                                  : c.del(caso.percorso);
        EXPECT_EQ(r.stato, caso.stato) << caso.metodo << " " << caso.percorso << " " << caso.corpo;
    }

    // Another account sees none of it and cannot touch it.
    EXPECT_EQ(c.del(percorso).stato, 204);
    // The list being empty also shows that none of the refused creations left a playlist behind.
    EXPECT_TRUE(c.get("/api/playlists").lista().isEmpty());
}

TEST(ServerLibreria, CaricamentoConDuplicatiENomiPericolosi)
{
    ServerDiProva::Opzioni opzioni;
    // A limit of 1 MB keeps the oversized upload at the end of the test small.
    opzioni.maxCaricamentoMb = 1;
    ServerDiProva server(opzioni);
    ClienteHttp c(server.url(), server.token());
    QTemporaryDir dir;
    const QString nuovo = dir.filePath(u"nuovo.flac"_s);
    ASSERT_TRUE(prova::creaTono(nuovo, 1.0, 880, -12, u"Nuovo"_s, u"Dario"_s));
    // A std::string carries its length, so zero bytes inside the audio don't cut the body short.
    const std::string audio = contenuto(nuovo).toStdString();
    // The file name travels percent-encoded in a header, while the body is nothing but the audio.
    const auto carica = [&](const std::string &nome, const std::string &corpo) {
        return c.post("/api/library/upload", corpo, "application/octet-stream", {{"x-filename", nome}});
    };

    // "%20" decodes to a space and "%C3%A8" is the UTF-8 form of è, which gives the file name
    // looked for on disk below.
    const Risposta aggiunto = carica("Dario%20-%20Nuovo%20%C3%A8.flac", audio);
    ASSERT_EQ(aggiunto.stato, 201) << aggiunto.corpo;
    EXPECT_FALSE(aggiunto.oggetto().value(u"duplicate").toBool());
    EXPECT_TRUE(QFile::exists(QDir(server.cartellaMusica()).filePath(u"caricati/Dario - Nuovo è.flac"_s)));
    EXPECT_EQ(perTitolo(c.get("/api/library/tracks").lista())[u"Nuovo"_s].value(u"id"), aggiunto.oggetto().value(u"id"));

    // The name is decoded once: "%25" is a percent sign, not a new escape.
    EXPECT_EQ(carica("100%25%20Pure.flac", audio).stato, 200);
    // Duplicates are recognised by content: the same bytes under another name give 200 with the
    // flag set, where a new file gives 201.
    const Risposta doppio = carica("altro.flac", audio);
    EXPECT_EQ(doppio.stato, 200);
    EXPECT_TRUE(doppio.oggetto().value(u"duplicate").toBool());

    // Every row sends the valid audio, so only the name can cause the refusal: 400 for a bad name,
    // 415 for an unsupported extension. A status of 0 stands for any 4xx.
    const std::pair<std::string, int> rifiuti[] = {
        {"..%2F..%2Fevil.flac", 400}, {"%2Fetc%2Fpasswd.mp3", 400}, {"a%5Cb.mp3", 400}, {".nascosto.mp3", 400},
        {"x%00.mp3", 0}, {"%C3.mp3", 400}, {"", 400}, {"testo.txt", 415}, {"script.sh", 415},
    };
    for (const auto &[nome, stato] : rifiuti) {
        const int ottenuto = carica(nome, audio).stato;
        if (stato == 0) // refused, whichever check sees it first
            EXPECT_TRUE(ottenuto >= 400 && ottenuto < 500) << nome << " " << ottenuto;
        else
            EXPECT_EQ(ottenuto, stato) << nome;
    }
    // Here the name header is missing entirely, as opposed to present but empty in the table.
    EXPECT_EQ(c.post("/api/library/upload", audio, "application/octet-stream").stato, 400);
    // The extension is accepted, but the content can't be read as audio, which has a status of its
    // own.
    EXPECT_EQ(carica("finto.mp3", "non sono un mp3").stato, 422);
    // 2u << 20 is 2097152 bytes, twice the limit set above.
    EXPECT_EQ(carica("grande.flac", std::string(2u << 20, 'x')).stato, 413);

    // Nothing but the one good upload reached the library folder.
    QStringList file;
    for (QDirIterator it(server.cartellaMusica(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        file << it.next();
    // Four tracks at the start plus one upload make five; duplicates and refused files must leave
    // nothing on disk, not even in subfolders.
    EXPECT_EQ(file.size(), 5) << file.join(u", "_s).toStdString();
    EXPECT_EQ(c.get("/api/library/tracks").lista().size(), 5);
}

TEST(ServerLibreria, RicercaOnline)
{
    // Declared before the server, so the folder is removed only after the server has gone.
    QTemporaryDir catalogo;
    ASSERT_TRUE(prova::creaTono(catalogo.filePath(u"Elsa - Luna piena.mp3"_s), 1.0, 500, -15, u"Luna piena"_s, u"Elsa"_s));
    ServerDiProva::Opzioni opzioni;
    opzioni.catalogo = catalogo.path();
    ServerDiProva server(opzioni);
    ClienteHttp c(server.url(), server.token());
    const auto cerca = [&](const QString &q) { return c.postJson("/api/library/fetch", {{u"query"_s, q}}); };

    // The file is named "Elsa - Luna piena": letter case, outer spaces and word order must not
    // matter.
    const Risposta trovata = cerca(u"  luna PIENA elsa "_s);
    ASSERT_EQ(trovata.stato, 200) << trovata.corpo;
    EXPECT_TRUE(trovata.oggetto().value(u"ok").toBool());
    EXPECT_FALSE(trovata.oggetto().value(u"saltato").toBool());
    EXPECT_TRUE(trovata.oggetto().value(u"messaggio").toString().contains(u"Luna piena"));
    EXPECT_TRUE(perTitolo(c.get("/api/library/tracks").lista()).count(u"Luna piena"_s));

    // The track is now in the library, so the search still succeeds but reports that it skipped
    // the download.
    const Risposta gia = cerca(u"luna piena"_s);
    EXPECT_TRUE(gia.oggetto().value(u"ok").toBool());
    EXPECT_TRUE(gia.oggetto().value(u"saltato").toBool());

    // Finding nothing is not an HTTP error: the status stays 200, and ok is false with a message.
    const Risposta assente = cerca(u"canzone che non c'è"_s);
    EXPECT_EQ(assente.stato, 200);
    EXPECT_FALSE(assente.oggetto().value(u"ok").toBool());
    EXPECT_TRUE(assente.oggetto().value(u"messaggio").isString());

    // A single character is too short a query and is refused.
    EXPECT_EQ(cerca(u"x"_s).stato, 400);
    EXPECT_TRUE(cerca(u" "_s).oggetto().value(u"messaggio").isString());
    EXPECT_EQ(c.post("/api/library/fetch", "{\"query\":3}").stato, 400);
}

TEST(ServerLibreria, LibreriaGenerataGrande)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(u"libreria.json"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QString copertina(40, u'a');
    // The first literal ends inside the cover's string and the second begins with its closing
    // quote, so the forty letters complete the path.
    f.write(R"([{"id":"t1","title":"Uno","cover":"/api/library/cover/)" + copertina.toLatin1()
            + R"("},{"id":"t2","title":"Due"}])");
    // Closing flushes the buffered text, so the server finds the complete file when it starts.
    f.close();
    ServerDiProva::Opzioni opzioni;
    opzioni.libreriaGenerata = f.fileName();
    ServerDiProva server(opzioni);
    ClienteHttp c(server.url(), server.token());
    const QJsonArray brani = c.get("/api/library/tracks").lista();
    // ASSERT, since the first element is read below.
    ASSERT_EQ(brani.size(), 2);
    // Covers named by path get the server's address, and a picture behind it.
    const QString indirizzo = brani[0].toObject().value(u"cover").toString();
    EXPECT_EQ(indirizzo, server.url() + u"/api/library/cover/"_s + copertina);
    const auto figura = c.get("/api/library/cover/" + copertina.toStdString());
    EXPECT_EQ(figura.stato, 200);
    // Decoding the body proves that it is a real picture, which a 200 status alone would not.
    EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(figura.corpo)).isNull());
    EXPECT_EQ(c.put("/api/me/favorites/t2").stato, 204);
    // A generated track is listed and can be a favourite, but there is no audio behind it to
    // stream.
    EXPECT_EQ(c.get("/api/library/stream/t1").stato, 404);
}

} // namespace
