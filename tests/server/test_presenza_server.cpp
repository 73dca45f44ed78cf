// Whether a device is there: a closed connection, a silence or a command left
// uncollected takes it offline with its queued commands, and its mirrors hear
// it at once. Holds are per account, and forgotten devices free their place.
#include "attese.h"
#include "dispositivo_remoto.h"
#include "server_di_prova.h"

#include <QElapsedTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace remoto;
using prova::ServerDiProva;

namespace {

// A held heartbeat on a connection the test owns, closed the way the
// system closes it for a client process that dies.
class BattitoSuPresa
{
public:
    BattitoSuPresa(const QString &url, const QString &token, const std::string &id)
        : _presa(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(QUrl(url).port()));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_presa < 0 || ::connect(_presa, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0)
            throw std::runtime_error("connessione al server di prova non riuscita");
        const QJsonObject corpo{{u"deviceId"_s, QString::fromStdString(id)}, {u"state"_s, QJsonValue::Null},
                                {u"wait"_s, true}};
        const std::string testo = QJsonDocument(corpo).toJson(QJsonDocument::Compact).toStdString();
        const std::string richiesta = "POST /api/remote/heartbeat HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer "
                                      + token.toStdString() + "\r\nContent-Type: application/json\r\nContent-Length: "
                                      + std::to_string(testo.size()) + "\r\n\r\n" + testo;
        for (size_t inviati = 0; inviati < richiesta.size();) {
            const ssize_t n = ::send(_presa, richiesta.data() + inviati, richiesta.size() - inviati, MSG_NOSIGNAL);
            if (n <= 0)
                throw std::runtime_error("invio al server di prova non riuscito");
            inviati += size_t(n);
        }
    }
    BattitoSuPresa(const BattitoSuPresa &) = delete;
    BattitoSuPresa &operator=(const BattitoSuPresa &) = delete;
    ~BattitoSuPresa() { chiudi(); }

    void chiudi()
    {
        if (_presa >= 0)
            ::close(_presa);
        _presa = -1;
    }

private:
    int _presa;
};

ServerDiProva::Opzioni presenza(double grazia, double consegna = 0)
{
    ServerDiProva::Opzioni o;
    o.attesaRemota = 30; // no hold ends by itself while a test waits
    o.presenzaRemota = grazia;
    o.consegnaRemota = consegna;
    return o;
}

void misura(const char *che, qint64 ms)
{
    std::printf("[ misura   ] %s: %lld ms\n", che, static_cast<long long>(ms));
}

// The output's last report, stopped where it was when it went silent.
void attendiFermo(const QJsonObject &fermo, const QJsonObject &riferito, double minimo)
{
    EXPECT_EQ(fermo.value(u"isPlaying"), false);
    const double p = fermo.value(u"position").toDouble();
    EXPECT_GE(p, riferito.value(u"position").toDouble() + minimo);
    EXPECT_LT(p, riferito.value(u"position").toDouble() + 20);
    EXPECT_NEAR(double(fermo.value(u"at").toInteger() - riferito.value(u"at").toInteger()),
                (p - riferito.value(u"position").toDouble()) * 1000, 10)
        << "position and instant stop together";
    QJsonObject resto = fermo, atteso = riferito;
    for (const auto chiave : {u"position", u"at", u"isPlaying"}) {
        resto.remove(chiave);
        atteso.remove(chiave);
    }
    EXPECT_EQ(resto, atteso);
}

TEST(ServerPresenza, UnUscitaLaCuiConnessioneCadeESubitoScollegata)
{
    ServerDiProva server(presenza(30)); // only its connection can tell it went
    const QString token = server.token();
    const Dispositivo a(server.url(), token, "dev_a"), b(server.url(), token, "dev_b");
    const QJsonObject suona = stato({u"b1"_s, u"b2"_s}, true);
    a.battito();
    b.battito(suona);
    ASSERT_EQ(a.scegli("dev_b").stato, 200);
    b.battito(); // it has heard it is the output: it holds with nothing to hear
    const QJsonObject prima = a.battito().oggetto();
    EXPECT_EQ(prima.value(u"outputOnline"), true);
    EXPECT_EQ(prima.value(u"outputState"), suona);

    {
        BattitoSuPresa tenuta(server.url(), token, "dev_b");
        auto inA = a.inAttesa();
        EXPECT_FALSE(pronta(inA, 300ms)) << "nothing new while the output holds";
        EXPECT_EQ(a.nellElenco("dev_b").value(u"online"), true);
        QElapsedTimer t;
        t.start();
        tenuta.chiudi();
        ASSERT_TRUE(pronta(inA, 10s)) << "the mirror hears at once";
        misura("connessione dell'uscita chiusa -> lo specchio sente outputOnline false", t.elapsed());
        const QJsonObject r = inA.get().oggetto();
        EXPECT_EQ(r.value(u"outputDeviceId"), u"dev_b"_s);
        EXPECT_EQ(r.value(u"outputOnline"), false);
        attendiFermo(r.value(u"outputState").toObject(), suona, 0.3);
    }
    EXPECT_EQ(a.nellElenco("dev_b").value(u"online"), false);
    EXPECT_EQ(a.nellElenco("dev_b").value(u"isOutput"), true);
    EXPECT_EQ(a.nellElenco("dev_b").value(u"state").toObject().value(u"isPlaying"), false);
    EXPECT_EQ(a.comanda("dev_b", u"volume"_s, 50).stato, 404) << "refused, not kept for its return";

    // Restarted under its id: nothing stale to run, and the mirror hears it is back.
    EXPECT_TRUE(comandi(b.battito()).isEmpty());
    EXPECT_EQ(a.battito().oggetto().value(u"outputOnline"), true);
}

