#pragma once

#include <cstdio>
#include <cstdlib>

// An invariant of a decoder: broken, it stops the run as a crash would, so
// the fuzzer keeps the input and the replay test fails.
#define CONFERMA(condizione)                                                                            \
    do {                                                                                                \
        if (!(condizione)) {                                                                            \
            std::fprintf(stderr, "%s:%d: invariante violata: %s\n", __FILE__, __LINE__, #condizione);   \
            std::abort();                                                                               \
        }                                                                                               \
    } while (false)
