// ondalia-server under hostile clients, measured: for each fault the answer
// and the server's memory (RSS before, highest while it lasts), and the time
// ordinary requests take while slow clients hold connections. Bounded
// traffic, loopback only.
//   sonda_server [--server PATH]   PATH: another build to compare with
#include "cliente_http.h"
#include "dispositivo_remoto.h"
#include "presa_grezza.h"
#include "server_di_prova.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using prova::ServerDiProva;
using Orologio = std::chrono::steady_clock;

namespace {

QString programma;

ServerDiProva::Opzioni opzioni()
{
    ServerDiProva::Opzioni o;
    o.programma = programma;
    return o;
}

int porta(const ServerDiProva &s)
{
    return QUrl(s.url()).port();
}

// A field of /proc/PID/status, such as "VmRSS" (in KB) or "Threads".
long statoProcesso(qint64 pid, const QByteArray &campo)
{
    QFile f(u"/proc/%1/status"_s.arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &riga : f.readAll().split('\n'))
        if (riga.startsWith(campo + ':'))
            return riga.mid(campo.size() + 1).trimmed().split(' ').first().toLong();
    return -1;
}

long rssKb(qint64 pid)
{
    return statoProcesso(pid, "VmRSS");
}

// The highest RSS of a process while it lives.
class Memoria
{
public:
    explicit Memoria(qint64 pid)
        : _pid(pid)
        , _prima(rssKb(pid))
        , _massimo(_prima)
        , _filo([this] {
            while (!_fine) {
                _massimo = std::max(_massimo.load(), rssKb(_pid));
                _fili = std::max(_fili.load(), statoProcesso(_pid, "Threads"));
                std::this_thread::sleep_for(5ms);
            }
        })
    {
    }
    ~Memoria() { ferma(); }
    void ferma()
    {
        _fine = true;
        if (_filo.joinable())
            _filo.join();
    }
    long prima() const { return _prima; }
    long massimo() const { return _massimo; }
    long fili() const { return _fili; }

private:
    qint64 _pid;
    long _prima;
    std::atomic<long> _massimo;
    std::atomic<long> _fili = 0;
    std::atomic<bool> _fine = false;
    std::thread _filo;
};

std::string esito(const std::string &risposta, bool chiusa)
{
    if (const int s = PresaGrezza::stato(risposta))
        return std::to_string(s);
    return chiusa ? "closed, no answer" : "no answer";
}

void riga(const char *caso, const std::string &risposta, const Memoria &m)
{
    std::printf("| %s | %s | %ld MB | %+ld MB |\n", caso, risposta.c_str(), m.prima() / 1024,
                (m.massimo() - m.prima()) / 1024);
    std::fflush(stdout);
}

// Sends `totale` bytes made by `pezzo` after `testata`, stopping when the
// server stops reading; then reads the answer.
std::string inviaGrande(PresaGrezza &c, const std::string &testata, const std::string &pezzo, size_t totale,
                        bool aPezzi = false)
{
    c.invia(testata);
    std::string blocco = pezzo;
    if (aPezzi) {
        char lunghezza[32];
        std::snprintf(lunghezza, sizeof lunghezza, "%zx\r\n", pezzo.size());
        blocco = lunghezza + pezzo + "\r\n";
    }
    for (size_t inviati = 0; inviati < totale; inviati += pezzo.size())
        if (!c.invia(blocco))
            break;
    if (aPezzi)
        c.invia("0\r\n\r\n");
    bool chiusa = false;
    const std::string r = c.ricevi(30s, &chiusa, 1u << 20);
    return esito(r, chiusa);
}

void testateEnormi()
{
    ServerDiProva s(opzioni());
    Memoria m(s.pid());
    PresaGrezza c(porta(s));
    const std::string r = inviaGrande(c, "GET /api/auth/verify HTTP/1.1\r\nHost: x\r\n",
                                      "X-Riempi: " + std::string(1000, 'a') + "\r\n", 80u << 20);
    c.invia("\r\n");
    m.ferma();
    riga("80 MB of header lines", r, m);
}

void corpoAPezziOltreIlTetto()
{
    ServerDiProva s(opzioni());
    const std::string token = s.token().toStdString();
    Memoria m(s.pid());
    PresaGrezza c(porta(s));
    const std::string r = inviaGrande(c,
                                      "POST /api/library/upload HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token
                                          + "\r\nx-filename: grande.mp3\r\nContent-Type: application/octet-stream\r\n"
                                            "Transfer-Encoding: chunked\r\n\r\n",
                                      std::string(64u << 10, 'x'), 250u << 20, true);
    m.ferma();
    riga("upload, 250 MB chunked (cap 200 MB)", r, m);
}

void corpoAPezziSenzaAccesso()
{
    ServerDiProva s(opzioni());
    Memoria m(s.pid());
    PresaGrezza c(porta(s));
    const std::string r = inviaGrande(c,
                                      "POST /api/auth/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                                      "Transfer-Encoding: chunked\r\n\r\n",
                                      std::string(64u << 10, ' '), 100u << 20, true);
    m.ferma();
    riga("login, 100 MB chunked, no token", r, m);
}

void corpoSottoIlTettoSenzaAccesso()
{
    ServerDiProva s(opzioni());
    Memoria m(s.pid());
    PresaGrezza c(porta(s));
    const size_t n = 150u << 20;
    const std::string r = inviaGrande(c,
                                      "POST /api/auth/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                                      "Content-Length: " + std::to_string(n) + "\r\n\r\n",
                                      std::string(64u << 10, ' '), n);
    m.ferma();
    riga("login, 150 MB Content-Length, no token", r, m);
}

std::string copertina(ServerDiProva &s)
{
    ClienteHttp c(s.url(), s.token());
    for (const QJsonValue v : c.get("/api/library/tracks").lista())
        if (v.toObject().contains(u"cover"))
            return QUrl(v.toObject().value(u"cover").toString()).path().toStdString();
    return {};
}

void intervalliMoltiplicati()
{
    ServerDiProva s(opzioni());
    const std::string percorso = copertina(s);
    std::string molti = "bytes=0-";
    for (int i = 0; i < 1999; ++i)
        molti += i % 2 ? ",0-" : ",1-";
    Memoria m(s.pid());
    PresaGrezza c(porta(s));
    c.invia("GET " + percorso + " HTTP/1.1\r\nHost: x\r\nRange: " + molti + "\r\n\r\n");
    bool chiusa = false;
    const std::string r = c.ricevi(30s, &chiusa, 256u << 20);
    m.ferma();
    const std::string testo = esito(r, chiusa) + ", " + std::to_string(PresaGrezza::corpo(r).size() >> 10)
                              + " KB for a " + std::to_string(molti.size() >> 10) + " KB Range";
    riga("cover, 2000 overlapping ranges", testo, m);
}

void intervalliAllaFine()
{
    ServerDiProva s(opzioni());
    ClienteHttp c(s.url(), s.token());
    const std::string flusso = "/api/library/stream/" + c.get("/api/library/tracks").lista().first().toObject().value(u"id").toString().toStdString();
    for (const std::string &percorso : {copertina(s), flusso}) {
    const size_t n = c.get(percorso).corpo.size();
    const std::string N = std::to_string(n);
    const std::string casi[] = {"bytes=0-" + std::to_string(n + 1000), "bytes=" + std::to_string(n + 10) + "-",
                                "bytes=" + N + "-", "bytes=-0"};
    for (const std::string &range : casi) {
        PresaGrezza p(porta(s));
        p.invia("GET " + percorso + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + s.token().toStdString()
                + "\r\nRange: " + range + "\r\n\r\n");
        bool chiusa = false;
        const std::string r = p.ricevi(5s, &chiusa);
        std::printf("| %s of %s bytes, `%s` | %s, Content-Range `%s`, Content-Length %s, %zu bytes came |\n",
                    percorso == flusso ? "stream" : "cover", N.c_str(), range.c_str(), esito(r, chiusa).c_str(),
                    PresaGrezza::intestazione(r, "Content-Range").c_str(),
                    PresaGrezza::intestazione(r, "Content-Length").c_str(), PresaGrezza::corpo(r).size());
    }
    }
}

void tentativi()
{
    ServerDiProva s(opzioni());
    const int p = porta(s);
    for (int i = 0; i < 5; ++i)
        statoAccesso(p, "127.0.0.1", u"mia"_s, u"sbagliata"_s);
    const int email = statoAccesso(p, "127.0.0.1", u"mia@prova.local"_s, u"sbagliata"_s);
    const int titolare = statoAccesso(p, "127.0.0.2", u"mia"_s, ServerDiProva::password());
    std::printf("| 5 wrong passwords for `mia` from 127.0.0.1, then | a 6th by e-mail from there: %d; the right one "
                "from 127.0.0.2: %d |\n",
                email, titolare);
}

void noveAttese()
{
    ServerDiProva::Opzioni o = opzioni();
    o.attesaRemota = 30;
    ServerDiProva s(o);
    std::vector<std::unique_ptr<remoto::Dispositivo>> dispositivi;
    for (int i = 0; i < 9; ++i) {
        const QString chi = i < 6 ? ServerDiProva::utente() : ServerDiProva::utenteAltro();
        dispositivi.push_back(std::make_unique<remoto::Dispositivo>(s.url(), s.token(chi), "dev_" + std::to_string(i)));
        dispositivi.back()->battito();
    }
    Memoria m(s.pid());
    std::vector<std::future<Risposta>> attese;
    for (const auto &d : dispositivi)
        attese.push_back(d->inAttesa());
    std::this_thread::sleep_for(300ms);
    for (const auto &d : dispositivi)
        d->comanda(d->id(), u"pause"_s);
    int conComando = 0, rifiutate = 0;
    for (auto &a : attese) {
        if (a.wait_for(5s) != std::future_status::ready)
            continue;
        const Risposta r = a.get();
        conComando += r.stato == 200 && remoto::comandi(r).size() == 1;
        rifiutate += r.stato != 200;
    }
    m.ferma();
    riga("9 held heartbeats of 2 accounts, then a command each",
         std::to_string(conComando) + " got their command, " + std::to_string(rifiutate) + " refused", m);
}

struct Attese
{
    double mediana = 0, massimo = 0;
    int fallite = 0;
};

// `quante` requests 30 ms apart, each given up after 5 s.
Attese misura(const ServerDiProva &s, int quante)
{
    ClienteHttp c(s.url());
    c.client().set_read_timeout(5s);
    c.client().set_connection_timeout(5s);
    std::vector<double> ms;
    Attese a;
    for (int i = 0; i < quante; ++i) {
        const auto t0 = Orologio::now();
        const bool riuscita = c.get("/api/auth/verify").stato == 401; // answered without a token
        ms.push_back(std::chrono::duration<double, std::milli>(Orologio::now() - t0).count());
        a.fallite += !riuscita;
        std::this_thread::sleep_for(30ms);
    }
    std::sort(ms.begin(), ms.end());
    a.mediana = ms[ms.size() / 2];
    a.massimo = ms.back();
    return a;
}

// Slow clients each sending one header line every 3 s, never ending their head.
void clientiLenti(int lenti)
{
    ServerDiProva s(opzioni());
    std::vector<std::unique_ptr<PresaGrezza>> prese;
    for (int i = 0; i < lenti; ++i) {
        prese.push_back(std::make_unique<PresaGrezza>(porta(s)));
        prese.back()->invia("GET /api/library/tracks HTTP/1.1\r\nHost: x\r\n");
    }
    std::atomic<bool> fine = false;
    std::atomic<int> chiuse = 0;
    std::thread gocciolio([&] {
        std::vector<bool> finita(prese.size());
        while (!fine) {
            for (size_t i = 0; i < prese.size(); ++i)
                if (!finita[i] && (prese[i]->chiusaDalServer() || !prese[i]->invia("X-Goccia: 1\r\n"))) {
                    finita[i] = true;
                    ++chiuse;
                }
            for (int k = 0; k < 30 && !fine; ++k)
                std::this_thread::sleep_for(100ms);
        }
    });
    std::this_thread::sleep_for(500ms);
    Memoria m(s.pid());
    const auto t0 = Orologio::now();
    const Attese a = misura(s, 200);
    const double durata = std::chrono::duration<double>(Orologio::now() - t0).count() - 0.03 * 200;
    m.ferma();
    const int chiusePrima = chiuse;
    fine = true;
    gocciolio.join();
    std::printf("| %d slow heads held | 200 requests, %.1f s beside the pauses: median %.2f ms, slowest %.1f ms, %d failed; "
                "%d slow ones cut meanwhile; up to %ld server threads | %ld MB | %+ld MB |\n",
                lenti, durata, a.mediana, a.massimo, a.fallite, chiusePrima, m.fili(), m.prima() / 1024,
                (m.massimo() - m.prima()) / 1024);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--server")
            programma = QString::fromLocal8Bit(argv[i + 1]);
    std::printf("server: %s\n\n| request | answer | RSS before | RSS highest, more |\n|---|---|---|---|\n",
                programma.isEmpty() ? "this build" : qPrintable(programma));
    testateEnormi();
    corpoAPezziOltreIlTetto();
    corpoAPezziSenzaAccesso();
    corpoSottoIlTettoSenzaAccesso();
    intervalliMoltiplicati();
    noveAttese();
    std::printf("\n| request | answer |\n|---|---|\n");
    intervalliAllaFine();
    tentativi();
    std::printf("\n| slow clients | other requests | RSS before | RSS highest, more |\n|---|---|---|---|\n");
    for (const int lenti : {0, 16, 200})
        clientiLenti(lenti);
    return 0;
}
