// Lyrics from ondalia-server's lyrics routes: the files and memory that keep
// the answers, the search fallback, and answers that must not be trusted.
#include "api/trasporto_http.h"
#include "sample/formati.h"
#include "testi/cache_testi.h"
#include "testi/testi.h"
#include "testi/testo_in_vista.h"

#include "attese.h"
#include "libreria_con_testi.h"
#include "server_di_prova.h"
#include "testi_leggibili.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <httplib.h>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::ServerDiProva;

namespace {

using namespace std::chrono_literals;

// The id picks the cache file, while title, artist and duration are what the service is asked
// with, so the two can be varied independently.
BranoRef brano(const QString &id, const QString &titolo, const QString &artista, int durata)
{
    auto b = std::make_shared<Brano>();
    b->id = id;
    b->titolo = titolo;
    b->artista = artista;
    b->durataSecondi = durata;
    return b;
}

// A test can ask for the same song under another id and so miss what is already cached.
BranoRef riva(const QString &id = u"riva"_s) { return brano(id, u"Riva"_s, u"Anna feat. Bruno"_s, 3); }
BranoRef sera() { return brano(u"sera"_s, u"Sera"_s, u"Bruno"_s, 2); }
// The test library has no lyrics for this one: it stands for "nothing found".
BranoRef alba() { return brano(u"alba"_s, u"Alba"_s, u"Carla"_s, 2); }

// Turns each timed line into one string, so 0.5 and "Riva" give "0.5 Riva". No lyrics and plain
// lyrics alone both give an empty list, so callers check those apart.
QStringList testiDi(const std::optional<Testo> &t)
{
    QStringList r;
    if (t)
        for (const RigaTesto &riga : t->righe)
            r << u"%1 %2"_s.arg(riga.tempo).arg(riga.testo);
    return r;
}

// A server, a data directory and a clock shared by every Testi made from it. The clock function
// captures this, so the bench has to outlive those objects and stay where it is.
struct Banco
{
    ServerDiProva server{[] {
        ServerDiProva::Opzioni o;
        o.musica = prova::libreriaConTesti();
        return o;
    }()};
    QTemporaryDir dati;
    QNetworkAccessManager http;
    // Milliseconds, moved by hand. The clock function reads it at each call, so a change also
    // reaches a Testi that already exists.
    qint64 adesso = 1'700'000'000'000;

