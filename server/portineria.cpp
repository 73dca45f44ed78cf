/*
 * Reads requests from many sockets on one epoll thread and passes a connection on once its request
 * can be served. Other threads put connections into _nuove under _mutex and write to the eventfd
 * _sveglia; gira() moves them into _voci, its own map. Readable sockets go through leggi() to
 * decidi(), which acts on what esamina() finds: wait, refuse, or call _pronta on this same thread.
 * gira() also cuts overdue connections, and chiudi() must end the thread before the descriptors
 * are closed.
 */
#include "portineria.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds passo{50}; // how often deadlines are looked at

bool uguale(std::string_view a, std::string_view b)
{
    // Sizes are compared first because a view has no terminating null to stop strncasecmp().
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view senzaSpazi(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

void rifiuta(int presa, const char *stato)
{
    // Sent without blocking, as one slow client would hold up the thread for the others;
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
    const std::string r = std::string("HTTP/1.1 ") + stato + "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    (void)::send(presa, r.data(), r.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

} // namespace

Portineria::Portineria(Limiti limiti, Pronta pronta)
    : _limiti(limiti)
    , _pronta(std::move(pronta))
    , _epoll(epoll_create1(EPOLL_CLOEXEC))
    , _sveglia(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.fd = _sveglia;
    epoll_ctl(_epoll, EPOLL_CTL_ADD, _sveglia, &e);
    // Started last, when both descriptors exist and _sveglia is registered.
    _filo = std::thread([this] { gira(); });
}

Portineria::~Portineria()
{
    chiudi();
    ::close(_sveglia);
    ::close(_epoll);
}

void Portineria::accogli(std::shared_ptr<Connessione> c)
{
    {
        std::lock_guard blocco(_mutex);
        // Checked under the same lock that sets it, so nothing is queued after gira() has emptied
        // the list for good.
        if (_chiusa)
            return;
        _nuove.emplace_back(std::move(c), false);
    }
    // Wakes epoll_wait(). Several writes may add up to one wake-up, which is enough because gira()
    // takes the whole list.
    const std::uint64_t uno = 1;
    (void)::write(_sveglia, &uno, sizeof uno);
}

void Portineria::congeda(std::shared_ptr<Connessione> c)
{
    ::shutdown(c->presa, SHUT_WR);
    c->dati.clear();
    {
        std::lock_guard blocco(_mutex);
        if (_chiusa)
            return;
        _nuove.emplace_back(std::move(c), true);
    }
    const std::uint64_t uno = 1;
    (void)::write(_sveglia, &uno, sizeof uno);
}

void Portineria::chiudi()
{
    {
        std::lock_guard blocco(_mutex);
        _chiusa = true;
    }
    const std::uint64_t uno = 1;
    (void)::write(_sveglia, &uno, sizeof uno);
    // The check lets the destructor call this again after an explicit chiudi(). Not to be called
    // from _pronta: the thread cannot join itself.
    if (_filo.joinable())
        _filo.join();
}

Portineria::Esito Portineria::esamina(Connessione &c) const
{
    const auto fine = c.dati.find("\r\n\r\n");
    if (fine == std::string::npos)
        return c.dati.size() > _limiti.testata ? Esito::troppo : Esito::aspetta;
    if (fine + 4 > _limiti.testata)
        return Esito::troppo;
    // For "GET / HTTP/1.1", "Host: a" and the blank line, fine is 23 and the body starts at 27.
    c.fineTestata = fine + 4;
    bool aPezzi = false;
    std::size_t lunghezza = 0;
    const std::string_view testata(c.dati.data(), fine);
    // Starts at the first line break, so the request line is skipped.
    for (std::size_t i = testata.find("\r\n"); i != std::string_view::npos;) {
        const std::size_t j = testata.find("\r\n", i + 2);
        const std::string_view riga = testata.substr(i + 2, j == std::string_view::npos ? j : j - i - 2);
        const auto due = riga.find(':');
        if (due != std::string_view::npos) {
            const std::string_view nome = riga.substr(0, due), valore = senzaSpazi(riga.substr(due + 1));
            if (uguale(nome, "Content-Length"))
                lunghezza = std::strtoull(std::string(valore).c_str(), nullptr, 10);
            else if (uguale(nome, "Transfer-Encoding"))
                aPezzi = !uguale(valore, "identity");
        }
        i = j;
    }
    // A chunked body does not tell its length beforehand, so the connection goes on as soon as the
    // head is whole.
    if (aPezzi) {
        c.fineCorpo.reset();
        return Esito::pronta;
    }
    // With a head of 200 bytes and a length of 1000, waits for 1200 bytes. A length of 70000
    // exceeds the default 65536 and goes on at once.
    c.fineCorpo = c.fineTestata + lunghezza;
    // A larger body is the workers' to read: an upload after its token is
    // checked, anything else refused before it comes.
    return lunghezza > _limiti.corpoAnticipato || c.dati.size() >= *c.fineCorpo ? Esito::pronta : Esito::aspetta;
}

void Portineria::entra(std::shared_ptr<Connessione> c, bool congedata, Orologio::time_point adesso)
{
    const int presa = c->presa;
    epoll_event e{};
    e.events = EPOLLIN | EPOLLRDHUP;
    e.data.fd = presa;
    if (epoll_ctl(_epoll, EPOLL_CTL_ADD, presa, &e) != 0)
        return;
    Voce &v = _voci[presa];
    v.congedata = congedata;
    // Bytes left from the previous read may already hold a whole request, and the socket need not
    // become readable again, hence the decidi() below.
    v.iniziata = !congedata && !c->dati.empty(); // a pipelined request is under way
    v.scadenza = adesso + (v.iniziata ? _limiti.tempo : _limiti.riposo);
    v.c = std::move(c);
    if (v.iniziata)
        decidi(presa, v);
}

void Portineria::leggi(Voce &v, Orologio::time_point adesso)
{
    Connessione &c = *v.c;
    // The largest head and early body fit, so esamina() reaches a decision before reading stops
    // for good.
    const std::size_t massimo = _limiti.testata + _limiti.corpoAnticipato + 1;
    char buffer[1 << 14];
    bool finita = false;
    // At most 64 reads of 16 KiB, 1 MiB a turn, so one fast sender cannot keep the thread. epoll
    // is level-triggered and reports what is left.
    for (int volte = 0; !finita && c.dati.size() < massimo && volte < 64; ++volte) {
        const ssize_t n = ::recv(c.presa, buffer, std::min(sizeof buffer, massimo - c.dati.size()), MSG_DONTWAIT);
        finita = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        if (n <= 0 && !finita)
            break;
        if (n > 0 && !v.congedata)
            c.dati.append(buffer, size_t(n));
    }
    const int presa = c.presa;
    if (v.congedata) {
        if (finita || adesso >= v.scadenza) {
            epoll_ctl(_epoll, EPOLL_CTL_DEL, presa, nullptr);
            _voci.erase(presa);
        }
        return;
    }
    if (!v.iniziata && !c.dati.empty()) {
        v.iniziata = true;
        // Set once, at the first byte; later bytes do not extend it.
        v.scadenza = adesso + _limiti.tempo;
    }
    // When decidi() returns false, v is already erased, so nothing after it may touch v or c.
    if (decidi(presa, v) && finita) { // gone before its request was whole
        epoll_ctl(_epoll, EPOLL_CTL_DEL, presa, nullptr);
        _voci.erase(presa);
    }
}

bool Portineria::decidi(int presa, Voce &v)
{
    const Esito esito = esamina(*v.c);
    if (esito == Esito::aspetta)
        return true;
    epoll_ctl(_epoll, EPOLL_CTL_DEL, presa, nullptr);
    // Taken out before the erase destroys v; c keeps the connection until the refusal is sent or
    // _pronta has it.
    std::shared_ptr<Connessione> c = std::move(v.c);
    _voci.erase(presa);
    if (esito == Esito::troppo)
        rifiuta(presa, "431 Request Header Fields Too Large");
    else
        _pronta(std::move(c));
    return false;
}

void Portineria::gira()
{
    auto ultimoGiro = Orologio::now();
    epoll_event eventi[64];
    for (;;) {
        const int n = epoll_wait(_epoll, eventi, 64, int(passo.count()));
        const auto adesso = Orologio::now();
        for (int i = 0; i < n; ++i) {
            if (eventi[i].data.fd == _sveglia) {
                std::uint64_t quante;
                (void)::read(_sveglia, &quante, sizeof quante);
                std::vector<std::pair<std::shared_ptr<Connessione>, bool>> nuove;
                {
                    std::lock_guard blocco(_mutex);
                    if (_chiusa) {
                        _voci.clear();
                        _nuove.clear();
                        return;
                    }
                    nuove.swap(_nuove);
                }
                for (auto &[c, congedata] : nuove)
                    entra(std::move(c), congedata, adesso);
            } else if (auto it = _voci.find(eventi[i].data.fd); it != _voci.end()) {
                leggi(it->second, adesso);
            }
        }
        // Busy sockets wake the loop far more often than every 50 ms; this keeps the walk over the
        // whole map to that pace.
        if (adesso - ultimoGiro < passo)
            continue;
        ultimoGiro = adesso;
        for (auto it = _voci.begin(); it != _voci.end();) {
            if (it->second.scadenza > adesso) {
                ++it;
                continue;
            }
            // Silence before a request just ends the connection.
            if (it->second.iniziata && !it->second.congedata)
                rifiuta(it->first, "408 Request Timeout");
            epoll_ctl(_epoll, EPOLL_CTL_DEL, it->first, nullptr);
            it = _voci.erase(it);
        }
    }
}
