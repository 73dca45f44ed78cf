/*
 * Keeps a music library's track list in memory, backed by the SQLite table brani, and serves it as
 * ready-made JSON text. For a folder library, scansiona and aggiungiFile read files through
 * leggiTraccia, store them with salva, then reload everything with caricaDalDatabase, which also
 * rebuilds the JSON. A generated library takes its JSON from a file instead and keeps just the
 * ids. _mutex guards the track list, the id index and the JSON: lookups share it, while reloads
 * and pubblicaSu take it exclusively.
 */
#include "libreria_server.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>

namespace fs = std::filesystem;

using namespace Qt::StringLiterals;

namespace {

std::int64_t adesso()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The count starts from the file clock's own epoch, which need not be 1970. It serves to tell
// whether a file has changed, so compare it for equality and don't show it as a date.
std::int64_t modificato(const fs::path &p)
{
    return std::chrono::duration_cast<std::chrono::seconds>(fs::last_write_time(p).time_since_epoch()).count();
}

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

std::string LibreriaServer::sha1Esadecimale(std::string_view dati)
{
    return QCryptographicHash::hash(QByteArrayView(dati.data(), qsizetype(dati.size())),
                                    QCryptographicHash::Sha1)
        .toHex()
        .toStdString();
}

std::optional<std::string> LibreriaServer::sha1File(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    QCryptographicHash h(QCryptographicHash::Sha1);
    char buffer[1 << 16];
    // The last read usually falls short and sets the fail state, yet its bytes still count, hence
    // the gcount test. A 100000-byte file is hashed as 65536 bytes and then 34464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        h.addData(QByteArrayView(buffer, in.gcount()));
    return h.result().toHex().toStdString();
}

// The unnamed bool only sets this overload apart from the public one. Both kinds of library pass
// through here, so the cover folder exists before anything is written to it.
LibreriaServer::LibreriaServer(Database &db, fs::path cartellaDati, bool)
    : _db(db)
    , _cartellaDati(std::move(cartellaDati))
{
    fs::create_directories(_cartellaDati / "copertine");
}

LibreriaServer::LibreriaServer(Database &db, fs::path cartella, fs::path cartellaDati)
    : LibreriaServer(db, std::move(cartellaDati), true)
{
    // Resolving links and ".." once gives a stable base for the relative paths that tracks are
    // keyed by.
    _cartella = fs::weakly_canonical(cartella);
    // salva inserts values by position, so the column order here must match the order there.
    _db.esegui(R"(CREATE TABLE IF NOT EXISTS brani(
        id TEXT PRIMARY KEY, percorso TEXT UNIQUE NOT NULL, dimensione INTEGER, modificato INTEGER,
        sha1 TEXT, titolo TEXT, artista TEXT, album TEXT, artista_album TEXT, genere TEXT, anno TEXT,
        traccia INTEGER, disco INTEGER, durata REAL, frequenza INTEGER, canali INTEGER, formato TEXT,
        bitrate INTEGER, lufs REAL, picco REAL, copertina TEXT, aggiunto INTEGER))");
    caricaDalDatabase();
}

// Leaves _cartella empty, which is what marks a library as generated, and does not create the
// brani table. An unreadable file throws; text that is not a JSON array gives a library with no
// ids. The constructor is private, so make_unique cannot be used.
std::unique_ptr<LibreriaServer> LibreriaServer::generata(Database &db, const fs::path &json, fs::path cartellaDati)
{
    std::ifstream in(json, std::ios::binary);
    if (!in)
        throw std::runtime_error("impossibile leggere " + json.string());
    auto l = std::unique_ptr<LibreriaServer>(new LibreriaServer(db, std::move(cartellaDati), true));
    l->_json = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Only the ids matter for favourites and playlists.
    const QJsonArray elenco = QJsonDocument::fromJson(QByteArray::fromStdString(*l->_json)).array();
    for (const QJsonValue &v : elenco) {
        TracciaServer t;
        t.id = v.toObject().value(u"id").toString().toStdString();
        l->_perId[t.id] = l->_tracce.size();
        l->_tracce.push_back(std::move(t));
    }
    return l;
}

