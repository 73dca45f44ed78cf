/*
 * Stores favourites, playlists and play history in SQLite tables, with `utente` in the queries so
 * that one account's calls leave another's rows alone. The constructor creates the tables and the
 * other methods run short SQL statements on the shared connection. A playlist spans two tables:
 * ownership is checked on `playlist`, while the rows of `playlist_brani` carry only its id. Where
 * an ownership check or a change count must belong with the statement next to it, the connection's
 * lock or a transaction holds the two together.
 */
#include "dati_utente.h"

#include <openssl/rand.h>

#include <chrono>
#include <cstdio>

namespace {

// Wall-clock time, because the values are stored and must still compare correctly after a restart.
std::int64_t adessoMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Eight random bytes become 16 hex digits behind "pl", so an id has 18 characters.
std::string nuovoId()
{
    unsigned char b[8];
    RAND_bytes(b, sizeof b);
    // Room for 16 digits and a terminator. Each snprintf writes two digits and a zero byte that
    // the next round overwrites; the last zero lands on testo[16].
    char testo[17];
    for (int i = 0; i < 8; ++i)
        std::snprintf(testo + 2 * i, 3, "%02x", b[i]);
    return std::string("pl") + testo;
}

} // namespace

DatiUtente::DatiUtente(Database &db)
    : _db(db)
{
    // The key on user and track is what lets impostaPreferito ignore a second insert.
    _db.esegui("CREATE TABLE IF NOT EXISTS preferiti(utente TEXT, brano TEXT, aggiunto INTEGER, "
               "PRIMARY KEY(utente, brano))");
    _db.esegui("CREATE TABLE IF NOT EXISTS playlist(id TEXT PRIMARY KEY, utente TEXT, titolo TEXT, "
               "descrizione TEXT, creata INTEGER)");
    // No unique key here: a track may stand in the same playlist several times, each time at its
    // own position.
    _db.esegui("CREATE TABLE IF NOT EXISTS playlist_brani(playlist TEXT REFERENCES playlist(id) ON DELETE "
               "CASCADE, posizione INTEGER, brano TEXT)");
    _db.esegui("CREATE TABLE IF NOT EXISTS ascolti(utente TEXT, brano TEXT, istante INTEGER)");
    // Matches the filter and the sort order of cronologia.
    _db.esegui("CREATE INDEX IF NOT EXISTS ascolti_utente ON ascolti(utente, istante)");
}

std::vector<DatiUtente::Preferito> DatiUtente::preferiti(const std::string &utente)
{
    std::vector<Preferito> r;
    // The rowid settles ties between favourites added in the same millisecond, so the order is
    // stable.
    for (const auto &riga : _db.righe("SELECT brano, aggiunto FROM preferiti WHERE utente = ? ORDER BY aggiunto, rowid",
                                      {utente}))
        r.push_back({Database::testo(riga[0]), Database::intero(riga[1])});
    return r;
}

void DatiUtente::impostaPreferito(const std::string &utente, const std::string &brano, bool preferito)
{
    // Both branches can be repeated: adding again keeps the first time and so the place in the
    // list, and removing an absent favourite changes nothing.
    if (preferito)
        _db.esegui("INSERT OR IGNORE INTO preferiti VALUES(?, ?, ?)", {utente, brano, adessoMs()});
    else
        _db.esegui("DELETE FROM preferiti WHERE utente = ? AND brano = ?", {utente, brano});
}

std::vector<DatiUtente::PlaylistServer> DatiUtente::playlist(const std::string &utente)
{
    std::vector<PlaylistServer> r;
    // Reads the ids first, then each playlist by itself; one deleted in between comes back as
    // nullopt and is left out.
    for (const auto &riga : _db.righe("SELECT id FROM playlist WHERE utente = ? ORDER BY creata, id", {utente}))
        if (auto p = playlist(utente, Database::testo(riga[0])))
            r.push_back(std::move(*p));
    return r;
}

std::optional<DatiUtente::PlaylistServer> DatiUtente::playlist(const std::string &utente, const std::string &id)
{
    // Title and tracks come from two queries. The lock keeps an edit that also takes it, such as
    // aggiungiAPlaylist, from falling between them.
    std::lock_guard blocco(_db.mutex());
    // Another user's playlist gives the same empty result as an id that does not exist.
    const auto righe = _db.righe("SELECT titolo, descrizione FROM playlist WHERE id = ? AND utente = ?", {id, utente});
    if (righe.empty())
        return std::nullopt;
    PlaylistServer p{id, Database::testo(righe[0][0]), Database::testo(righe[0][1]), {}};
    for (const auto &riga : _db.righe("SELECT brano FROM playlist_brani WHERE playlist = ? ORDER BY posizione", {id}))
        p.brani.push_back(Database::testo(riga[0]));
    return p;
}

