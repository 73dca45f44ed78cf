// The remote-control side of ondalia-server: presence, the long-polled
// heartbeat, commands, the output choice and what each account can see.
#include "dispositivo_remoto.h"
#include "server_di_prova.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace remoto;
using prova::ServerDiProva;

namespace {

// With a hold of 30 seconds, an answer within the 10 the tests allow must come from an event and
// not from the hold running out.
ServerDiProva::Opzioni attesaLunga()
{
    ServerDiProva::Opzioni o;
    o.attesaRemota = 30;
    return o;
}

TEST(ServerRemoto, DispositiviDellAccountSiVedonoInLinea)
{
    ServerDiProva server;
    const Dispositivo a(server.url(), server.token(), "dev_a"), b(server.url(), server.token(), "dev_b");
    ASSERT_EQ(a.battito(stato({u"t1"_s})).stato, 200);
    ASSERT_EQ(b.battito().stato, 200);
    EXPECT_EQ(a.battito(QJsonValue::Null).stato, 200) << "null keeps the stored state";

    const QJsonArray elenco = b.elenco();
    ASSERT_EQ(elenco.size(), 2);
    const QJsonObject primo = elenco[0].toObject(), secondo = elenco[1].toObject();
    EXPECT_EQ(primo.value(u"id"), u"dev_a"_s) << "in order of first announcement";
    EXPECT_EQ(primo.value(u"name"), u"Nome dev_a"_s);
    EXPECT_EQ(primo.value(u"platform"), u"linux"_s);
    EXPECT_EQ(primo.value(u"online"), true);
    EXPECT_EQ(primo.value(u"isOutput"), false);
    EXPECT_EQ(primo.value(u"state"), stato({u"t1"_s}));
    EXPECT_EQ(secondo.value(u"online"), true);
    // Only null was ever reported for dev_b, so the list leaves the state out instead of showing
    // null.
    EXPECT_FALSE(secondo.contains(u"state"));

    // Names: defaults for what is missing or mistyped, long ones cut without
    // splitting a character.
    ClienteHttp c(server.url(), server.token());
    // The note is a surrogate pair, so it fills UTF-16 units 100 and 101. A cut after 100 units
    // would leave half of it behind; the whole character goes instead, leaving the 99 letters.
    const QString lungo = QString(99, u'n') + u"🎵"_s + u"coda"_s;
    // Posted by hand because battito() sends its own well-formed name and platform. The heartbeat
    // replaces what was stored, and the wrong types further down fall back to defaults instead of
    // being refused.
    c.postJson("/api/remote/heartbeat", {{u"deviceId"_s, u"dev_b"_s}, {u"name"_s, lungo}});
    EXPECT_EQ(a.nellElenco("dev_b").value(u"name"), QString(99, u'n'));
    c.postJson("/api/remote/heartbeat", {{u"deviceId"_s, u"dev_b"_s}, {u"name"_s, 3}, {u"platform"_s, true}});
    EXPECT_EQ(a.nellElenco("dev_b").value(u"name"), u"Dispositivo"_s);
    EXPECT_EQ(a.nellElenco("dev_b").value(u"platform"), u""_s);
}

TEST(ServerRemoto, AttesaSenzaNovitaFinisceAlLimiteVuota)
{
    ServerDiProva server; // holds for 0.5 s
    const Dispositivo a(server.url(), server.token(), "dev_a");
    QElapsedTimer t;
    t.start();
    const Risposta prima = a.battito(QJsonValue::Null, true);
    // Must stay under the 500 ms hold, or an answer given at expiry would pass as an immediate
    // one.
    EXPECT_LT(t.elapsed(), 400) << "a device that appears is told the output at once";
    EXPECT_EQ(prima.oggetto().value(u"outputDeviceId"), QJsonValue::Null);

    t.restart();
    const Risposta r = a.battito(QJsonValue::Null, true);
    // Slightly under the 500 ms hold, to leave room for timer imprecision.
    EXPECT_GE(t.elapsed(), 450);
    ASSERT_EQ(r.stato, 200);
    // Compares the whole object, so an unexpected key such as "outputState" would fail too.
    EXPECT_EQ(r.oggetto(), (QJsonObject{{u"commands"_s, QJsonArray()}, {u"outputDeviceId"_s, QJsonValue::Null}}));
}

TEST(ServerRemoto, ComandiInOrdineLimitatiAgliUltimiCento)
{
    ServerDiProva server;
    const Dispositivo a(server.url(), server.token(), "dev_a"), b(server.url(), server.token(), "dev_b");
    a.battito();
    b.battito();
    for (int i = 0; i < 105; ++i)
        ASSERT_EQ(a.comanda("dev_b", u"seek"_s, i).stato, 200);
    // The 106th command, after seeks 0 to 104. With 100 kept, the six oldest (0 to 5) are dropped:
    // the first one left is seek 6, entry i holds i + 6 up to 104 at index 98, and the pause
    // closes the list at index 99.
    EXPECT_EQ(a.comanda("dev_b", u"pause"_s).oggetto(), QJsonObject());

    const QJsonArray ricevuti = comandi(b.battito());
    ASSERT_EQ(ricevuti.size(), 100);
    for (int i = 0; i < 99; ++i)
        EXPECT_EQ(ricevuti[i].toObject(), (QJsonObject{{u"action"_s, u"seek"_s}, {u"value"_s, i + 6}}));
    EXPECT_EQ(ricevuti[99].toObject(), (QJsonObject{{u"action"_s, u"pause"_s}, {u"value"_s, QJsonValue::Null}}));
    EXPECT_TRUE(comandi(b.battito()).isEmpty()) << "drained";
}

TEST(ServerRemoto, AttesaRispostaAlComandoEAlCambioDiUscita)
{
    ServerDiProva server(attesaLunga());
    const Dispositivo a(server.url(), server.token(), "dev_a"), b(server.url(), server.token(), "dev_b");
    a.battito();
    b.battito();

    // Both devices have already announced themselves above; a first heartbeat would be answered at
    // once instead of held.
    auto attesa = b.inAttesa();
    EXPECT_FALSE(pronta(attesa, 300ms)) << "no news yet";
    a.comanda("dev_b", u"play"_s);
    ASSERT_TRUE(pronta(attesa, 10s));
    EXPECT_EQ(comandi(attesa.get()).size(), 1);

    // A restarted client's new hold answers the old one, which leaves the
    // commands to the new one.
    auto vecchia = b.inAttesa();
    EXPECT_FALSE(pronta(vecchia, 300ms));
    auto nuova = b.inAttesa();
    ASSERT_TRUE(pronta(vecchia, 10s));
    EXPECT_TRUE(comandi(vecchia.get()).isEmpty());
    // The old hold ended without any news, so the new one must still be waiting; the next command
    // then has to reach it and not the old one.
    EXPECT_FALSE(pronta(nuova, 300ms));
    a.comanda("dev_b", u"next"_s);
    ASSERT_TRUE(pronta(nuova, 10s));
    EXPECT_EQ(comandi(nuova.get()).size(), 1);

    // The output changes: every holding device hears it. Then the output's
    // reports reach the others, not itself.
    auto inA = a.inAttesa(), inB = b.inAttesa();
    EXPECT_FALSE(pronta(inA, 300ms));
    ASSERT_EQ(a.scegli("dev_b").stato, 200);
    ASSERT_TRUE(pronta(inA, 10s));
    ASSERT_TRUE(pronta(inB, 10s));
    EXPECT_EQ(inA.get().oggetto().value(u"outputDeviceId"), u"dev_b"_s);
    EXPECT_EQ(inB.get().oggetto().value(u"outputDeviceId"), u"dev_b"_s);

    // Each hold yields a single answer, so both devices must ask again before the next event.
    inA = a.inAttesa();
    inB = b.inAttesa();
    EXPECT_FALSE(pronta(inA, 300ms));
    // An ordinary report from b while its own hold is open. Unlike a second hold, it does not end
    // the first one, as the check on inB below shows.
    b.battito(stato({u"t9"_s}, true));
    ASSERT_TRUE(pronta(inA, 10s));
    EXPECT_EQ(inA.get().oggetto().value(u"outputState"), stato({u"t9"_s}, true));
    EXPECT_FALSE(pronta(inB, 300ms)) << "its own report is no news to the output";
    a.comanda("dev_b", u"pause"_s);
    ASSERT_TRUE(pronta(inB, 10s));
    EXPECT_FALSE(inB.get().oggetto().contains(u"outputState")) << "the output is not told its own state";
}

TEST(ServerRemoto, SceltaDellUscitaPassaLaRiproduzione)
{
    ServerDiProva server;
    // Two sign-ins, so the server can tell who chooses.
    const Dispositivo a(server.url(), server.token(), "dev_a"), b(server.url(), server.token(), "dev_b"),
        c(server.url(), server.token(), "dev_c");
    const QJsonObject statoA = stato({u"a1"_s, u"a2"_s}), statoB = stato({u"b1"_s});
    a.battito(statoA);
    b.battito(statoB);
    c.battito();

    // No output yet: playback comes from the device that chooses.
    ASSERT_EQ(a.scegli("dev_b").stato, 200);
    const QJsonObject presa{{u"action"_s, u"take_over"_s}, {u"value"_s, statoA}};
    EXPECT_EQ(comandi(b.battito()), QJsonArray{presa});
    const QJsonObject perA = a.battito().oggetto();
    EXPECT_EQ(perA.value(u"outputDeviceId"), u"dev_b"_s);
    QJsonObject senzaIstante = statoA;
    senzaIstante.remove(u"at"_s);
    EXPECT_EQ(perA.value(u"outputState"), senzaIstante) << "until b reports, what it takes over, by no device's clock";
    EXPECT_TRUE(perA.value(u"commands").toArray().isEmpty());
    EXPECT_EQ(a.nellElenco("dev_b").value(u"isOutput"), true);

    EXPECT_EQ(a.scegli("dev_b").stato, 200);
    EXPECT_TRUE(comandi(b.battito()).isEmpty()) << "choosing the current output again changes nothing";

    // An output already playing: playback comes from it, whoever chooses.
    const QJsonObject statoB2 = stato({u"b1"_s, u"b2"_s, u"b3"_s});
    b.battito(statoB2);
    ASSERT_EQ(c.scegli("dev_a").stato, 200);
    EXPECT_EQ(comandi(a.battito()), (QJsonArray{QJsonObject{{u"action"_s, u"take_over"_s}, {u"value"_s, statoB2}}}));
    EXPECT_TRUE(comandi(b.battito()).isEmpty());
    EXPECT_TRUE(comandi(c.battito()).isEmpty());

    // Nothing to take over: an empty queue, or a chooser that reported nothing.
    a.battito(stato({}));
    ASSERT_EQ(a.scegli("dev_c").stato, 200);
    EXPECT_TRUE(comandi(c.battito()).isEmpty());
    a.congeda("dev_c");
    c.battito();
    ASSERT_EQ(c.scegli("dev_b").stato, 200);
    EXPECT_TRUE(comandi(b.battito()).isEmpty());
}

TEST(ServerRemoto, LaPresaRiprendeDoveSuonaAdesso)
{
    ServerDiProva server;
    const Dispositivo a(server.url(), server.token(), "dev_a"), b(server.url(), server.token(), "dev_b");
    // Playing, so its position keeps advancing between reports: that is what this test measures.
    a.battito(stato({u"a1"_s}, true, 10));
    b.battito();
    // b has reported no state, so making a the output hands nothing over and leaves a's own report
    // as the one to extend.
    ASSERT_EQ(b.scegli("dev_a").stato, 200);
    std::this_thread::sleep_for(300ms); // the output plays on without reporting
    ASSERT_EQ(a.scegli("dev_b").stato, 200);
    const QJsonObject valore = comandi(b.battito())[0].toObject().value(u"value").toObject();
    // 10 at the report plus at least 0.3 s of sleep. The upper bound also shows that the elapsed
    // time is not taken from "at": measured against a real clock, the instant 1000 would push the
    // position far beyond 20.
    EXPECT_GE(valore.value(u"position").toDouble(), 10.3);
    EXPECT_LT(valore.value(u"position").toDouble(), 20);
    // Position is in seconds and "at" in milliseconds: a position of 10.35 must come with an "at"
    // of 1350, since 1350 - 1000 = (10.35 - 10) * 1000. The tolerance of 10 allows for rounding.
    EXPECT_NEAR(double(valore.value(u"at").toInteger() - 1000), (valore.value(u"position").toDouble() - 10) * 1000, 10)
        << "position and instant move together";
    // With the two moving fields removed from both sides, the rest of the state must arrive
    // unchanged.
    QJsonObject resto = valore;
    resto.remove(u"position");
    resto.remove(u"at");
    QJsonObject atteso = stato({u"a1"_s}, true, 10);
    atteso.remove(u"position");
    atteso.remove(u"at");
    EXPECT_EQ(resto, atteso);
}

TEST(ServerRemoto, CongedoEDispositiviSconosciuti)
{
    ServerDiProva server(attesaLunga());
    const Dispositivo a(server.url(), server.token(), "dev_a"), b(server.url(), server.token(), "dev_b");
    a.battito(stato({u"a1"_s}));
    b.battito();
    ASSERT_EQ(b.scegli("dev_a").stato, 200);
    // These two heartbeats collect the new output first, so that the holds below open with nothing
    // left to tell.
    a.battito();
    b.battito();

    // Bye: offline at once, its hold answered, the output gone for the others.
    auto inA = a.inAttesa(), inB = b.inAttesa();
    EXPECT_FALSE(pronta(inA, 300ms));
    EXPECT_EQ(b.congeda("dev_a").stato, 200);
    ASSERT_TRUE(pronta(inA, 10s));
    EXPECT_EQ(inA.get().stato, 200);
    ASSERT_TRUE(pronta(inB, 10s));
    EXPECT_EQ(inB.get().oggetto().value(u"outputDeviceId"), QJsonValue::Null);
    // A dismissed device stays in the list, marked offline. Commands and output choices aimed at
    // it get 404, just like those for an id never seen.
    EXPECT_EQ(b.nellElenco("dev_a").value(u"online"), false);
    EXPECT_EQ(b.nellElenco("dev_a").value(u"isOutput"), false);
    EXPECT_EQ(b.comanda("dev_a", u"play"_s).stato, 404);
    EXPECT_EQ(b.scegli("dev_a").stato, 404);
    EXPECT_EQ(b.comanda("dev_nessuno", u"play"_s).stato, 404);
    EXPECT_EQ(b.scegli("dev_nessuno").stato, 404);
    // Dismissing an unknown device succeeds, so a goodbye can be repeated without an error.
    EXPECT_EQ(b.congeda("dev_nessuno").stato, 200);

    // Back after a bye: online again, and what was queued before it is gone.
    a.battito();
    EXPECT_EQ(b.nellElenco("dev_a").value(u"online"), true);
    // Queued while a is online but not collected. The bye that follows must discard it, or a would
    // start playing on its return.
    ASSERT_EQ(b.comanda("dev_a", u"play"_s).stato, 200);
    b.congeda("dev_a");
    EXPECT_TRUE(comandi(a.battito()).isEmpty());
}

TEST(ServerRemoto, UnUscitaMutaRestaUscitaMaScollegata)
{
    ServerDiProva::Opzioni opzioni;
    opzioni.attesaRemota = 30;
    opzioni.presenzaRemota = 0.5;
    ServerDiProva server(opzioni);
    const Dispositivo a(server.url(), server.token(), "dev_a"), b(server.url(), server.token(), "dev_b");
    a.battito();
    b.battito();
    ASSERT_EQ(b.scegli("dev_a").stato, 200);
    b.battito();

    // A device holding a heartbeat counts as online however long it holds.
    auto tiene = b.inAttesa();
    std::this_thread::sleep_for(700ms);
    EXPECT_EQ(b.nellElenco("dev_a").value(u"online"), false);
    EXPECT_EQ(b.nellElenco("dev_a").value(u"isOutput"), true);
    EXPECT_EQ(a.nellElenco("dev_b").value(u"online"), true);
    EXPECT_EQ(b.comanda("dev_a", u"play"_s).stato, 404);
    EXPECT_EQ(a.scegli("dev_a").stato, 404);
    a.comanda("dev_b", u"play"_s);
    ASSERT_TRUE(pronta(tiene, 10s));
    const QJsonObject risposta = tiene.get().oggetto();
    EXPECT_EQ(risposta.value(u"outputDeviceId"), u"dev_a"_s);
    EXPECT_EQ(risposta.value(u"outputOnline"), false);
}

TEST(ServerRemoto, OgniAccountVedeSoloISuoi)
{
    ServerDiProva server;
    const Dispositivo a(server.url(), server.token(), "dev_a"), b(server.url(), server.token(), "dev_b");
    const QString tokenAltro = server.token(ServerDiProva::utenteAltro());
    // Reuses the id dev_a under the second account, so devices told apart by id alone would mix
    // the two accounts' states, commands and output.
    const Dispositivo stesso(server.url(), tokenAltro, "dev_a"), altro(server.url(), tokenAltro, "dev_x");
    a.battito(stato({u"a1"_s}));
    b.battito();
    // A device may choose itself as the output.
    ASSERT_EQ(a.scegli("dev_a").stato, 200);
    a.battito(stato({u"a2"_s}));

    // The same id under the other account is another device.
    const QJsonObject suo = stesso.battito(stato({u"x1"_s})).oggetto();
    EXPECT_EQ(suo.value(u"outputDeviceId"), QJsonValue::Null);
    EXPECT_FALSE(suo.contains(u"outputState"));
    const QJsonObject dellAltro = altro.battito().oggetto();
    EXPECT_EQ(dellAltro.value(u"outputDeviceId"), QJsonValue::Null);
    EXPECT_FALSE(dellAltro.contains(u"outputState"));
    const QJsonArray elencoAltro = altro.elenco();
    ASSERT_EQ(elencoAltro.size(), 2);
    EXPECT_EQ(elencoAltro[0].toObject().value(u"state"), stato({u"x1"_s}));
    EXPECT_EQ(elencoAltro[0].toObject().value(u"isOutput"), false);

    // Nothing the other account does reaches ours.
    EXPECT_EQ(altro.comanda("dev_b", u"pause"_s).stato, 404);
    EXPECT_EQ(altro.scegli("dev_b").stato, 404);
    EXPECT_EQ(altro.comanda("dev_a", u"pause"_s).stato, 200) << "its own dev_a";
    EXPECT_EQ(altro.scegli("dev_a").stato, 200) << "its own dev_a";
    // The other account has no dev_b, so this is a bye to an unknown device: it succeeds and, as
    // the list below shows, leaves ours online.
    EXPECT_EQ(altro.congeda("dev_b").stato, 200);
    EXPECT_EQ(altro.congeda("dev_a").stato, 200);

    const QJsonArray nostro = a.elenco();
    ASSERT_EQ(nostro.size(), 2);
    EXPECT_EQ(nostro[0].toObject().value(u"id"), u"dev_a"_s);
    EXPECT_EQ(nostro[0].toObject().value(u"online"), true);
    EXPECT_EQ(nostro[0].toObject().value(u"isOutput"), true);
    EXPECT_EQ(nostro[0].toObject().value(u"state"), stato({u"a2"_s}));
    EXPECT_EQ(nostro[1].toObject().value(u"online"), true);
    EXPECT_TRUE(comandi(a.battito()).isEmpty());
    const QJsonObject perB = b.battito().oggetto();
    EXPECT_TRUE(perB.value(u"commands").toArray().isEmpty());
    EXPECT_EQ(perB.value(u"outputDeviceId"), u"dev_a"_s);
    // The latest report of our own dev_a, untouched by the state, command, choice and bye that the
    // other account applied to its namesake.
    EXPECT_EQ(perB.value(u"outputState"), stato({u"a2"_s}));
}

TEST(ServerRemoto, CorpiSbagliatiSonoRifiutati)
{
    ServerDiProva server;
    ClienteHttp c(server.url(), server.token());
    struct Caso
    {
        std::string percorso, corpo;
        int stato;
    };
    // About 3 MiB, over the limit on a body; the 1 MiB state further down must still be accepted.
    const std::string grande = R"({"deviceId":"dev_a","state":{"x":")" + std::string(3 << 20, 'x') + R"("}})";
    // Ids may hold letters, digits, dots, dashes and underscores, as the accepted "dev.A-9_z"
    // below shows: a space, a slash and an accented letter are refused. The long strings are one
    // past their limits, 101 against 100 for ids and 65 against 64 for actions. Wrong types are
    // errors here, unlike a mistyped name or platform, which only gets a default.
    const Caso casi[] = {
        {"/api/remote/heartbeat", R"({"name":"x"})", 400},
        {"/api/remote/heartbeat", R"({"deviceId":""})", 400},
        {"/api/remote/heartbeat", R"({"deviceId":7})", 400},
        {"/api/remote/heartbeat", R"({"deviceId":"dev a"})", 400},
        {"/api/remote/heartbeat", R"({"deviceId":"../dev"})", 400},
        {"/api/remote/heartbeat", R"({"deviceId":"dèv"})", 400},
        {"/api/remote/heartbeat", R"({"deviceId":")" + std::string(101, 'd') + "\"}", 400},
        {"/api/remote/heartbeat", R"({"deviceId":"dev_a","state":[1]})", 400},
        {"/api/remote/heartbeat", R"({"deviceId":"dev_a","state":"suona"})", 400},
        {"/api/remote/heartbeat", R"({"deviceId":"dev_a","wait":"true"})", 400},
        {"/api/remote/heartbeat", R"(non json)", 400},
        {"/api/remote/heartbeat", R"(["dev_a"])", 400},
        {"/api/remote/heartbeat", "", 400},
        {"/api/remote/heartbeat", grande, 413},
        {"/api/remote/command", grande, 413},
        {"/api/remote/command", R"({"deviceId":"dev_a"})", 400},
        {"/api/remote/command", R"({"deviceId":"dev_a","action":""})", 400},
        {"/api/remote/command", R"({"deviceId":"dev_a","action":")" + std::string(65, 'a') + "\"}", 400},
        {"/api/remote/command", R"({"deviceId":"dev_a","action":3})", 400},
        {"/api/remote/command", R"({"action":"play"})", 400},
        {"/api/remote/output", R"({"deviceId":null})", 400},
        {"/api/remote/output", R"({})", 400},
        {"/api/remote/bye", R"({"deviceId":["dev_a"]})", 400},
        {"/api/remote/bye", "{", 400},
    };
    for (const Caso &caso : casi) {
        const Risposta r = c.post(caso.percorso, caso.corpo);
        // Prints just the start of the body, since two of the cases are megabytes long.
        EXPECT_EQ(r.stato, caso.stato) << caso.percorso << " " << caso.corpo.substr(0, 80);
        EXPECT_TRUE(r.oggetto().contains(u"error")) << r.corpo;
    }
    // A refused heartbeat must not register its device, even where the id itself was valid.
    EXPECT_TRUE(c.get("/api/remote/devices").lista().isEmpty()) << "nothing bad was announced";

    // Within the limits: a 64-character action, a 100-character id, a large state.
    const Dispositivo a(server.url(), server.token(), std::string(100, 'd'));
    const QJsonObject statoGrande{{u"queue"_s, QJsonArray{QString(1 << 20, u'q')}}};
    EXPECT_EQ(a.battito(statoGrande).stato, 200);
    EXPECT_EQ(a.comanda(a.id(), QString(64, u'a')).stato, 200);
    EXPECT_EQ(c.post("/api/remote/heartbeat", R"({"deviceId":"dev.A-9_z","wait":false,"state":null})").stato, 200);

    EXPECT_EQ(ClienteHttp(server.url()).get("/api/remote/devices").stato, 401);
    EXPECT_EQ(ClienteHttp(server.url(), u"sbagliato"_s).post("/api/remote/heartbeat", R"({"deviceId":"d"})").stato,
              401);
    // Makes the server answer 503 once to heartbeats; the second one shows that it recovers and
    // that the device can simply try again.
    server.guasto({{u"prefisso"_s, u"/api/remote/heartbeat"_s}, {u"stato"_s, 503}, {u"volte"_s, 1}});
    EXPECT_EQ(a.battito().stato, 503);
    EXPECT_EQ(a.battito().stato, 200);
}

