/*
 * Declares the per-account store and the plain structs it hands out. Results are copies, so
 * changing one has no effect on the database until a method is called. Playlist methods take both
 * the user and the id, and answer nullopt or false when the two do not belong together.
 */
#pragma once

#include "database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What each account owns on the server: favourites, playlists and the
// history of plays.
class DatiUtente
{
public:
    explicit DatiUtente(Database &db);

    struct Preferito
    {
        // A track's id as text; nothing here checks that such a track exists.
        std::string brano;
        std::int64_t aggiuntoMs;
    };
    std::vector<Preferito> preferiti(const std::string &utente);
    void impostaPreferito(const std::string &utente, const std::string &brano, bool preferito);

    struct PlaylistServer
    {
        std::string id, titolo, descrizione;
        // In playing order, duplicates included.
        std::vector<std::string> brani;
    };
    // Oldest playlist first, each with its tracks loaded.
    std::vector<PlaylistServer> playlist(const std::string &utente);
    std::optional<PlaylistServer> playlist(const std::string &utente, const std::string &id);
    PlaylistServer creaPlaylist(const std::string &utente, const std::string &titolo, const std::string &descrizione);
    bool rinominaPlaylist(const std::string &utente, const std::string &id, const std::string &titolo,
                          const std::string &descrizione);
    bool eliminaPlaylist(const std::string &utente, const std::string &id);
    // Adds at the end, even if the track is already there.
    bool aggiungiAPlaylist(const std::string &utente, const std::string &id, const std::string &brano);
    // False when the playlist is not the user's; removes every occurrence.
    bool togliDaPlaylist(const std::string &utente, const std::string &id, const std::string &brano);

    struct Ascolto
    {
        std::string brano;
        std::int64_t istanteMs;
    };
    void registraAscolto(const std::string &utente, const std::string &brano);
    void registraAscolto(const std::string &utente, const std::string &brano, std::int64_t istanteMs);
    // At most `limite` plays, the latest first.
    std::vector<Ascolto> cronologia(const std::string &utente, int limite);
    void svuotaCronologia(const std::string &utente);

private:
    // Not owned: the database must outlive this object.
    Database &_db;
};