void LibreriaServer::pubblicaSu(const std::string &urlPubblico)
{
    std::unique_lock blocco(_mutex);
    _urlPubblico = urlPubblico;
    if (!_cartella.empty())
        return rigeneraJson();
    // A generated list names its covers by path alone: it was written before
    // anyone knew the server's address.
    const std::string relativo = "\"cover\":\"/api/library/cover/";
    const std::string assoluto = "\"cover\":\"" + urlPubblico + "/api/library/cover/";
    std::string json;
    json.reserve(_json->size() + _json->size() / 8);
    size_t da = 0;
    // Copies the text between matches and puts the absolute prefix in place of each relative one.
    // Building a new string leaves readers that still hold the old list undisturbed.
    for (size_t trovato; (trovato = _json->find(relativo, da)) != std::string::npos; da = trovato + relativo.size())
        json.append(*_json, da, trovato - da).append(assoluto);
    json.append(*_json, da);
    _json = std::make_shared<const std::string>(std::move(json));
}

fs::path LibreriaServer::fileCopertina(const std::string &sha1) const
{
    return _cartellaDati / "copertine" / sha1;
}

// Replaces the whole in-memory list with the table's contents. The query runs before the lock is
// taken, so readers wait only for the rebuild. Ordering by time added and then path keeps the
// library order the same across restarts.
void LibreriaServer::caricaDalDatabase()
{
    const auto righe = _db.righe(
        "SELECT id, percorso, sha1, titolo, artista, album, artista_album, genere, anno, traccia, disco, "
        "durata, frequenza, canali, formato, bitrate, lufs, picco, copertina, aggiunto FROM brani "
        "ORDER BY aggiunto, percorso");
    std::unique_lock blocco(_mutex);
    _tracce.clear();
    _perId.clear();
    for (const auto &r : righe) {
        TracciaServer t;
        t.id = Database::testo(r[0]);
        t.file = _cartella / Database::testo(r[1]);
        t.sha1 = Database::testo(r[2]);
        t.info.titolo = Database::testo(r[3]);
        t.info.artista = Database::testo(r[4]);
        t.info.album = Database::testo(r[5]);
        t.info.artistaAlbum = Database::testo(r[6]);
        t.info.genere = Database::testo(r[7]);
        t.info.anno = Database::testo(r[8]);
        t.info.traccia = int(Database::intero(r[9]));
        t.info.disco = int(Database::intero(r[10]));
        t.info.durata = Database::reale(r[11]).value_or(0);
        t.info.frequenza = int(Database::intero(r[12]));
        t.info.canali = int(Database::intero(r[13]));
        t.info.formato = Database::testo(r[14]);
        t.info.bitrate = int(Database::intero(r[15]));
        t.loudness.lufs = Database::reale(r[16]);
        t.loudness.piccoDb = Database::reale(r[17]);
        t.copertina = Database::testo(r[18]);
        t.aggiunto = Database::intero(r[19]);
        // The index stores positions in _tracce, so the size must be read before the push, and
        // both containers are rebuilt together.
        _perId[t.id] = _tracce.size();
        _tracce.push_back(std::move(t));
    }
    rigeneraJson();
}

TracciaServer LibreriaServer::leggiTraccia(const fs::path &file, const std::string &relativo, std::int64_t aggiunto,
                                          std::map<std::string, Loudness> *misurate)
{
    TracciaServer t;
    auto info = leggiAudio(file);
    if (!info)
        throw std::runtime_error("non è un file audio leggibile");
    t.info = std::move(*info);
    // The id is the first 16 hex digits of the relative path's digest. Editing a file's tags
    // therefore keeps its id, while moving or renaming the file gives it a new one.
    t.id = sha1Esadecimale(relativo).substr(0, 16);
    t.file = file;
    t.sha1 = sha1File(file).value_or("");
    t.aggiunto = aggiunto;
    // Identical bytes sound the same: copies in one scan are decoded once.
    if (!misurate || t.sha1.empty()) {
        t.loudness = misuraLoudness(file, t.info.frequenza, t.info.canali);
    } else {
        // A measurement that came back empty is remembered too, so copies of an undecodable file
        // are not tried again. Files without a digest take the branch above, since they would
        // otherwise all share the "" entry.
        auto [voce, nuova] = misurate->try_emplace(t.sha1);
        if (nuova)
            voce->second = misuraLoudness(file, t.info.frequenza, t.info.canali);
        t.loudness = voce->second;
    }
    if (!t.info.copertina.empty()) {
        t.copertina = sha1Esadecimale(t.info.copertina);
        const fs::path dest = fileCopertina(t.copertina);
        // Covers are named by their own digest, so an album's tracks share one file and an
        // existing name needs no second write. The bytes are then dropped from memory.
        if (!fs::exists(dest)) {
            std::ofstream out(dest, std::ios::binary);
            out.write(t.info.copertina.data(), std::streamsize(t.info.copertina.size()));
        }
        t.info.copertina.clear();
    }
    return t;
}