    // Each call gives an object with empty memory over the same directory, as after a restart of
    // the program: what it knows without the server can only come from disk.
    std::unique_ptr<Testi> nuovi()
    {
        return std::make_unique<Testi>(dati.path(), server.url(), http, [this] { return adesso; });
    }
    // Looks at the disk without going through Testi. A missing file and one that does not decode
    // both give nullopt.
    std::optional<cacheTesti::Voce> file(const QString &id) const
    {
        QFile f(cacheTesti::file(QDir(dati.path()).filePath(u"testi"_s), id));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return cacheTesti::decodifica(f.readAll());
    }
};

TEST(Testi, DalServizioSuDiscoEPoiSenzaServer)
{
    Banco b;
    auto testi = b.nuovi();

    // The slash, the colon and the space cannot stay in the file name: each becomes an underscore
    // in the path checked below.
    const BranoRef r = riva(u"id/con:caratteri strani"_s);
    const auto primo = aspetta(testi->di(r));
    const QStringList attese{u"0.5 Riva"_s, u"1 onda"_s, u"2 \uFFFD("_s, u"2.5 onda"_s};
    EXPECT_EQ(testiDi(primo), attese);
    ASSERT_TRUE(QFile::exists(QDir(b.dati.path()).filePath(u"testi/id_con_caratteri_strani.json"_s)));
    const auto voce = b.file(r->id);
    ASSERT_TRUE(voce);
    EXPECT_EQ(voce->quando, b.adesso);
    EXPECT_EQ(voce->risposta.synced, QString::fromUtf8(prova::lrcRiva)) << "kept as the service gave it";

    const auto semplice = aspetta(testi->di(sera()));
    ASSERT_TRUE(semplice);
    EXPECT_TRUE(semplice->righe.isEmpty());
    EXPECT_EQ(semplice->plain, QString::fromUtf8(prova::testoSera));

    // Unescaped, the & or the # would cut the title short in the query and the + could be read as
    // a space, so the song is found only if all three are encoded.
    const auto escape = aspetta(testi->di(brano(u"si"_s, u"Sì & no + 1 #2"_s, u"Dario"_s, 2)));
    EXPECT_EQ(testiDi(escape), QStringList{u"1 sì"_s}) << "the title reached the server whole";

    EXPECT_FALSE(aspetta(testi->di(alba())));
    ASSERT_TRUE(b.file(u"alba"_s));
    EXPECT_TRUE(b.file(u"alba"_s)->risposta.vuota()) << "nothing found is written down too";

    // With the server gone: the same object from memory, a new one from disk.
    b.server.ferma();
    EXPECT_EQ(aspetta(testi->di(r)), primo);
    // testi answered from its memory. This new object has none and must decode the file.
    auto dopo = b.nuovi();
    EXPECT_EQ(aspetta(dopo->di(r)), primo);
    EXPECT_EQ(aspetta(dopo->di(sera())), semplice);
    EXPECT_FALSE(aspetta(dopo->di(alba())));
}

TEST(Testi, RicercaQuandoLaRichiestaEsattaNonTrova)
{
    Banco b;
    auto testi = b.nuovi();
    // The server's exact match allows 2 s (Riva lasts 3 s), the search 4 s.
    const std::tuple<BranoRef, bool> casi[] = {
        {brano(u"a"_s, u"Riva"_s, u"Anna"_s, 6), true},
        {brano(u"b"_s, u"Riva"_s, u"Anna"_s, 8), false},
        {brano(u"c"_s, u"Riva (feat. Zed) - Remastered 2011"_s, u"Anna"_s, 3), true},
        {brano(u"d"_s, u"Riva [con Zed]"_s, u"Bruno & Anna"_s, 3), true}, // Bruno is in Riva's credit
        {brano(u"e"_s, u"Riva"_s, u"Carla"_s, 3), false},
    };
    // A track of 6 s is 3 s away from Riva, past the exact match's 2 but within the search's 4;
    // one of 8 s is 5 away, too far for both. Each case has its own id, so none is answered from
    // another's file.
    for (const auto &[br, trovato] : casi) {
        const auto t = aspetta(testi->di(br));
        EXPECT_EQ(t.has_value(), trovato) << br->titolo.toStdString() << " " << br->durataSecondi;
        EXPECT_TRUE(b.file(br->id)) << "either way, an answer to remember";
    }
}

TEST(Testi, NienteTrovatoNonSiChiedePerTrentaGiorni)
{
    Banco b;
    // Writes the empty answer with the time that the days below are counted from.
    EXPECT_FALSE(aspetta(b.nuovi()->di(alba())));

    // From now on the service would have lyrics: asking again would show them.
    b.server.guasto({{u"prefisso"_s, u"/api/get"_s}, {u"stato"_s, 200}, {u"corpo"_s, uR"({"plainLyrics":"ora sì"})"_s}});
    const qint64 prima = b.adesso;
    // Counts from the first request, not from the previous call, so the days do not add up. The
    // new Testi each time leaves the decision to the age of the file alone.
    const auto dopoGiorni = [&](qint64 giorni) {
        b.adesso = prima + giorni * cacheTesti::giornoMs;
        return aspetta(b.nuovi()->di(alba()));
    };
    EXPECT_FALSE(dopoGiorni(1));
    EXPECT_FALSE(dopoGiorni(29));
    b.adesso = prima + 30 * cacheTesti::giornoMs - 1;
    EXPECT_FALSE(aspetta(b.nuovi()->di(alba()))) << "29 whole days and a bit";
    const auto nuovo = dopoGiorni(30);
    ASSERT_TRUE(nuovo);
    EXPECT_EQ(nuovo->plain, u"ora sì"_s);
    // The new answer replaced the file and carries the new time.
    EXPECT_EQ(b.file(u"alba"_s)->quando, b.adesso);

    // In memory "nothing found" lasts as long as the process.
    auto testi = b.nuovi();
    // Without the scripted answer the server finds nothing for this song, and testi keeps that in
    // memory.
    b.server.togliGuasti();
    EXPECT_FALSE(aspetta(testi->di(brano(u"z"_s, u"Zeta"_s, u"Nessuno"_s, 2))));
    b.server.guasto({{u"prefisso"_s, u"/api/get"_s}, {u"stato"_s, 200}, {u"corpo"_s, uR"({"plainLyrics":"ora sì"})"_s}});
    b.adesso += 365 * cacheTesti::giornoMs;
    EXPECT_FALSE(aspetta(testi->di(brano(u"z"_s, u"Zeta"_s, u"Nessuno"_s, 2))));
    // Lyrics found never expire on disk.
    b.server.ferma();
    // This file now holds lyrics and is 365 days old, well past the 30 that end an empty answer.
    EXPECT_TRUE(aspetta(b.nuovi()->di(alba())));
}

TEST(Testi, UnGuastoNonVieneRicordato)
{
    Banco b;
    b.server.ferma();
    auto testi = b.nuovi();
    // No connection looks the same to the caller as "nothing found"; the difference is that no
    // file is written and nothing stays in memory.
    EXPECT_FALSE(aspetta(testi->di(riva())));
    EXPECT_FALSE(b.file(u"riva"_s));
    b.server.riavvia();
    EXPECT_TRUE(aspetta(testi->di(riva()))) << "asked again, not taken from memory";

    // A file that is not ours to read is replaced by a fresh answer.
    const QString rotto = cacheTesti::file(QDir(b.dati.path()).filePath(u"testi"_s), u"sera"_s);
    QFile f(rotto);
    // Opening creates the file but not its directory, which is there because Riva's answer was
    // stored just above.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"quando\":");
    f.close();
    EXPECT_TRUE(aspetta(b.nuovi()->di(sera())));
    EXPECT_TRUE(b.file(u"sera"_s));
}

// Scripted answers of the service, in the order they are asked.
TEST(Testi, RisposteDelServizio)
{
    // testo gives lyrics and a file, nienteTrovato no lyrics but still a file, fallimento neither,
    // so that the next request asks again.
    enum Esito { testo, nienteTrovato, fallimento };
    struct Caso
    {
        const char *nome;
        int statoGet;
        QString corpoGet;
        int statoRicerca; // 0: the server's own search
        QString corpoRicerca;
        Esito esito;
    };
    // The last status decides: after a failed exact request, a 404 from the search means nothing
    // found, while 503 and 429 are failures. An exact answer that is not JSON stops there: the
    // server's own search would find Riva, as the first case shows, yet the result is a failure.
    const Caso casi[] = {
        {"instrumental: the search is asked", 200, uR"({"instrumental":true,"syncedLyrics":"[00:01]x"})"_s, 0, {}, testo},
        {"wrong types, then an empty search", 200, uR"({"syncedLyrics":7,"plainLyrics":{"a":1},"duration":"x"})"_s,
         200, u"[]"_s, nienteTrovato},
        {"a search refused", 500, u"{}"_s, 404, u"{}"_s, nienteTrovato},
        {"a service too busy to answer", 404, u"{}"_s, 503, u"{}"_s, fallimento},
        {"a service rate-limiting", 404, u"{}"_s, 429, u"{}"_s, fallimento},
        {"a search that is not a list", 404, u"{}"_s, 200, uR"({"syncedLyrics":"[00:01]x"})"_s, nienteTrovato},
        {"a search of wrong elements", 404, u"{}"_s, 200, uR"([1,"a",null,{"syncedLyrics":false}])"_s, nienteTrovato},
        {"plain first, synced second", 404, u"{}"_s, 200,
         uR"([{"plainLyrics":"p","duration":3},{"syncedLyrics":"[00:01]s","duration":3}])"_s, testo},
        {"an exact answer that is not JSON", 200, u"<html>"_s, 0, {}, fallimento},
        {"a search that is not JSON", 404, u"{}"_s, 200, u"[{"_s, fallimento},
    };
    Banco b;
    int n = 0;
    for (const Caso &c : casi) {
        // A scripted answer that was never asked for would otherwise wait for the next case.
        b.server.togliGuasti();
        b.server.guasto({{u"prefisso"_s, u"/api/get"_s}, {u"stato"_s, c.statoGet}, {u"corpo"_s, c.corpoGet}, {u"volte"_s, 1}});
        if (c.statoRicerca)
            b.server.guasto({{u"prefisso"_s, u"/api/search"_s}, {u"stato"_s, c.statoRicerca},
                             {u"corpo"_s, c.corpoRicerca}, {u"volte"_s, 1}});
        // A fresh id for each case, caso1, caso2 and so on, keeps the files of earlier cases out
        // of the way.
        const BranoRef br = riva(u"caso%1"_s.arg(++n));
        const auto t = aspetta(b.nuovi()->di(br));
        EXPECT_EQ(t.has_value(), c.esito == testo) << c.nome;
        EXPECT_EQ(b.file(br->id).has_value(), c.esito != fallimento) << c.nome;
    }
    // Bytes that are not UTF-8 in an exact answer: not trusted either.
    b.server.guasto({{u"prefisso"_s, u"/api/get"_s}, {u"stato"_s, 200},
                     {u"corpoBase64"_s, QString::fromLatin1(QByteArray("{\"plainLyrics\":\"\xff\"}").toBase64())}, {u"volte"_s, 1}});
    // Here too the server's own search could have found Riva, but a failed exact answer does not
    // lead to it.
    EXPECT_FALSE(aspetta(b.nuovi()->di(riva(u"utf8"_s))));
    EXPECT_FALSE(b.file(u"utf8"_s));
}

TEST(Testi, RispostaEnormeNonVieneTenuta)
{
    Banco b;
    // 5 << 20 is 5,242,880 letters, more than the client accepts. The answer is given once, so the
    // second request below reaches the real lyrics.
    b.server.guasto({{u"prefisso"_s, u"/api/get"_s}, {u"stato"_s, 200},
                     {u"corpo"_s, uR"({"plainLyrics":")"_s + QString(5 << 20, u'a') + uR"("})"_s}, {u"volte"_s, 1}});
    auto testi = b.nuovi();
    EXPECT_FALSE(aspetta(testi->di(riva())));
    EXPECT_FALSE(b.file(u"riva"_s)) << "a failure: asked again next time";
    EXPECT_TRUE(aspetta(testi->di(riva())));
}

// A service that never stops talking.
class ServizioInfinito
{
public:
    // The port is bound before the thread starts, so porta is already valid when the constructor
    // returns.
    ServizioInfinito()
    {
        _http.Get("/api/get", [](const httplib::Request &, httplib::Response &res) {
            // A chunked answer announces no length, so the client can only notice the size while
            // reading. The provider is called again and again, since it never reports the end; a
            // failed write, as when the client has gone, stops it.
            res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink &sink) {
                static const std::string pezzo(64 << 10, ' ');
                return sink.write(pezzo.data(), pezzo.size());
            });
        });
        porta = _http.bind_to_any_port("127.0.0.1");
        _filo = std::thread([this] { _http.listen_after_bind(); });
    }
    ~ServizioInfinito()
    {
        // The order matters: stop() makes the listening call return, and join() would wait forever
        // without it. A thread still joinable when destroyed would end the program.
        _http.stop();
        _filo.join();
    }
    int porta = 0;