TEST(ServerRemoto, FermareIlServerRispondeAlleAttese)
{
    ServerDiProva server(attesaLunga());
    const Dispositivo a(server.url(), server.token(), "dev_a");
    a.battito();
    auto attesa = a.inAttesa();
    EXPECT_FALSE(pronta(attesa, 300ms));
    // Stops the server while the hold is open. With 30 seconds still allowed, the answer below can
    // only come from the stop.
    server.ferma();
    ASSERT_TRUE(pronta(attesa, 10s));
    EXPECT_EQ(attesa.get().stato, 200) << "answered, not cut off";
}

} // namespace

namespace {

// A take-over the chosen device never collected is dropped when the output
// moves on; meanwhile the others are shown what is being taken over.
TEST(ServerRemoto, UnaPresaNonRaccoltaDecadeQuandoLUscitaCambia)
{
    ServerDiProva server;
    const QString token = server.token();
    // The three share one sign-in here. a reports last and is the only one with a state, so the
    // queue handed over can only be its own.
    const Dispositivo a(server.url(), token, "dev_a"), b(server.url(), token, "dev_b"), c(server.url(), token, "dev_c");
    ASSERT_EQ(b.battito().stato, 200);
    ASSERT_EQ(c.battito().stato, 200);
    ASSERT_EQ(a.battito(stato({u"t1"_s, u"t2"_s}, true)).stato, 200);
    ASSERT_EQ(a.scegli("dev_b").stato, 200);
    const QJsonObject vista = a.battito().oggetto();
    EXPECT_EQ(vista.value(u"outputDeviceId").toString(), u"dev_b");
    // Checks the queue and not the whole state, because the track is playing and its position
    // moves on with time.
    EXPECT_EQ(vista.value(u"outputState").toObject().value(u"queue").toArray(), (QJsonArray{u"t1"_s, u"t2"_s}))
        << "before b reports, the others see what it takes over";

    // b has not sent a heartbeat since it was chosen, so its take-over is still waiting when the
    // output moves on.
    ASSERT_EQ(a.scegli("dev_c").stato, 200);
    EXPECT_TRUE(comandi(b.battito()).isEmpty()) << "b's take-over went with the output";
    const QJsonArray perC = comandi(c.battito());
    ASSERT_EQ(perC.size(), 1);
    EXPECT_EQ(perC[0].toObject().value(u"action").toString(), u"take_over");
    // b never reported a state, so c must receive the queue that had been on its way to b:
    // playback is not lost along the chain.
    EXPECT_EQ(perC[0].toObject().value(u"value").toObject().value(u"queue").toArray(), (QJsonArray{u"t1"_s, u"t2"_s}));
}

} // namespace
