#include "presa_richiesta.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string>

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

int porta(const sockaddr_storage &s)
{
    if (s.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(s).sin_port);
    if (s.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(s).sin6_port);
    return -1;
}

// One end of the connection, compared as httplib writes it into a request.
bool estremo(int presa, bool remoto, const std::string &indirizzo, int p)
{
    sockaddr_storage s{};
    socklen_t n = sizeof s;
    auto *a = reinterpret_cast<sockaddr *>(&s);
    if ((remoto ? getpeername(presa, a, &n) : getsockname(presa, a, &n)) != 0 || porta(s) != p)
        return false;
    char testo[NI_MAXHOST];
    return getnameinfo(a, n, testo, sizeof testo, nullptr, 0, NI_NUMERICHOST) == 0 && indirizzo == testo;
}

bool dellaRichiesta(int presa, const httplib::Request &req)
{
    return estremo(presa, true, req.remote_addr, req.remote_port)
           && estremo(presa, false, req.local_addr, req.local_port);
}

} // namespace

int presaDellaRichiesta(const httplib::Request &req)
{
    // A connection stays on one worker for its whole life.
    thread_local int ultima = -1;
    if (ultima >= 0 && dellaRichiesta(ultima, req))
        return ultima;
    std::error_code e;
    for (std::filesystem::directory_iterator it("/proc/self/fd", e), fine; !e && it != fine; it.increment(e)) {
        const std::string nome = it->path().filename().string();
        int presa = -1;
        if (std::from_chars(nome.data(), nome.data() + nome.size(), presa).ec == std::errc() && presa >= 0
            && dellaRichiesta(presa, req))
            return ultima = presa;
    }
    return -1;
}

bool presaChiusa(int presa)
{
    pollfd p{presa, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0)
        return false;
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
        return true;
    // Readable: the end of the stream, or bytes of a next request.
    char c;
    const ssize_t n = recv(presa, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}
