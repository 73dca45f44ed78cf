/*
 * Decides when streamed bytes add up to a play. A threshold is worked out from size, duration and
 * picture; apri files an opening under user and track, continua finds it again for later requests,
 * and consegna adds bytes to it. The mutex guards the map alone, while the counters are atomic.
 */
#include "ascolti_in_arrivo.h"

#include <algorithm>
#include <cmath>

namespace {

// The newline keeps "ab" with "c" apart from "a" with "bc".
std::string chiave(const std::string &utente, const std::string &brano)
{
    return utente + '\n' + brano;
}

} // namespace

std::int64_t AscoltiInArrivo::soglia(std::int64_t dimensione, double durataSecondi, std::int64_t copertina)
{
    if (durataSecondi <= secondiPerAscolto || dimensione <= 0)
        return std::max<std::int64_t>(dimensione, 1);
    const std::int64_t testa = std::clamp<std::int64_t>(copertina, 0, dimensione);
    // For 10,000,000 bytes, 200 seconds and a 1,000,000 byte picture: 9,000,000 × 5 / 200 =
    // 225,000, so the threshold is 1,225,000.
    const double audio = double(dimensione - testa) * secondiPerAscolto / durataSecondi;
    return std::min(dimensione, testa + std::int64_t(std::ceil(audio)));
}

std::shared_ptr<AscoltiInArrivo::Apertura> AscoltiInArrivo::apri(const std::string &utente, const std::string &brano,
                                                                std::int64_t soglia)
{
    auto apertura = std::make_shared<Apertura>();
    apertura->soglia = soglia;
    const std::lock_guard blocco(_mutex);
    // Openings that never became plays are forgotten now and then.
    if (_aperture.size() > 10000)
        _aperture.clear();
    _aperture[chiave(utente, brano)] = apertura;
    return apertura;
}

std::shared_ptr<AscoltiInArrivo::Apertura> AscoltiInArrivo::continua(const std::string &utente, const std::string &brano)
{
    const std::lock_guard blocco(_mutex);
    const auto trovata = _aperture.find(chiave(utente, brano));
    return trovata == _aperture.end() ? nullptr : trovata->second;
}

bool AscoltiInArrivo::consegna(Apertura &apertura, std::int64_t byte)
{
    const std::int64_t ora = apertura.consegnati.fetch_add(byte) + byte;
    // exchange gives the old flag, so of several threads past the thresholds one alone gets true.
    return ora >= apertura.soglia && !apertura.contato.exchange(true);
}
