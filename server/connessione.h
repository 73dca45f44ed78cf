#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

// One client connection between requests: its socket and the bytes that
// came ahead of what was read so far.
struct Connessione
{
    explicit Connessione(int presa)
        : presa(presa)
    {
    }
    ~Connessione();
    Connessione(const Connessione &) = delete;
    Connessione &operator=(const Connessione &) = delete;

    int presa;
    std::string dati;                       // received, not yet consumed; the request in front first
    std::size_t fineTestata = 0;            // of the request in front, once its head is complete
    std::optional<std::size_t> fineCorpo;   // where its body ends, unless chunked
    std::size_t servite = 0;                // requests answered on it
};

// A request's bytes as httplib reads them: what came ahead first, then the
// socket, with the body bounded in time by the request's context.
class FlussoConnessione : public httplib::Stream
{
public:
    FlussoConnessione(Connessione &c, std::chrono::milliseconds attesa);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *ptr, size_t size) override;
    ssize_t write(const char *ptr, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override { return _c.presa; }

    // Leaves the next request's bytes in front; false when the connection
    // cannot carry another one (a body left unread that has not all come,
    // a chunked body, a failed read).
    bool chiudiRichiesta();

private:
    bool riempi();

    Connessione &_c;
    const std::chrono::milliseconds _attesa; // without a byte moving, a read or write fails
    std::size_t _pos = 0, _scartati = 0;      // in `dati`; bytes consumed and already dropped
    bool _rotta = false;
};

// Writes all of `dati`; false when the peer stops taking bytes for `attesa`.
bool scriviTutto(int presa, const char *dati, std::size_t n, std::chrono::milliseconds attesa);
