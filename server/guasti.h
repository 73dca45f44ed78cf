#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Faults that tests switch on and off while the server runs: each applies to
// the requests whose path begins with `prefisso`.
struct Guasto
{
    std::string prefisso = "/";
    int ritardoMs = 0;             // wait before answering
    int stato = 0;                 // answer with this status instead
    std::optional<std::string> corpo; // ... and this body (default: a JSON error)
    std::optional<std::string> posizione; // ... and this Location header (a redirect)
    std::int64_t tagliaDopo = -1;  // end the response body after this many bytes
    int ritardoCorpoMs = 0;        // wait before each piece of an installer's body
    bool trattieni = false;        // hold the request until the fault is removed
    bool chiudi = false;           // drop the connection without an answer body
    int volte = -1;                // how many requests it hits; -1 without end
};

class Guasti
{
public:
    void aggiungi(Guasto g);
    void svuota();
    // The fault for this path, counting one hit.
    std::optional<Guasto> colpisci(const std::string &percorso);
    // Holds while a holding fault for this path is active (at most `limite`).
    void attendiRilascio(const std::string &percorso, std::chrono::milliseconds limite);
    std::vector<Guasto> elenco();

private:
    std::mutex _mutex;
    std::vector<Guasto> _attivi;
    std::uint64_t _generazione = 0;
};
