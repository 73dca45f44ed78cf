/*
 * Runs a public HTTP listener with the music and identity routes, and an optional loopback one
 * that injects faults and loads test data. Public requests first pass a filter, which applies a
 * matching fault, then checks the token, then limits the body, and leaves what it found in a
 * per-thread context for the handlers. The constructor installs the filter and the routes,
 * collega() binds the ports, ascolta() blocks while serving and ferma() ends it, so they are
 * called in that order.
 */
#include "server_ondalia.h"

#include "contesto_richiesta.h"
#include "risposte.h"

#include <QJsonArray>

#include <thread>

using namespace risposte;
using namespace Qt::StringLiterals;

namespace {

// Workers always there; more join while held heartbeats keep these busy.
constexpr std::size_t fili = 16;

// Bodies read before a handler may refuse them: small unless signed in, and
// only an upload large.
constexpr std::size_t corpoSenzaAccesso = 64u << 10, corpoConAccesso = 2u << 20;

// An exact match: a longer path, or one with a slash at the end, gets the ordinary body limits.
bool caricamento(const std::string &percorso)
{
    return percorso == "/api/library/upload";
}

// Handlers that read a chunked body themselves, up to their own cap.
bool leggeAPezzi(const std::string &percorso)
{
    return caricamento(percorso) || percorso.starts_with("/api/remote/");
}

// Both worker counts come from o.fili: 1024 gives 16 workers that may grow to 1024, while 8 gives
// 8 that cannot grow. The early body limit is the signed-out one, since the token is looked at
// only in the filter.
ServerHttp::Opzioni opzioniHttp(const OpzioniServer &o)
{
    ServerHttp::Opzioni h;
    h.limiti.tempo = o.tempoRichiesta;
    h.limiti.corpoAnticipato = corpoSenzaAccesso;
    h.fili = std::min(fili, o.fili);
    h.massimoFili = o.fili;
    return h;
}

// Under /api/ a path needs a token unless it is listed here, so a new route asks for sign-in by
// default. Exact entries open one path only: /api/get is open, /api/get/5 is not. The prefixes end
// in a slash, so a bare /api/releases still needs a token.
bool richiedeAccesso(const std::string &percorso)
{
    if (!percorso.starts_with("/api/"))
        return false;
    return percorso != "/api/auth/login" && !percorso.starts_with("/api/app-auth/")
           && !percorso.starts_with("/api/library/cover/") && percorso != "/api/get" && percorso != "/api/search"
           && !percorso.starts_with("/api/releases/");
}

// The token after the 7 characters of "Bearer ", compared with case. A missing header or another
// scheme, such as "Basic abc", gives an empty string.
std::string bearer(const httplib::Request &req)
{
    const std::string h = req.get_header_value("Authorization");
    return h.starts_with("Bearer ") ? h.substr(7) : std::string();
}

} // namespace

// One context per thread: the filter fills it, and a handler running on the same thread finds it
// without an extra parameter. Work moved to another thread would see a different object, so it
// must copy what it needs first.
ContestoRichiesta &contesto()
{
    thread_local ContestoRichiesta c;
    return c;
}

// _presenza and _http are built from _opzioni, which works because the class declares _opzioni
// before them; the parameter itself has been moved from by then.
ServerOndalia::ServerOndalia(OpzioniServer opzioni, LibreriaServer &libreria, Identita &identita, DatiUtente &dati)
    : _opzioni(std::move(opzioni))
    , _libreria(libreria)
    , _identita(identita)
    , _dati(dati)
    , _presenza(_opzioni.presenza)
    , _http(opzioniHttp(_opzioni))
{
    // One cap for the whole server, so it must admit the largest upload; the filter narrows it for
    // the other paths.
    _http.set_payload_max_length(_opzioni.massimoCaricamento);
    _http.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr e) {
        // The client gets only this general text, while the details of a std::exception go to
        // stderr. Anything else thrown is answered with the same 500.
        std::string messaggio = "errore interno";
        try {
            std::rethrow_exception(e);
        } catch (const std::exception &ex) {
            std::fprintf(stderr, "ondalia-server: %s\n", ex.what());
        } catch (...) {
        }
        errore(res, 500, messaggio);
    });
    // httplib tries patterns in the order they were registered, so where two match the same path
    // and method the earlier one wins.
    preparaFiltro();
    rotteLibreria();
    rotteUtente();
    rotteIdentita();
    rotteRemoto();
    rotteTesti();
    rotteRilasci();
    paginaAttivazione();
    rotteAmministrazione();
}