void LibreriaServer::salva(const TracciaServer &t, const std::string &relativo, std::int64_t dimensione,
                           std::int64_t mod)
{
    // A missing measurement is stored as NULL, which keeps it distinct from a real 0 dB.
    const auto opz = [](const std::optional<double> &d) -> Database::Valore {
        return d ? Database::Valore(*d) : Database::Valore(nullptr);
    };
    _db.esegui("INSERT OR REPLACE INTO brani VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
               {t.id, relativo, dimensione, mod, t.sha1, t.info.titolo, t.info.artista, t.info.album,
                t.info.artistaAlbum, t.info.genere, t.info.anno, std::int64_t(t.info.traccia),
                std::int64_t(t.info.disco), t.info.durata, std::int64_t(t.info.frequenza),
                std::int64_t(t.info.canali), t.info.formato, std::int64_t(t.info.bitrate), opz(t.loudness.lufs),
                opz(t.loudness.piccoDb), t.copertina, t.aggiunto});
}

// Brings the table in line with the folder: lists the audio files, reads those that are new or
// changed, deletes rows whose file is gone, then reloads. Until that reload, readers keep getting
// the previous list.
void LibreriaServer::scansiona(bool mostraAvanzamento)
{
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> noti; // percorso -> dimensione, modificato
    std::map<std::string, std::int64_t> aggiunti;
    for (const auto &r : _db.righe("SELECT percorso, dimensione, modificato, aggiunto FROM brani")) {
        noti[Database::testo(r[0])] = {Database::intero(r[1]), Database::intero(r[2])};
        aggiunti[Database::testo(r[0])] = Database::intero(r[3]);
    }

    std::vector<fs::path> file;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(_cartella, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Folders whose name starts with a dot are skipped with everything below them.
        if (it->is_directory() && it->path().filename().string().starts_with(".")) {
            it.disable_recursion_pending();
            continue;
        }
        std::string e = it->path().extension().string();
        if (!e.empty())
            e.erase(0, 1);
        std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (it->is_regular_file() && estensioneAudio(e))
            file.push_back(it->path());
    }

    std::map<std::string, bool> presenti;
    std::map<std::string, Loudness> misurate;
    size_t fatti = 0;
    for (const fs::path &f : file) {
        const std::string relativo = fs::relative(f, _cartella).generic_string();
        // Marked before the file is read, so neither an unchanged file nor one that fails to read
        // loses its existing row in the clean-up below.
        presenti[relativo] = true;
        const std::int64_t dimensione = std::int64_t(fs::file_size(f));
        const std::int64_t mod = modificato(f);
        auto nota = noti.find(relativo);
        // Same size and same modification time count as unchanged. A file that failed keeps its
        // old values here, or has none, so the next scan tries it again.
        if (nota != noti.end() && nota->second == std::make_pair(dimensione, mod))
            continue;
        // A changed file keeps the time it was first added.
        const auto aggiunto = aggiunti.count(relativo) ? aggiunti[relativo] : adesso();
        try {
            salva(leggiTraccia(f, relativo, aggiunto, &misurate), relativo, dimensione, mod);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "ondalia-server: %s ignorato: %s\n", relativo.c_str(), e.what());
        }
        if (mostraAvanzamento)
            std::fprintf(stderr, "\rondalia-server: letti %zu file di %zu", ++fatti, file.size());
    }
    // fatti stays 0 unless a progress line was printed, so the newline appears only when there is
    // a line to end.
    if (mostraAvanzamento && fatti > 0)
        std::fprintf(stderr, "\n");
    for (const auto &[relativo, _] : noti)
        if (!presenti.count(relativo))
            _db.esegui("DELETE FROM brani WHERE percorso = ?", {relativo});
    caricaDalDatabase();
}

