// ondalia-server against clients that do not play fair: oversized or
// trickled heads, bodies past their cap, ranges that amplify or miss the
// end, password guessing and crowds of held heartbeats. Every probe is
// bounded and stays on loopback.
#include "cliente_http.h"
#include "dispositivo_remoto.h"
#include "presa_grezza.h"
#include "server_di_prova.h"

#include "attese.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using prova::ServerDiProva;

namespace {

int porta(const ServerDiProva &s)
{
    return QUrl(s.url()).port();
}

std::string aPezzi(const std::string &dati, size_t pezzo)
{
    std::string r;
    char riga[32];
    for (size_t i = 0; i < dati.size(); i += pezzo) {
        const size_t n = std::min(pezzo, dati.size() - i);
        std::snprintf(riga, sizeof riga, "%zx\r\n", n);
        r += riga + dati.substr(i, n) + "\r\n";
    }
    return r + "0\r\n\r\n";
}

TEST(ServerOstile, TestateECorpiOltreIlLimite)
{
    ServerDiProva::Opzioni o;
    o.maxCaricamentoMb = 1;
    ServerDiProva server(o);
    const int p = porta(server);
    const std::string token = server.token().toStdString();

    { // 40 KB of header lines: refused, never buffered
        std::string testata = "GET /api/auth/verify HTTP/1.1\r\nHost: x\r\n";
        for (int i = 0; i < 80; ++i)
            testata += "X-Riempi-" + std::to_string(i) + ": " + std::string(500, 'a') + "\r\n";
        PresaGrezza c(p);
        c.invia(testata + "\r\n");
        EXPECT_EQ(PresaGrezza::stato(c.ricevi(5s)), 431);
    }
    { // a body announced to a handler that needs no sign-in: refused before it comes
        PresaGrezza c(p);
        c.invia("POST /api/auth/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                "Content-Length: 10000000\r\n\r\n");
        EXPECT_EQ(PresaGrezza::stato(c.ricevi(3s)), 413) << "answered without waiting for the body";
    }
    { // a chunked upload past the cap
        PresaGrezza c(p);
        c.invia("POST /api/library/upload HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token
                + "\r\nx-filename: grande.mp3\r\nContent-Type: application/octet-stream\r\n"
                  "Transfer-Encoding: chunked\r\n\r\n");
        c.invia(aPezzi(std::string(1536u << 10, 'x'), 64u << 10));
        EXPECT_EQ(PresaGrezza::stato(c.ricevi(5s)), 413);
    }
    { // a chunked body where only small bodies are expected
        PresaGrezza c(p);
        c.invia("POST /api/auth/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                "Transfer-Encoding: chunked\r\n\r\n"
                + aPezzi(R"({"identifier":"mia","password":"x"})", 8));
        EXPECT_EQ(PresaGrezza::stato(c.ricevi(5s)), 411);
    }
    EXPECT_EQ(ClienteHttp(server.url(), server.token()).get("/api/auth/verify").stato, 200);
}

TEST(ServerOstile, TestateLenteChiuseSenzaFermareGliAltri)
{
    ServerDiProva::Opzioni o;
    o.tempoRichiesta = 0.3;
    o.fili = 4;
    ServerDiProva server(o);
    const int p = porta(server);

    // More trickling clients than workers, each sending a header line every
    // 50 ms: a read time-out that restarts with every byte never ends them.
    std::vector<std::unique_ptr<PresaGrezza>> lente;
    for (int i = 0; i < 12; ++i) {
        lente.push_back(std::make_unique<PresaGrezza>(p));
        lente.back()->invia("GET /api/library/tracks HTTP/1.1\r\nHost: x\r\n");
    }
    std::atomic<int> chiuse = 0;
    std::thread gocciolio([&] {
        const auto fine = std::chrono::steady_clock::now() + 3s;
        std::vector<bool> finita(lente.size());
        while (chiuse < int(lente.size()) && std::chrono::steady_clock::now() < fine) {
            for (size_t i = 0; i < lente.size(); ++i)
                if (!finita[i] && (lente[i]->chiusaDalServer() || !lente[i]->invia("X-Goccia: 1\r\n"))) {
                    finita[i] = true;
                    ++chiuse;
                }
            std::this_thread::sleep_for(50ms);
        }
    });
    ClienteHttp c(server.url(), server.token());
    c.client().set_read_timeout(2s);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(c.get("/api/library/tracks").stato, 200) << "request " << i << " waited for the slow ones";
    gocciolio.join();
    EXPECT_EQ(chiuse, int(lente.size())) << "each slow head is cut once its time is up";
}

TEST(ServerOstile, IntervalliComeVuoleLoStandard)
{
    ServerDiProva server;
    ClienteHttp c(server.url(), server.token());
    QJsonObject brano;
    for (const QJsonValue v : c.get("/api/library/tracks").lista())
        if (v.toObject().contains(u"cover"))
            brano = v.toObject();
    const std::string copertina = QUrl(brano.value(u"cover").toString()).path().toStdString();
    const std::string flusso = "/api/library/stream/" + brano.value(u"id").toString().toStdString();
    ASSERT_TRUE(copertina.starts_with("/api/library/cover/"));

    for (const std::string &percorso : {copertina, flusso}) {
        SCOPED_TRACE(percorso);
        const std::string intero = c.get(percorso).corpo;
        const size_t n = intero.size();
        ASSERT_GT(n, 20u);
        const std::string N = std::to_string(n);
        struct Caso
        {
            std::string range;
            int stato;
            std::string contentRange;
            std::string corpo;
        };
        const Caso casi[] = {
            {"bytes=2-5", 206, "bytes 2-5/" + N, intero.substr(2, 4)},
            {"bytes=0-" + std::to_string(n + 1000), 206, "bytes 0-" + std::to_string(n - 1) + "/" + N, intero},
            {"bytes=-10", 206, "bytes " + std::to_string(n - 10) + "-" + std::to_string(n - 1) + "/" + N,
             intero.substr(n - 10)},
            {"bytes=-" + std::to_string(n + 5), 206, "bytes 0-" + std::to_string(n - 1) + "/" + N, intero},
            {"bytes=" + N + "-", 416, "bytes */" + N, ""},
            {"bytes=" + std::to_string(n + 10) + "-" + std::to_string(n + 20), 416, "bytes */" + N, ""},
            {"bytes=-0", 416, "bytes */" + N, ""},
            {"bytes=0-1,2-3,1-2", 206, "bytes 0-3/" + N, intero.substr(0, 4)}, // coalesced
            {"bytes=0-1,6-9", 200, "", intero},                               // never a multipart answer
            {"bytes=" + N + "-,4-5", 206, "bytes 4-5/" + N, intero.substr(4, 2)},
        };
        for (const Caso &k : casi) {
            const Risposta r = c.get(percorso, {{"Range", k.range}});
            EXPECT_EQ(r.stato, k.stato) << k.range;
            EXPECT_EQ(r.intestazione("Content-Range"), k.contentRange) << k.range;
            EXPECT_EQ(r.corpo, k.corpo) << k.range;
        }

        // 2000 overlapping ranges in a few KB of request: one copy at most.
        std::string molti = "bytes=0-";
        for (int i = 0; i < 1999; ++i)
            molti += i % 2 ? ",0-" : ",1-";
        const Risposta r = c.get(percorso, {{"Range", molti}});
        EXPECT_LE(r.corpo.size(), n);
        EXPECT_TRUE(r.stato == 200 || r.stato == 206) << r.stato;
    }
}

TEST(ServerOstile, TentativiSbagliatiBloccanoChiIndovinaNonIlTitolare)
{
    ServerDiProva server;
    const int p = porta(server);
    const QString giusta = ServerDiProva::password();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(statoAccesso(p, "127.0.0.1", u"mia"_s, u"sbagliata"_s), 401) << i;
    EXPECT_EQ(statoAccesso(p, "127.0.0.1", u"mia"_s, u"sbagliata"_s), 429);
    EXPECT_EQ(statoAccesso(p, "127.0.0.1", u"MIA@prova.local"_s, u"sbagliata"_s), 429)
        << "the e-mail names the same account";
    EXPECT_EQ(statoAccesso(p, "127.0.0.1", u"mia"_s, giusta), 429) << "the guessing address stays locked";
    EXPECT_EQ(statoAccesso(p, "127.0.0.2", u"mia"_s, giusta), 200) << "the owner elsewhere is not locked out";
    EXPECT_EQ(statoAccesso(p, "127.0.0.1", u"altra"_s, giusta), 200) << "other accounts are not locked";
}

TEST(ServerOstile, UnAccessoScade)
{
    ServerDiProva::Opzioni o;
    o.durataToken = 0.5;
    ServerDiProva server(o);
    ClienteHttp c(server.url(), server.token());
    EXPECT_EQ(c.get("/api/auth/verify").stato, 200);
    EXPECT_TRUE(prova::aspettaFinche([&] { return c.get("/api/auth/verify").stato == 401; }, 5s));
    EXPECT_EQ(c.get("/api/library/tracks").stato, 401);
}

TEST(ServerOstile, NoveAtteseDiDueAccountNonOccupanoIFili)
{
    ServerDiProva::Opzioni o;
    o.fili = 3;
    o.attesaRemota = 30;
    ServerDiProva server(o);
    std::vector<std::unique_ptr<remoto::Dispositivo>> dispositivi;
    for (int i = 0; i < 9; ++i) {
        const QString chi = i < 6 ? ServerDiProva::utente() : ServerDiProva::utenteAltro();
        dispositivi.push_back(std::make_unique<remoto::Dispositivo>(server.url(), server.token(chi),
                                                                    "dev_" + std::to_string(i)));
        ASSERT_EQ(dispositivi.back()->battito().stato, 200);
    }
    std::vector<std::future<Risposta>> attese;
    for (const auto &d : dispositivi)
        attese.push_back(d->inAttesa());
    std::this_thread::sleep_for(200ms); // let every hold begin

    ClienteHttp c(server.url(), server.token());
    c.client().set_read_timeout(3s);
    EXPECT_EQ(c.get("/api/library/tracks").stato, 200) << "nine holds leave the workers free";
    for (size_t i = 0; i < dispositivi.size(); ++i) {
        const auto &d = *dispositivi[(i * 4) % dispositivi.size()]; // the two accounts interleaved
        EXPECT_EQ(d.comanda(d.id(), u"pause"_s).stato, 200) << d.id();
    }
    for (size_t i = 0; i < attese.size(); ++i) {
        ASSERT_TRUE(remoto::pronta(attese[i], 3s)) << dispositivi[i]->id();
        const Risposta r = attese[i].get();
        EXPECT_EQ(r.stato, 200) << dispositivi[i]->id();
        EXPECT_EQ(remoto::comandi(r).size(), 1) << dispositivi[i]->id();
    }
}

} // namespace