bool ServerOndalia::collega()
{
    // Port 0 asks the system for a free port. Either way of binding gives -1 on failure, which the
    // next check catches.
    _porta = _opzioni.porta == 0 ? _http.bind_to_any_port(_opzioni.indirizzo)
                                 : (_http.bind_to_port(_opzioni.indirizzo, _opzioni.porta) ? _opzioni.porta : -1);
    if (_porta <= 0)
        return false;
    if (_opzioni.urlPubblico.empty())
        _opzioni.urlPubblico = "http://" + _opzioni.indirizzo + ":" + std::to_string(_porta);
    if (_opzioni.portaAmministrazione) {
        // The fault switchboard only ever listens on loopback.
        const int p = *_opzioni.portaAmministrazione;
        _portaAmministrazione = p == 0 ? _amministrazione.bind_to_any_port("127.0.0.1")
                                       : (_amministrazione.bind_to_port("127.0.0.1", p) ? p : -1);
        if (_portaAmministrazione <= 0)
            return false;
    }
    return true;
}

void ServerOndalia::ascolta()
{
    // listen_after_bind() blocks, so the second listener needs its own thread. Once the public one
    // returns, the other is stopped and joined, because destroying a std::thread that is still
    // joinable ends the program.
    std::thread amministrazione;
    if (_portaAmministrazione > 0)
        amministrazione = std::thread([this] { _amministrazione.listen_after_bind(); });
    _http.listen_after_bind();
    if (amministrazione.joinable()) {
        _amministrazione.stop();
        amministrazione.join();
    }
}

void ServerOndalia::ferma()
{
    _presenza.chiudi(); // held heartbeats would keep the workers busy
    _http.stop();
    _amministrazione.stop();
}

