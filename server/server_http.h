#pragma once

#include "fili_crescenti.h"
#include "portineria.h"

#include <httplib.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

class ServerHttp;

// An answer that comes later than its request, written off the workers that
// read it: a held heartbeat. The connection and the answer may come in
// either order, from different threads.
class Parcheggio
{
public:
    explicit Parcheggio(ServerHttp &server)
        : _server(server)
    {
    }
    // A JSON answer; none closes the connection unanswered.
    void consegna(std::optional<std::pair<int, std::string>> risposta);
    // The connection, and whether it may carry another request afterwards.
    void metti(std::shared_ptr<Connessione> c, bool tenere);

private:
    void forseScrivi(std::unique_lock<std::mutex> &blocco);

    ServerHttp &_server;
    std::mutex _mutex;
    std::shared_ptr<Connessione> _c;
    bool _messa = false, _tenere = false, _consegnata = false;
    std::optional<std::pair<int, std::string>> _risposta;
};

// httplib's server with connections kept by a Portineria between requests,
// so that only whole request heads reach the workers, and answers that can
// be handed in later (Parcheggio).
class ServerHttp : public httplib::Server
{
public:
    struct Opzioni
    {
        Portineria::Limiti limiti;
        std::size_t fili = 16, massimoFili = 1024;
    };
    explicit ServerHttp(Opzioni opzioni);
    ~ServerHttp() override;

    // Runs `lavoro` on a worker; dropped once the server has stopped.
    void lavora(std::function<void()> lavoro);
    void riprendi(std::shared_ptr<Connessione> c) { _portineria.accogli(std::move(c)); }
    std::chrono::milliseconds attesaScrittura() const;

private:
    class Coda;
    bool process_and_close_socket(socket_t sock) override;
    void servi(std::shared_ptr<Connessione> c);

    const Opzioni _opzioni;
    std::mutex _mutex;
    std::unique_ptr<FiliCrescenti> _fili;
    Portineria _portineria;
};