TEST(ServerPresenza, UnUscitaMutaOCheNonRaccoglieVaFuoriLinea)
{
    struct Caso
    {
        const char *nome;
        double grazia, consegna;
        bool comanda; // a command is sent while it is silent
    };
    const Caso casi[] = {{"silenzio oltre la grazia", 0.3, 0, false},
                         {"comando non raccolto", 30, 0.3, true}};
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        ServerDiProva server(presenza(caso.grazia, caso.consegna));
        const QString token = server.token();
        const Dispositivo a(server.url(), token, "dev_a"), b(server.url(), token, "dev_b");
        const QJsonObject suona = stato({u"b1"_s}, true);
        a.battito();
        b.battito(suona);
        ASSERT_EQ(a.scegli("dev_b").stato, 200);
        a.battito();
        QElapsedTimer t;
        t.start();
        b.battito(); // its last word

        auto inA = a.inAttesa();
        if (caso.comanda) {
            const QJsonObject brani{{u"trackIds"_s, QJsonArray{u"x"_s}}};
            ASSERT_EQ(a.comanda("dev_b", u"play_tracks"_s, brani).stato, 200) << "still within its grace";
        }
        ASSERT_TRUE(pronta(inA, 10s));
        misura(caso.nome, t.elapsed());
        const QJsonObject r = inA.get().oggetto();
        EXPECT_EQ(r.value(u"outputOnline"), false);
        attendiFermo(r.value(u"outputState").toObject(), suona, 0);
        EXPECT_EQ(a.nellElenco("dev_b").value(u"online"), false);
        EXPECT_EQ(a.comanda("dev_b", u"volume"_s, 10).stato, 404);
        EXPECT_TRUE(comandi(b.battito()).isEmpty()) << "what was queued went with it";
    }
}

TEST(ServerPresenza, UnoStatoGiaDatoNonTornaComeNovita)
{
    ServerDiProva server; // holds for 0.5 s
    const QString token = server.token();
    const Dispositivo a(server.url(), token, "dev_a"), b(server.url(), token, "dev_b");
    a.battito();
    b.battito(stato({u"b1"_s}));
    ASSERT_EQ(a.scegli("dev_b").stato, 200);
    EXPECT_EQ(a.battito().oggetto().value(u"outputState"), stato({u"b1"_s}));

    // A hold that ends with nothing new must not undo what the mirror
    // showed since (its own guess after a command).
    const QJsonObject scaduta = a.battito(QJsonValue::Null, true).oggetto();
    EXPECT_EQ(scaduta.value(u"outputOnline"), true);
    EXPECT_FALSE(scaduta.contains(u"outputState")) << "already handed";

    b.battito(stato({u"b2"_s}, true));
    EXPECT_EQ(a.battito().oggetto().value(u"outputState"), stato({u"b2"_s}, true));
    EXPECT_FALSE(a.battito().oggetto().contains(u"outputState"));

    // A device that plays on its own has not heard of the output (a client
    // restarted before it was missed): it is told everything at once.
    const QJsonObject riavviato = a.battito(stato({u"a1"_s}), true).oggetto();
    EXPECT_EQ(riavviato.value(u"outputDeviceId"), u"dev_b"_s);
    EXPECT_EQ(riavviato.value(u"outputState"), stato({u"b2"_s}, true));
}

