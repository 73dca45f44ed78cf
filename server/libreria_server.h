#pragma once

#include "database.h"
#include "lettura_audio.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

struct TracciaServer
{
    std::string id;
    std::filesystem::path file; // absolute; empty in a generated library
    std::string sha1;           // of the file's bytes, for duplicate detection
    InfoAudio info;
    Loudness loudness;
    std::string copertina; // sha1 of the cover image, "" when none
    std::int64_t aggiunto = 0;
};

// The music library of one folder, kept in SQLite so ids, the time each
// track was added and the loudness measurements survive restarts; only new
// or changed files are read again.
class LibreriaServer
{
public:
    LibreriaServer(Database &db, std::filesystem::path cartella, std::filesystem::path cartellaDati);

    // A library served from a ready-made track list, with no audio behind it.
    static std::unique_ptr<LibreriaServer> generata(Database &db, const std::filesystem::path &json,
                                                    std::filesystem::path cartellaDati);

    // The address cover URLs in the track list begin with.
    void pubblicaSu(const std::string &urlPubblico);
    void scansiona(bool mostraAvanzamento);

    // The track list as JSON text, rebuilt only after a change.
    std::shared_ptr<const std::string> elencoJson() const;
    std::optional<TracciaServer> traccia(const std::string &id) const;
    bool esiste(const std::string &id) const;
    // The tracks that satisfy `condizione`, in library order.
    std::vector<TracciaServer> trova(const std::function<bool(const TracciaServer &)> &condizione) const;
    std::optional<std::string> perSha1(const std::string &sha1) const;

    // Adds a file already inside the library folder; the track's id, or none
    // when it is not readable audio.
    std::optional<std::string> aggiungiFile(const std::filesystem::path &file);

    const std::filesystem::path &cartella() const { return _cartella; }
    bool generata() const { return _cartella.empty(); }
    const std::filesystem::path &cartellaDati() const { return _cartellaDati; }
    std::filesystem::path fileCopertina(const std::string &sha1) const;

    static std::string sha1Esadecimale(std::string_view dati);
    static std::optional<std::string> sha1File(const std::filesystem::path &file);

private:
    LibreriaServer(Database &db, std::filesystem::path cartellaDati, bool);
    // `misurate`: loudness already measured in this scan, by the file's sha1.
    TracciaServer leggiTraccia(const std::filesystem::path &file, const std::string &relativo,
                               std::int64_t aggiunto, std::map<std::string, Loudness> *misurate = nullptr);
    void salva(const TracciaServer &t, const std::string &relativo, std::int64_t dimensione,
               std::int64_t modificato);
    void caricaDalDatabase();
    void rigeneraJson();

    Database &_db;
    std::filesystem::path _cartella;
    std::filesystem::path _cartellaDati;
    std::string _urlPubblico;

    mutable std::shared_mutex _mutex;
    std::vector<TracciaServer> _tracce;
    std::map<std::string, size_t> _perId;
    std::shared_ptr<const std::string> _json;
};
