#pragma once

#include <httplib.h>

#include <cstddef>
#include <optional>

// What a Range header asks of a representation of `dimensione` bytes.
// httplib would build a multipart answer in memory for every range asked,
// overlapping or not, and misjudges ranges at or past the end, so the
// ranges are taken from it and answered here.
struct Intervallo
{
    enum class Tipo { intero, parte, insoddisfacibile } tipo = Tipo::intero;
    std::size_t inizio = 0, lunghezza = 0; // for `parte`
};

// Overlapping and adjacent ranges become one; ranges that stay apart are
// answered with the whole representation, never with several parts.
Intervallo intervallo(const httplib::Ranges &chiesti, std::size_t dimensione);

// Status, Content-Range and the slice to send, for a body given whole.
void rispondiIntervallo(httplib::Response &res, const Intervallo &i, std::size_t dimensione);
