#pragma once

#include "identita.h"

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Parcheggio;

// What the filter learnt about the request being handled on this thread:
// one worker reads a request, runs the filter and the handler and writes the
// answer.
struct ContestoRichiesta
{
    std::optional<AccountServer> account; // set on every authenticated path
    std::string sessione;                 // digest of its token, on the same paths
    std::int64_t taglio = -1;             // cut the body after this many bytes
    int ritardoCorpoMs = 0;               // slow the body down, piece by piece
    int presa = -1;                       // the connection's socket
    httplib::Ranges intervalli;           // the Range asked for, kept from httplib
    std::chrono::steady_clock::time_point scadenzaCorpo; // the body must have come by then
    std::shared_ptr<Parcheggio> parcheggio; // set when the answer is to come later
};

ContestoRichiesta &contesto();
