/*
 * Opens a TCP connection from a chosen loopback address, sends bytes exactly as given and collects
 * the raw answer. A failed connection leaves the descriptor at -1, a state that sending and
 * receiving both tolerate. The static functions work on the text received, and the receive loop
 * uses the header search itself to know when an answer is whole. The free functions at the end
 * build a sign-in request and run it through one short-lived connection.
 */
#pragma once

// A bare TCP connection to the server, for requests no well-behaved client
// would send: trickled heads, oversized headers, bodies that never come.
#include <httplib.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class PresaGrezza
{
public:
    // `da` picks the loopback address the connection comes from.
    PresaGrezza(int porta, const char *da = "127.0.0.1")
    {
        _presa = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, so the system picks a free one for this end.
        sockaddr_in locale{};
        locale.sin_family = AF_INET;
        inet_pton(AF_INET, da, &locale.sin_addr);
        sockaddr_in remoto{};
        remoto.sin_family = AF_INET;
        remoto.sin_port = htons(uint16_t(porta));
        inet_pton(AF_INET, "127.0.0.1", &remoto.sin_addr);
        // Binding has to come before connecting, since it fixes the source address the server
        // sees.
        if (::bind(_presa, reinterpret_cast<sockaddr *>(&locale), sizeof locale) != 0
            || ::connect(_presa, reinterpret_cast<sockaddr *>(&remoto), sizeof remoto) != 0) {
            ::close(_presa);
            _presa = -1;
        }
    }
    ~PresaGrezza()
    {
        if (_presa >= 0)
            ::close(_presa);
    }
    // Two copies would close the same descriptor.
    PresaGrezza(const PresaGrezza &) = delete;
    PresaGrezza &operator=(const PresaGrezza &) = delete;

    bool aperta() const { return _presa >= 0; }

    // False once the server has closed its end.
    bool invia(const std::string &dati)
    {
        size_t fatto = 0;
        while (_presa >= 0 && fatto < dati.size()) {
            // Without MSG_NOSIGNAL, writing to a connection closed by the peer would raise SIGPIPE
            // and end the test program. A send may also take only part of the data, hence the
            // loop.
            const ssize_t n = ::send(_presa, dati.data() + fatto, dati.size() - fatto, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            fatto += size_t(n);
        }
        return _presa >= 0;
    }

    // What arrived within `entro`, up to the end of one whole answer, at most
    // `massimo` bytes; `chiusa` tells whether the server closed the connection.
    std::string ricevi(std::chrono::milliseconds entro, bool *chiusa = nullptr, size_t massimo = 64u << 20)
    {
        std::string r;
        // One deadline covers the whole answer, so bytes that trickle in don't extend the wait.
        const auto fine = std::chrono::steady_clock::now() + entro;
        bool finita = false;
        while (!finita && r.size() < massimo && !completa(r)) {
            const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(fine - std::chrono::steady_clock::now());
            pollfd p{_presa, POLLIN, 0};
            // poll ignores a negative descriptor, so on a failed connection this waits out the
            // time and the result is empty.
            if (resto.count() <= 0 || ::poll(&p, 1, int(resto.count())) <= 0)
                break;
            char buffer[1 << 16];
            const ssize_t n = ::recv(_presa, buffer, sizeof buffer, 0);
            // Both an orderly close and a receive error count as closed. A timeout or a complete
            // answer leaves the flag false, even if the server closes just afterwards.
            if (n <= 0)
                finita = true;
            else
                r.append(buffer, size_t(n));
        }
        if (chiusa)
            *chiusa = finita;
        return r;
    }

    // Whether the server has closed the connection, without waiting.
    bool chiusaDalServer()
    {
        pollfd p{_presa, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0)
            return false;
        char c;
        // Peeking leaves the byte for a later receive. Unread data alone therefore means still
        // open, while a zero-length read or a hang-up means closed.
        return ::recv(_presa, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0 || (p.revents & (POLLHUP | POLLERR));
    }

    static int stato(const std::string &risposta)
    {
        // The prefix is 9 characters long, so in "HTTP/1.1 200 OK" the code sits at positions 9 to
        // 11 and at least 12 characters are needed. Anything else gives 0.
        return risposta.starts_with("HTTP/1.1 ") && risposta.size() >= 12 ? std::atoi(risposta.c_str() + 9) : 0;
    }
    static std::string intestazione(const std::string &risposta, const std::string &nome)
    {
        const auto fineTestata = risposta.find("\r\n\r\n");
        const std::string testata = risposta.substr(0, fineTestata);
        // Starting from the first line break skips the status line.
        for (size_t i = testata.find("\r\n"); i != std::string::npos; i = testata.find("\r\n", i + 2)) {
            // On the last header the search finds no further break, and the huge count that
            // results is cut by substr to the end of the text.
            const std::string riga = testata.substr(i + 2, testata.find("\r\n", i + 2) - i - 2);
            // The colon check makes the name match in full: "Content" does not match
            // "Content-Length".
            if (riga.size() > nome.size() && strncasecmp(riga.c_str(), nome.c_str(), nome.size()) == 0
                && riga[nome.size()] == ':')
                return riga.substr(riga.find_first_not_of(' ', nome.size() + 1));
        }
        return {};
    }
    static std::string corpo(const std::string &risposta)
    {
        const auto i = risposta.find("\r\n\r\n");
        return i == std::string::npos ? std::string() : risposta.substr(i + 4);
    }

private:
    static bool completa(const std::string &r)
    {
        const auto i = r.find("\r\n\r\n");
        if (i == std::string::npos)
            return false;
        const std::string lunghezza = intestazione(r, "Content-Length");
        // With the blank line at 40 and a length of 5, the answer is whole at 49 bytes. Without a
        // Content-Length it never counts as whole, and reading goes on until close or deadline.
        return !lunghezza.empty() && r.size() >= i + 4 + std::stoull(lunghezza);
    }

    int _presa = -1;
};

// A sign-in as the program sends it, and the status it gets over a bare
// connection from `da`.
inline std::string richiestaAccesso(const QString &chi, const QString &password)
{
    const std::string corpo = QJsonDocument(QJsonObject{{QStringLiteral("identifier"), chi},
                                                        {QStringLiteral("password"), password}})
                                  .toJson(QJsonDocument::Compact)
                                  .toStdString();
    // The length is taken from the serialised UTF-8 bytes, not from the characters: an "è" counts
    // as two.
    return "POST /api/auth/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: "
           + std::to_string(corpo.size()) + "\r\n\r\n" + corpo;
}

inline int statoAccesso(int porta, const char *da, const QString &chi, const QString &password)
{
    PresaGrezza c(porta, da);
    c.invia(richiestaAccesso(chi, password));
    // No answer in time, or no connection, comes out as status 0.
    return PresaGrezza::stato(c.ricevi(std::chrono::seconds(5)));
}
