/*
 * Reduces the ranges a client asked for to one slice, the whole or a refusal, and writes that
 * choice as status and headers. intervallo() clips and merges; rispondiIntervallo() needs its
 * result and the same size.
 */
#include "intervalli.h"

#include <algorithm>
#include <string>
#include <vector>

Intervallo intervallo(const httplib::Ranges &chiesti, std::size_t dimensione)
{
    if (chiesti.empty() || dimensione == 0)
        return {};
    std::vector<std::pair<std::size_t, std::size_t>> validi; // [primo, ultimo]
    for (const auto &[a, b] : chiesti) {
        // With 100 bytes, b = 5 gives 95 to 99; b = 500 is cut to 100 first, so the subtraction
        // cannot wrap below zero.
        if (a < 0) { // the last b bytes
            if (b > 0)
                validi.emplace_back(dimensione - std::min(std::size_t(b), dimensione), dimensione - 1);
        } else if (std::size_t(a) < dimensione) {
            validi.emplace_back(std::size_t(a), b < 0 ? dimensione - 1 : std::min(std::size_t(b), dimensione - 1));
        }
    }
    if (validi.empty())
        return {Intervallo::Tipo::insoddisfacibile};
    // Sorted by start, so one pass finds a gap: 0-9 and 10-19 join into 0-19, length 20, while 0-9
    // and 11-19 give the whole.
    std::sort(validi.begin(), validi.end());
    auto [primo, ultimo] = validi.front();
    for (const auto &[a, b] : validi) {
        if (a > ultimo + 1)
            return {};
        ultimo = std::max(ultimo, b);
    }
    return {Intervallo::Tipo::parte, primo, ultimo - primo + 1};
}

void rispondiIntervallo(httplib::Response &res, const Intervallo &i, std::size_t dimensione)
{
    res.set_header("Accept-Ranges", "bytes");
    if (i.tipo == Intervallo::Tipo::insoddisfacibile) {
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(dimensione));
    } else if (i.tipo == Intervallo::Tipo::parte) {
        res.status = 206;
        res.set_header("Content-Range", "bytes " + std::to_string(i.inizio) + "-"
                                            + std::to_string(i.inizio + i.lunghezza - 1) + "/"
                                            + std::to_string(dimensione));
    }
}
