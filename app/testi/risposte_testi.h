#pragma once

#include "testi/testo.h"

#include <QJsonArray>
#include <QJsonValue>

#include <optional>

namespace risposteTesti {

// The seconds a search result may differ from the track and still be taken.
inline constexpr double toleranzaDurata = 4;

// One answer object of the service, when it holds lyrics: not instrumental,
// and a "syncedLyrics" or "plainLyrics" that is a text not blank. Values of
// another type, and synced lyrics without one timed line, count as missing.
std::optional<RispostaTesti> usabile(const QJsonValue &risposta);

// From the results of a search, in their order: the first usable one with
// synced lyrics, else the first usable one, else nothing found. Results whose
// "duration" is a number further than the tolerance from `durataSecondi` are
// skipped.
RispostaTesti sceltaDallaRicerca(const QJsonArray &risultati, int durataSecondi);

// The lyrics an answer gives, or none when it has neither synced lines nor a
// plain text that is not blank.
std::optional<Testo> testoDa(const RispostaTesti &risposta);

} // namespace risposteTesti
