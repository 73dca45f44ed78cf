// Faults switched on and off while the server runs.
#include "cliente_http.h"
#include "server_di_prova.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::ServerDiProva;

namespace {

TEST(ServerGuasti, StatoRitardoTaglioTrattenutaChiusura)
{
    ServerDiProva server;
    ClienteHttp c(server.url(), server.token());
    const std::string id = c.get("/api/library/tracks").lista().first().toObject().value(u"id").toString().toStdString();
    // The full length, measured before any fault is set, is what the cut stream is compared with
    // below.
    const size_t intero = c.get("/api/library/stream/" + id).corpo.size();

    server.guasto({{u"prefisso"_s, u"/api/me/stats"_s}, {u"stato"_s, 503}, {u"volte"_s, 1}});
    EXPECT_EQ(c.get("/api/me/stats").stato, 503);
    EXPECT_EQ(c.get("/api/me/stats").stato, 200) << "a one-shot fault hits once";

    // Without "volte" the fault stays until togliGuasti(), hence the two identical requests.
    server.guasto({{u"prefisso"_s, u"/api/playlists"_s}, {u"stato"_s, 500}});
    EXPECT_EQ(c.get("/api/playlists").stato, 500);
    EXPECT_EQ(c.get("/api/playlists").stato, 500);
    EXPECT_EQ(c.get("/api/me/favorites").stato, 200) << "other paths are untouched";
    server.togliGuasti();
    EXPECT_EQ(c.get("/api/playlists").stato, 200);

    server.guasto({{u"prefisso"_s, u"/api/me/favorites"_s}, {u"ritardoMs"_s, 300}, {u"volte"_s, 1}});
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(c.get("/api/me/favorites").stato, 200);
    // Only the lower bound is checked, because a busy machine may add to the 300 ms but cannot
    // shorten them.
    EXPECT_GE(t.elapsed(), 300);

    server.guasto({{u"prefisso"_s, u"/api/library/stream/"_s}, {u"tagliaDopo"_s, 5000}, {u"volte"_s, 1}});
    const Risposta tagliato = c.get("/api/library/stream/" + id);
    // A cut answer can reach the client in two ways: as a failed exchange, with status 0, or as a
    // body shorter than the whole. Either one passes.
    EXPECT_TRUE(tagliato.stato == 0 || tagliato.corpo.size() < intero);

    server.guasto({{u"prefisso"_s, u"/api/me/history"_s}, {u"chiudi"_s, true}, {u"volte"_s, 1}});
    EXPECT_EQ(c.get("/api/me/history").stato, 0);

    server.guasto({{u"prefisso"_s, u"/api/me/stats"_s}, {u"trattieni"_s, true}});
    // A second client takes the 300 ms limit, so that c keeps its own 20 seconds for the request
    // after the release.
    ClienteHttp impaziente(server.url(), server.token());
    impaziente.client().set_read_timeout(std::chrono::milliseconds(300));
    EXPECT_EQ(impaziente.get("/api/me/stats").stato, 0) << "held past the client's time limit";
    server.togliGuasti();
    EXPECT_EQ(c.get("/api/me/stats").stato, 200);
}

TEST(ServerGuasti, FermoERiavvioSullaStessaPorta)
{
    ServerDiProva server;
    // Token and address are kept from before the stop: the restart must bring back the same port
    // and still accept the old token.
    const QString token = server.token();
    const QString url = server.url();
    server.ferma();
    // A fresh client for each request, so no connection left from before the stop plays a part.
    EXPECT_EQ(ClienteHttp(url, token).get("/api/me/stats").stato, 0);
    server.riavvia();
    EXPECT_EQ(server.url(), url);
    EXPECT_EQ(ClienteHttp(url, token).get("/api/me/stats").stato, 200) << "sessions survive a restart";
}

} // namespace
