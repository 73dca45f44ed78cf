#include "presa_richiesta.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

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
