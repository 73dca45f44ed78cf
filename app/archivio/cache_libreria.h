#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// What the library cache keeps: the server's track list as it came (it is
// large, so it is never re-encoded), the statistics, favourites and playlists.
struct DatiLibreria
{
    QByteArray brani = "[]"; // a JSON array of track objects
    QJsonObject statistiche;
    QStringList preferiti;
    QJsonArray playlist;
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
