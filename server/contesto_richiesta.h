#pragma once

#include "identita.h"

#include <cstdint>
#include <optional>
#include <string>

// What the filter learnt about the request being handled on this thread:
// httplib runs the filter, the handler and the body writer on one thread.
struct ContestoRichiesta
{
    std::optional<AccountServer> account; // set on every authenticated path
    std::string sessione;                 // digest of its token, on the same paths
    std::int64_t taglio = -1;             // cut the body after this many bytes
    int ritardoCorpoMs = 0;               // slow the body down, piece by piece
};

ContestoRichiesta &contesto();