TEST(ServerPresenza, LeAtteseDiUnAccountNonFannoAttendereLAltro)
{
    ServerDiProva server(presenza(30));
    const QString nostro = server.token(), altro = server.token(ServerDiProva::utenteAltro());
    std::vector<Dispositivo> dispositivi;
    for (int i = 0; i < 12; ++i)
        dispositivi.emplace_back(server.url(), nostro, "dev_n" + std::to_string(i));
    for (int i = 0; i < 8; ++i)
        dispositivi.emplace_back(server.url(), altro, "dev_x" + std::to_string(i));
    for (const Dispositivo &d : dispositivi)
        ASSERT_EQ(d.battito().stato, 200);

    std::vector<std::future<Risposta>> attese;
    for (const Dispositivo &d : dispositivi)
        attese.push_back(d.inAttesa());
    for (auto &a : attese)
        EXPECT_FALSE(pronta(a, 50ms)) << "every device holds";
    EXPECT_EQ(ClienteHttp(server.url(), nostro).get("/api/library/tracks").stato, 200) << "the rest is served";

    QElapsedTimer t;
    t.start();
    for (size_t i = 0; i < dispositivi.size(); ++i)
        ASSERT_EQ(dispositivi[i].comanda(dispositivi[i].id(), u"seek"_s, int(i)).stato, 200);
    for (size_t i = 0; i < attese.size(); ++i) {
        ASSERT_TRUE(pronta(attese[i], 10s)) << dispositivi[i].id();
        const Risposta r = attese[i].get();
        EXPECT_EQ(r.stato, 200);
        EXPECT_EQ(comandi(r), (QJsonArray{QJsonObject{{u"action"_s, u"seek"_s}, {u"value"_s, int(i)}}}));
    }
    misura("20 comandi a 20 dispositivi in attesa, due account: tutti consegnati", t.elapsed());
}

TEST(ServerPresenza, OltreIlLimiteRispondeLAttesaPiuVecchiaDellAccount)
{
    ServerDiProva::Opzioni o = presenza(30);
    o.atteseRemote = 2;
    ServerDiProva server(o);
    const QString nostro = server.token(), altro = server.token(ServerDiProva::utenteAltro());
    const Dispositivo a(server.url(), nostro, "dev_a"), b(server.url(), nostro, "dev_b"),
        c(server.url(), nostro, "dev_c"), x(server.url(), altro, "dev_x"), y(server.url(), altro, "dev_y");
    for (const Dispositivo *d : {&a, &b, &c, &x, &y})
        d->battito();

    auto inX = x.inAttesa(), inY = y.inAttesa();
    auto inA = a.inAttesa();
    EXPECT_FALSE(pronta(inA, 200ms));
    auto inB = b.inAttesa();
    EXPECT_FALSE(pronta(inB, 200ms));
    EXPECT_FALSE(pronta(inA, 0ms)) << "two holds fit, whatever the other account holds";
    auto inC = c.inAttesa();
    ASSERT_TRUE(pronta(inA, 10s)) << "the third answers the oldest of its own account";
    EXPECT_EQ(inA.get().stato, 503) << "come back later, not at once: the account's devices would take turns without end";
    EXPECT_FALSE(pronta(inB, 200ms));
    EXPECT_FALSE(pronta(inC, 0ms));
    EXPECT_FALSE(pronta(inX, 0ms));
    EXPECT_FALSE(pronta(inY, 0ms));

    // Still online and reachable at its next heartbeat.
    ASSERT_EQ(a.comanda("dev_a", u"play"_s).stato, 200);
    EXPECT_EQ(comandi(a.battito()).size(), 1);
    server.ferma();
}

TEST(ServerPresenza, IDispositiviDimenticatiNonOccupanoMemoria)
{
    {
        ServerDiProva server; // at most 100 per account
        const QString token = server.token();
        const Dispositivo uscita(server.url(), token, "dev_uscita");
        uscita.battito(stato({u"u1"_s}));
        ASSERT_EQ(uscita.scegli("dev_uscita").stato, 200);
        ClienteHttp c(server.url(), token);
        for (int i = 0; i < 1000; ++i) {
            const QString id = u"dev_"_s + QString::number(i);
            ASSERT_EQ(c.postJson("/api/remote/heartbeat", {{u"deviceId"_s, id}}).stato, 200);
            if (i % 2 == 0)
                c.postJson("/api/remote/bye", {{u"deviceId"_s, id}});
        }
        EXPECT_EQ(server.dispositiviRicordati(), 100);
        const QJsonArray elenco = uscita.elenco();
        ASSERT_EQ(elenco.size(), 100);
        EXPECT_EQ(elenco[0].toObject().value(u"id"), u"dev_uscita"_s) << "the output stays";
        EXPECT_EQ(elenco[99].toObject().value(u"id"), u"dev_999"_s) << "the newest stay";
    }
    {
        ServerDiProva::Opzioni o = presenza(0.1);
        o.oblioRemoto = 0.3;
        ServerDiProva server(o);
        const Dispositivo vivo(server.url(), server.token(), "dev_vivo");
        vivo.battito();
        auto tiene = vivo.inAttesa();
        for (const QString &utente : {ServerDiProva::utente(), ServerDiProva::utenteAltro()}) {
            ClienteHttp c(server.url(), server.token(utente));
            for (int i = 0; i < 50; ++i)
                ASSERT_EQ(c.postJson("/api/remote/heartbeat", {{u"deviceId"_s, u"dev_%1"_s.arg(i)}}).stato, 200);
        }
        // Nobody asks about either account meanwhile.
        EXPECT_TRUE(prova::aspettaFinche([&] { return server.dispositiviRicordati() == 1; }, 10s))
            << server.dispositiviRicordati();
        EXPECT_FALSE(pronta(tiene, 0ms));
        server.ferma();
    }
}

} // namespace
