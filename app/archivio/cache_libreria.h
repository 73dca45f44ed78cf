#pragma once

#include "api/raccolta_libreria.h"

#include <QString>

#include <optional>

// What the library cache keeps: what a load fetched (the track list as it
// came, never re-encoded: it is large), and when it was saved.
struct DatiLibreria : DatiServer
{
    qint64 quando = 0; // ms since the Unix epoch; set when saved
};

// "libreria.json" in the app data folder. Written to a temporary file and
// renamed, so a crash or a full disk mid-write leaves the previous cache.
// Errors are not reported: a cache that cannot be read is no cache.
namespace cacheLibreria {
inline constexpr auto nomeFile = "libreria.json";

bool salva(const QString &cartellaDati, DatiLibreria dati); // sets `quando`; false when nothing was replaced
std::optional<DatiLibreria> leggi(const QString &cartellaDati);
bool esiste(const QString &cartellaDati);
} // namespace cacheLibreria
