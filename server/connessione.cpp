/*
 * Carries requests and answers over a connected socket with bounded waits. Bytes received gather
 * in the connection's buffer, which outlives a single request; the stream reads from it first and
 * goes to the socket when it runs dry. Once a read fails, the stream stays broken and the
 * connection cannot be closed off for another request.
 */
#include "connessione.h"

#include "contesto_richiesta.h"

#include <algorithm>
#include <cstring>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool pronta(int presa, short evento, std::chrono::milliseconds entro)
{
    pollfd p{presa, evento, 0};
    for (;;) {
        // A negative timeout would make poll wait forever, hence the floor of zero. An interrupted
        // wait starts again with the full time.
        const int r = ::poll(&p, 1, int(std::max<std::int64_t>(0, entro.count())));
        if (r >= 0 || errno != EINTR)
            return r > 0;
    }
}

void estremo(int presa, bool remoto, std::string &ip, int &porta)
{
    sockaddr_storage s{};
    socklen_t n = sizeof s;
    auto *a = reinterpret_cast<sockaddr *>(&s);
    if ((remoto ? getpeername(presa, a, &n) : getsockname(presa, a, &n)) != 0)
        return;
    char testo[NI_MAXHOST], servizio[NI_MAXSERV];
    if (getnameinfo(a, n, testo, sizeof testo, servizio, sizeof servizio, NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = testo;
        porta = std::atoi(servizio);
    }
}

} // namespace

Connessione::~Connessione()
{
    ::shutdown(presa, SHUT_RDWR);
    ::close(presa);
}

// The wait applies to each piece, not to the whole: a peer that keeps taking a little can make the
// call last much longer than attesa.
bool scriviTutto(int presa, const char *dati, std::size_t n, std::chrono::milliseconds attesa)
{
    while (n > 0) {
        if (!pronta(presa, POLLOUT, attesa))
            return false;
        // Without MSG_NOSIGNAL, writing to a peer that has gone would raise SIGPIPE and by default
        // end the process.
        const ssize_t k = ::send(presa, dati, n, MSG_NOSIGNAL);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return false;
        dati += k;
        n -= size_t(k);
    }
    return true;
}

FlussoConnessione::FlussoConnessione(Connessione &c, std::chrono::milliseconds attesa)
    : _c(c)
    , _attesa(attesa)
{
}

bool FlussoConnessione::riempi()
{
    const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(contesto().scadenzaCorpo
                                                                             - std::chrono::steady_clock::now());
    // The shorter limit wins: with 300 ms left before the body's deadline and a wait of 5000, poll
    // gets 300. A sender that trickles bytes therefore cannot push the deadline back.
    if (_rotta || resto.count() <= 0 || !pronta(_c.presa, POLLIN, std::min(resto, _attesa)))
        return !(_rotta = true);
    // What was read is not kept: an upload would sit here beside its copy.
    _scartati += _pos;
    _c.dati.erase(0, _pos);
    _pos = 0;
    char buffer[1 << 16];
    ssize_t n;
    do
        n = ::recv(_c.presa, buffer, sizeof buffer, 0);
    while (n < 0 && errno == EINTR);
    if (n <= 0)
        return !(_rotta = true);
    _c.dati.append(buffer, size_t(n));
    return true;
}

bool FlussoConnessione::is_readable() const
{
    // Buffered bytes come first, since the socket may have nothing more to send when the whole
    // body is already here.
    return _pos < _c.dati.size() || pronta(_c.presa, POLLIN, _attesa);
}

bool FlussoConnessione::is_writable() const
{
    return pronta(_c.presa, POLLOUT, _attesa);
}

ssize_t FlussoConnessione::read(char *ptr, size_t size)
{
    if (_pos >= _c.dati.size() && !riempi())
        return -1;
    // May give fewer bytes than asked: with 100 buffered and 400 wanted it returns 100, and the
    // caller reads again.
    const size_t k = std::min(size, _c.dati.size() - _pos);
    std::memcpy(ptr, _c.dati.data() + _pos, k);
    _pos += k;
    return ssize_t(k);
}

ssize_t FlussoConnessione::write(const char *ptr, size_t size)
{
    if (contesto().parcheggio) // this answer goes out later, from elsewhere
        return ssize_t(size);
    return scriviTutto(_c.presa, ptr, size, _attesa) ? ssize_t(size) : -1;
}

void FlussoConnessione::get_remote_ip_and_port(std::string &ip, int &port) const
{
    estremo(_c.presa, true, ip, port);
}

void FlussoConnessione::get_local_ip_and_port(std::string &ip, int &port) const
{
    estremo(_c.presa, false, ip, port);
}

bool FlussoConnessione::chiudiRichiesta()
{
    if (_rotta || !_c.fineCorpo)
        return false;
    // Bytes consumed since the start, including those riempi has erased, so that they compare with
    // fineCorpo. With fineCorpo at 500 and 200 consumed, 300 more must be in the buffer, or the
    // connection is not kept.
    const std::size_t letti = _scartati + _pos;
    if (letti < *_c.fineCorpo) { // a body refused unread: skipped when it is all here
        if (_pos + (*_c.fineCorpo - letti) > _c.dati.size())
            return false;
        _pos += *_c.fineCorpo - letti;
    }
    // What lies beyond the body stays in the buffer, as it may be the start of the next request.
    _c.dati.erase(0, _pos);
    _c.fineTestata = 0;
    _c.fineCorpo.reset();
    return true;
}
