#pragma once

#include "connessione.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Connections wait here, on one thread and off the workers, until a whole
// request head (and a small body) has come: a client that trickles its
// bytes, or sends none, holds no worker, and is cut when its time is up.
class Portineria
{
public:
    struct Limiti
    {
        std::size_t testata = 32u << 10;         // request line and headers
        std::size_t corpoAnticipato = 64u << 10; // a body this small comes whole before a worker
        std::chrono::milliseconds tempo{15000};  // from a request's first byte
        std::chrono::milliseconds riposo{5000};  // an idle connection before its next request
    };
    using Pronta = std::function<void(std::shared_ptr<Connessione>)>;

    Portineria(Limiti limiti, Pronta pronta);
    ~Portineria();

    // From any thread; after chiudi() the connection is closed at once.
    void accogli(std::shared_ptr<Connessione> c);
    // Answered for the last time: what the client still sends is dropped
    // for a moment before the connection closes, so that the answer is not
    // lost to a reset.
    void congeda(std::shared_ptr<Connessione> c);
    void chiudi();

private:
    using Orologio = std::chrono::steady_clock;
    struct Voce
    {
        std::shared_ptr<Connessione> c;
        Orologio::time_point scadenza;
        bool iniziata = false;
        bool congedata = false;
    };
    enum class Esito { aspetta, pronta, troppo };

    void gira();
    void entra(std::shared_ptr<Connessione> c, bool congedata, Orologio::time_point adesso);
    void leggi(Voce &v, Orologio::time_point adesso);
    // Hands the connection on, refuses it, or keeps it; false when it left.
    bool decidi(int presa, Voce &v);
    Esito esamina(Connessione &c) const;

    const Limiti _limiti;
    const Pronta _pronta;
    int _epoll = -1, _sveglia = -1;
    std::mutex _mutex;
    std::vector<std::pair<std::shared_ptr<Connessione>, bool>> _nuove; // congedata or not
    bool _chiusa = false;
    std::map<int, Voce> _voci; // the thread's own
    std::thread _filo;
};