private:
    httplib::Server _http;
    std::thread _filo;
};

TEST(Testi, RispostaInfinitaVieneInterrotta)
{
    // Declared first and so destroyed last, after the client objects that talk to it.
    ServizioInfinito servizio;
    QTemporaryDir dati;
    QNetworkAccessManager http;
    Testi testi(dati.path(), u"http://127.0.0.1:%1"_s.arg(servizio.porta), http);
    // Well before the 12-second limit: the size cap ends it.
    EXPECT_FALSE(aspetta(testi.di(riva()), 8s));
    // The directory appears only with the first stored answer, so its absence shows that nothing
    // was written.
    EXPECT_FALSE(QDir(testi.cartella()).exists());
}

TEST(TestoInVista, UnaRispostaInRitardoNonCopreIlBranoNuovo)
{
    Banco b;
    auto testi = b.nuovi();
    qint64 orologio = 0;
    TestoInVista vista(*testi, [&] { return orologio; });

    // Only the first request is held back for 400 ms, and that is Riva's, so Sera's answer
    // overtakes it.
    b.server.guasto({{u"prefisso"_s, u"/api/get"_s}, {u"ritardoMs"_s, 400}, {u"volte"_s, 1}});
    vista.mostra(riva());
    EXPECT_TRUE(vista.caricamento());
    // Called while Riva is still loading: from here on the view belongs to Sera.
    vista.mostra(sera());
    ASSERT_TRUE(aspettaFinche([&] { return !vista.caricamento(); }));
    EXPECT_EQ(vista.semplice(), QString::fromUtf8(prova::testoSera));
    // Riva's answer arrives later and lands in the cache, not in the view.
    ASSERT_TRUE(aspettaFinche([&] { return b.file(u"riva"_s).has_value(); }));
    // Riva's file exists by now, so its answer has really come in. Riva has timed lines and Sera
    // only plain text: a single line here would be Riva's.
    EXPECT_TRUE(vista.righe().isEmpty());
    EXPECT_EQ(vista.semplice(), QString::fromUtf8(prova::testoSera));
}

} // namespace