void ServerOndalia::preparaFiltro()
{
    _http.set_pre_routing_handler([this](const httplib::Request &req, httplib::Response &res) {
        ContestoRichiesta &c = contesto();
        // Faults come before the token check, so a test can break a path without signing in.
        if (auto g = _guasti.colpisci(req.path)) {
            if (g->ritardoMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(g->ritardoMs));
            // The worker stays occupied while it waits. If the fault sets neither chiudi nor
            // stato, the request then goes on as usual.
            if (g->trattieni)
                _guasti.attendiRilascio(req.path, std::chrono::minutes(2));
            if (g->chiudi) {
                // A head that promises a body, then the connection goes.
                res.set_content_provider(1, "text/plain", [](size_t, size_t, httplib::DataSink &) { return false; });
                return httplib::Server::HandlerResponse::Handled;
            }
            if (g->stato > 0) {
                if (g->posizione)
                    res.set_header("Location", *g->posizione);
                if (g->corpo) {
                    res.status = g->stato;
                    res.set_content(*g->corpo, "application/json");
                } else {
                    errore(res, g->stato, "guasto di prova");
                }
                return httplib::Server::HandlerResponse::Handled;
            }
            // Reached only when the fault has no answer of its own: the request is served for
            // real, with these values kept in the context.
            c.taglio = g->tagliaDopo;
            c.ritardoCorpoMs = g->ritardoCorpoMs;
        }
        if (richiedeAccesso(req.path)) {
            const std::string token = bearer(req);
            c.account = _identita.accountDelToken(token);
            if (!c.account) {
                errore(res, 401, "Token non valido o scaduto");
                return httplib::Server::HandlerResponse::Handled;
            }
            c.sessione = Identita::impronta(token);
        }
        // With the default options: 200 MB for an upload, 2 MB when signed in, 64 KB otherwise.
        // The open paths never set the account here, so a 100 KB login body is refused.
        const std::size_t massimo = caricamento(req.path) ? _opzioni.massimoCaricamento
                                    : c.account             ? corpoConAccesso
                                                            : corpoSenzaAccesso;
        // A chunked body declares no length, and the check below takes a missing Content-Length as
        // 0, so it would pass any size. Only handlers that count the bytes themselves may receive
        // one.
        if (req.has_header("Transfer-Encoding") && !leggeAPezzi(req.path)) {
            errore(res, 411, "Serve la lunghezza del corpo (Content-Length)");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.get_header_value<std::uint64_t>("Content-Length") > massimo) {
            errore(res, 413, "Il corpo della richiesta supera " + std::to_string(std::max<std::size_t>(1, massimo >> 20))
                                 + " MB");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (caricamento(req.path))
            c.scadenzaCorpo = std::chrono::steady_clock::now() + _opzioni.tempoCaricamento;
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

// The filter is installed on _http alone, so these routes ask for no token; they are reached only
// through the loopback address bound in collega().
void ServerOndalia::rotteAmministrazione()
{
    _amministrazione.Post("/guasti", [this](const httplib::Request &req, httplib::Response &res) {
        auto o = oggetto(req, res);
        if (!o)
            return;
        Guasto g;
        g.prefisso = o->value(u"prefisso").toString(u"/"_s).toStdString();
        g.ritardoMs = o->value(u"ritardoMs").toInt();
        g.stato = o->value(u"stato").toInt();
        g.tagliaDopo = o->value(u"tagliaDopo").toInteger(-1);
        g.trattieni = o->value(u"trattieni").toBool();
        g.chiudi = o->value(u"chiudi").toBool();
        g.volte = o->value(u"volte").toInt(-1);
        g.ritardoCorpoMs = o->value(u"ritardoCorpoMs").toInt();
        if (o->value(u"corpo").isString())
            g.corpo = o->value(u"corpo").toString().toStdString();
        if (o->value(u"posizione").isString())
            g.posizione = o->value(u"posizione").toString().toStdString();
        // Read after corpo, so it wins when both are given.
        if (o->value(u"corpoBase64").isString()) // bytes that are not valid text
            g.corpo = QByteArray::fromBase64(o->value(u"corpoBase64").toString().toLatin1()).toStdString();
        // 0 means no answer of its own, as the filter replies only to a stato above 0. Otherwise
        // it must be an HTTP status: 99 and 600 are refused, 503 is taken.
        if (g.stato != 0 && (g.stato < 100 || g.stato > 599))
            return errore(res, 400, "stato non valido");
        _guasti.aggiungi(std::move(g));
        res.status = 204;
    });
    _amministrazione.Delete("/guasti", [this](const httplib::Request &, httplib::Response &res) {
        _guasti.svuota();
        res.status = 204;
    });
    _amministrazione.Post("/riscansiona", [this](const httplib::Request &, httplib::Response &res) {
        _libreria.scansiona(false);
        res.status = 204;
    });
    _amministrazione.Get("/presenza", [this](const httplib::Request &, httplib::Response &res) {
        json(res, 200, QJsonObject{{u"dispositivi"_s, qint64(_presenza.quanti())}});
    });
    // Plays at chosen times, for tests and the demo's pictures of the history:
    // {"utente": ..., "sostituisci": true, "ascolti": [{"trackId": ..., "at": ms}, ...]}.
    _amministrazione.Post("/ascolti", [this](const httplib::Request &req, httplib::Response &res) {
        auto o = oggetto(req, res);
        if (!o)
            return;
        const std::string utente = o->value(u"utente").toString().toStdString();
        if (o->value(u"sostituisci").toBool())
            _dati.svuotaCronologia(utente);
        for (const QJsonValue &v : o->value(u"ascolti").toArray()) {
            const QJsonObject a = v.toObject();
            // Qt keeps JSON numbers under the Double type, so isDouble() is the test for a number
            // even though the time is read as an integer.
            if (!a.value(u"trackId").isString() || !a.value(u"at").isDouble())
                return errore(res, 400, "ogni ascolto vuole trackId e at");
            _dati.registraAscolto(utente, a.value(u"trackId").toString().toStdString(),
                                  a.value(u"at").toInteger());
        }
        res.status = 204;
    });
    _amministrazione.Get("/brani", [this](const httplib::Request &, httplib::Response &res) {
        QJsonArray ids;
        for (const TracciaServer &t : _libreria.trova([](const TracciaServer &) { return true; }))
            ids.append(q(t.id));
        json(res, 200, ids);
    });
    _amministrazione.Get("/salute", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("ok", "text/plain");
    });
}