DatiUtente::PlaylistServer DatiUtente::creaPlaylist(const std::string &utente, const std::string &titolo,
                                                    const std::string &descrizione)
{
    PlaylistServer p{nuovoId(), titolo, descrizione, {}};
    _db.esegui("INSERT INTO playlist VALUES(?, ?, ?, ?, ?)", {p.id, utente, titolo, descrizione, adessoMs()});
    return p;
}

bool DatiUtente::rinominaPlaylist(const std::string &utente, const std::string &id, const std::string &titolo,
                                  const std::string &descrizione)
{
    // sqlite3_changes reports on the connection's latest change, so the lock must last from the
    // UPDATE until the count is read. Rows matched by WHERE count even if the text stays the same,
    // so renaming to the same title returns true.
    std::lock_guard blocco(_db.mutex());
    _db.esegui("UPDATE playlist SET titolo = ?, descrizione = ? WHERE id = ? AND utente = ?",
               {titolo, descrizione, id, utente});
    return _db.modificate() > 0;
}

bool DatiUtente::eliminaPlaylist(const std::string &utente, const std::string &id)
{
    // Held until the count is read, for the same reason as in rinominaPlaylist.
    std::lock_guard blocco(_db.mutex());
    _db.esegui("DELETE FROM playlist WHERE id = ? AND utente = ?", {id, utente});
    return _db.modificate() > 0;
}

bool DatiUtente::aggiungiAPlaylist(const std::string &utente, const std::string &id, const std::string &brano)
{
    // The ownership check and the insert share one transaction. Returning false still commits,
    // with nothing changed; only an exception rolls back.
    return _db.transazione([&] {
        if (_db.righe("SELECT 1 FROM playlist WHERE id = ? AND utente = ?", {id, utente}).empty())
            return false;
        // Appends after the highest position: an empty playlist gives 0 + 1 = 1, and positions 1
        // and 3 give 4.
        _db.esegui("INSERT INTO playlist_brani VALUES(?, (SELECT COALESCE(MAX(posizione), 0) + 1 FROM "
                   "playlist_brani WHERE playlist = ?), ?)",
                   {id, id, brano});
        return true;
    });
}

bool DatiUtente::togliDaPlaylist(const std::string &utente, const std::string &id, const std::string &brano)
{
    return _db.transazione([&] {
        if (_db.righe("SELECT 1 FROM playlist WHERE id = ? AND utente = ?", {id, utente}).empty())
            return false;
        // Positions are not renumbered. Taking the middle track out of 1, 2, 3 leaves 1, 3, which
        // still sorts correctly.
        _db.esegui("DELETE FROM playlist_brani WHERE playlist = ? AND brano = ?", {id, brano});
        return true;
    });
}

void DatiUtente::registraAscolto(const std::string &utente, const std::string &brano)
{
    registraAscolto(utente, brano, adessoMs());
}

// The time may lie in the past: cronologia sorts by `istante`, so a play recorded late still takes
// its proper place.
void DatiUtente::registraAscolto(const std::string &utente, const std::string &brano, std::int64_t istanteMs)
{
    _db.esegui("INSERT INTO ascolti VALUES(?, ?, ?)", {utente, brano, istanteMs});
}

std::vector<DatiUtente::Ascolto> DatiUtente::cronologia(const std::string &utente, int limite)
{
    std::vector<Ascolto> r;
    // Newest first, and for equal times the row inserted later comes first. SQLite reads a
    // negative LIMIT as no limit, while 0 returns nothing.
    for (const auto &riga : _db.righe("SELECT brano, istante FROM ascolti WHERE utente = ? "
                                      "ORDER BY istante DESC, rowid DESC LIMIT ?",
                                      {utente, std::int64_t(limite)}))
        r.push_back({Database::testo(riga[0]), Database::intero(riga[1])});
    return r;
}

void DatiUtente::svuotaCronologia(const std::string &utente)
{
    _db.esegui("DELETE FROM ascolti WHERE utente = ?", {utente});
}