std::optional<std::string> LibreriaServer::aggiungiFile(const fs::path &file)
{
    const std::string relativo = fs::relative(file, _cartella).generic_string();
    try {
        const TracciaServer t = leggiTraccia(file, relativo, adesso());
        // Storing size and time as scansiona does lets the next scan skip this file if it has not
        // changed.
        salva(t, relativo, std::int64_t(fs::file_size(file)), modificato(file));
        caricaDalDatabase();
        return t.id;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The caller must hold _mutex exclusively, as pubblicaSu and caricaDalDatabase do; the mutex is
// not recursive, so locking here would deadlock. Empty texts other than title and artist, zero
// track or disc numbers and missing measurements are left out of the object.
void LibreriaServer::rigeneraJson()
{
    QJsonArray elenco;
    for (const TracciaServer &t : _tracce) {
        QJsonObject o{{u"id"_s, q(t.id)}, {u"title"_s, q(t.info.titolo)}, {u"artist"_s, q(t.info.artista)}};
        if (!t.info.album.empty())
            o.insert(u"album", q(t.info.album));
        if (!t.info.artistaAlbum.empty())
            o.insert(u"albumArtist", q(t.info.artistaAlbum));
        if (!t.info.genere.empty())
            o.insert(u"genre", q(t.info.genere));
        if (!t.info.anno.empty()) {
            bool numero = false;
            // "1999" goes out as a number; text that is not wholly a number, such as "1999-05",
            // goes out as a string.
            const int anno = QString::fromStdString(t.info.anno).toInt(&numero);
            o.insert(u"year", numero ? QJsonValue(anno) : QJsonValue(q(t.info.anno)));
        }
        if (t.info.traccia > 0)
            o.insert(u"trackNo", t.info.traccia);
        if (t.info.disco > 0)
            o.insert(u"discNo", t.info.disco);
        o.insert(u"durationSecs", t.info.durata);
        o.insert(u"addedAt", qint64(t.aggiunto));
        if (!t.copertina.empty())
            o.insert(u"cover", q(_urlPubblico + "/api/library/cover/" + t.copertina));
        o.insert(u"format", q(t.info.formato));
        o.insert(u"sampleRate", t.info.frequenza);
        if (t.loudness.lufs)
            o.insert(u"loudnessLufs", *t.loudness.lufs);
        if (t.loudness.piccoDb)
            o.insert(u"truePeakDb", *t.loudness.piccoDb);
        elenco.append(o);
    }
    _json = std::make_shared<const std::string>(QJsonDocument(elenco).toJson(QJsonDocument::Compact).toStdString());
}

// The caller shares ownership of the text, so it stays valid after the lock is released, even if a
// reload replaces the list meanwhile.
std::shared_ptr<const std::string> LibreriaServer::elencoJson() const
{
    std::shared_lock blocco(_mutex);
    return _json;
}

std::optional<TracciaServer> LibreriaServer::traccia(const std::string &id) const
{
    std::shared_lock blocco(_mutex);
    auto it = _perId.find(id);
    if (it == _perId.end())
        return std::nullopt;
    // Returned as a copy, because a reload may clear _tracce as soon as the lock is released.
    return _tracce[it->second];
}

// condizione runs while the shared lock is held, so it must not call methods of this object that
// lock _mutex. The matches are copies.
std::vector<TracciaServer> LibreriaServer::trova(const std::function<bool(const TracciaServer &)> &condizione) const
{
    std::shared_lock blocco(_mutex);
    std::vector<TracciaServer> r;
    for (const TracciaServer &t : _tracce)
        if (condizione(t))
            r.push_back(t);
    return r;
}

bool LibreriaServer::esiste(const std::string &id) const
{
    std::shared_lock blocco(_mutex);
    return _perId.count(id) > 0;
}

std::optional<std::string> LibreriaServer::perSha1(const std::string &sha1) const
{
    std::shared_lock blocco(_mutex);
    // A linear search that returns the first match in library order. An empty digest matches
    // nothing, since "" marks a track whose file could not be hashed.
    for (const TracciaServer &t : _tracce)
        if (!sha1.empty() && t.sha1 == sha1)
            return t.id;
    return std::nullopt;
}
