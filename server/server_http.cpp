/*
 * Runs httplib's requests on a worker pool the server owns, so that a connection waiting for its
 * next request or for a held answer occupies no worker. An accepted socket goes to `_portineria`,
 * which hands it back through `lavora` to `servi` on a worker. After one request `servi` returns
 * the connection to the gate, dismisses it, or leaves it with a `Parcheggio`, which joins it to an
 * answer in whichever order the two arrive. `_mutex` guards `_fili`; once the pool is gone,
 * `lavora` drops new work.
 */
#include "server_http.h"

#include "contesto_richiesta.h"

#include <string_view>

namespace {

std::string testoRisposta(int stato, const std::string &corpo, bool chiudi)
{
    // Only the heartbeat's answers come this way.
    std::string r = "HTTP/1.1 " + std::to_string(stato) + (stato == 200 ? " OK\r\n" : " Service Unavailable\r\n");
    r += "Content-Type: application/json\r\nContent-Length: " + std::to_string(corpo.size()) + "\r\n";
    r += chiudi ? "Connection: close\r\n\r\n" : "Connection: Keep-Alive\r\n\r\n";
    return r + corpo;
}

} // namespace

// httplib owns the queue it is given and drops it when it stops listening;
// the workers stay with the server, which hands them work of its own.
class ServerHttp::Coda : public httplib::TaskQueue
{
public:
    explicit Coda(ServerHttp &s)
        : _s(s)
    {
    }
    void enqueue(std::function<void()> lavoro) override { _s.lavora(std::move(lavoro)); }
    void shutdown() override
    {
        // The gate closes first. The pool is then moved out under the lock but shut down outside
        // it, because a job still running may call `lavora`, which takes the same mutex.
        _s._portineria.chiudi();
        std::unique_ptr<FiliCrescenti> fili;
        {
            std::lock_guard blocco(_s._mutex);
            fili = std::move(_s._fili);
        }
        if (fili)
            fili->shutdown();
    }

private:
    ServerHttp &_s;
};

void Parcheggio::consegna(std::optional<std::pair<int, std::string>> risposta)
{
    std::unique_lock blocco(_mutex);
    _consegnata = true;
    _risposta = std::move(risposta);
    forseScrivi(blocco);
}

void Parcheggio::metti(std::shared_ptr<Connessione> c, bool tenere)
{
    std::unique_lock blocco(_mutex);
    _messa = true;
    _c = std::move(c);
    _tenere = tenere;
    forseScrivi(blocco);
}

void Parcheggio::forseScrivi(std::unique_lock<std::mutex> &blocco)
{
    // Both halves call this, and only the second finds everything in place. Moving `_c` out
    // afterwards keeps the answer from being written twice.
    if (!_messa || !_consegnata || !_c)
        return;
    auto c = std::move(_c);
    auto risposta = std::move(_risposta);
    const bool tenere = _tenere;
    // Released before `lavora` takes the server's mutex, so the two locks are not held together.
    blocco.unlock();
    if (!risposta)
        return; // nobody is listening: the connection closes
    auto lavoro = [&s = _server, c, risposta, tenere] {
        const std::string testo = testoRisposta(risposta->first, risposta->second, !tenere);
        if (scriviTutto(c->presa, testo.data(), testo.size(), s.attesaScrittura()) && tenere)
            s.riprendi(c); // back to waiting for its next request
    };
    _server.lavora(std::move(lavoro));
}

ServerHttp::ServerHttp(Opzioni opzioni)
    : _opzioni(opzioni)
    , _portineria(opzioni.limiti, [this](std::shared_ptr<Connessione> c) { lavora([this, c] { servi(c); }); })
{
    new_task_queue = [this] {
        std::lock_guard blocco(_mutex);
        _fili = std::make_unique<FiliCrescenti>(_opzioni.fili, _opzioni.massimoFili);
        return new Coda(*this);
    };
}

ServerHttp::~ServerHttp()
{
    _portineria.chiudi();
}

std::chrono::milliseconds ServerHttp::attesaScrittura() const
{
    // 5 s and 500000 µs give 5500 ms.
    return std::chrono::seconds(write_timeout_sec_) + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                          std::chrono::microseconds(write_timeout_usec_));
}

void ServerHttp::lavora(std::function<void()> lavoro)
{
    std::lock_guard blocco(_mutex);
    if (_fili)
        _fili->enqueue(std::move(lavoro));
}

bool ServerHttp::process_and_close_socket(socket_t sock)
{
    _portineria.accogli(std::make_shared<Connessione>(sock));
    // The connection now belongs to the gate, so the worker is free at once.
    return true;
}

void ServerHttp::servi(std::shared_ptr<Connessione> c)
{
    ContestoRichiesta &contesto = ::contesto();
    contesto = {};
    contesto.presa = c->presa;
    contesto.scadenzaCorpo = std::chrono::steady_clock::now() + _opzioni.limiti.tempo;
    FlussoConnessione flusso(*c, attesaScrittura());
    // Counted before the request is served, so with a maximum of 100 the hundredth answer is the
    // last.
    const bool ultima = ++c->servite >= keep_alive_max_count_;
    bool chiusa = false;
    const bool scritta = process_request(flusso, ultima, chiusa, [](httplib::Request &req) {
        // Ranges are answered by the handlers: httplib's own answer to them
        // is built whole in memory.
        ::contesto().intervalli = std::move(req.ranges);
        req.ranges.clear();
    });
    const bool tenere = scritta && !chiusa && !ultima && flusso.chiudiRichiesta();
    // Taken out before the context is reset, which would drop it.
    auto parcheggio = std::move(contesto.parcheggio);
    contesto = {};
    // Handed over even when the connection is not to be kept: the answer must still be written
    // before it closes.
    if (parcheggio)
        parcheggio->metti(std::move(c), tenere);
    else if (tenere)
        _portineria.accogli(std::move(c));
    else
        _portineria.congeda(std::move(c));
}
