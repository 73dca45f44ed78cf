// Statistics, favourites, playlists and history of the signed-in account.
#include "contesto_richiesta.h"
#include "risposte.h"
#include "server_ondalia.h"

#include <QJsonArray>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

using namespace risposte;
using namespace Qt::StringLiterals;

namespace {

// Relies on the pre-routing filter having set the account for this thread, which holds for the
// routes below since their paths need sign-in.
const std::string &utente()
{
    return contesto().account->username;
}

QJsonObject playlistJson(const DatiUtente::PlaylistServer &p)
{
    QJsonArray brani;
    for (const std::string &b : p.brani)
        brani.append(q(b));
    return {{u"id"_s, q(p.id)}, {u"title"_s, q(p.titolo)}, {u"description"_s, q(p.descrizione)}, {u"tracks"_s, brani}};
}

// The artists a play counts for: the credit split at the usual joins.
std::vector<std::string> artistiDelCredito(const std::string &credito)
{
    // The spaces are part of each join, so a name such as "Max" is not cut at its x. The
    // comparison is case-sensitive.
    static const std::string_view giunti[] = {" feat. ", " ft. ", " featuring ", " & ", ", ", " x ", " vs. ", " vs "};
    std::vector<std::string> artisti;
    // Trims the spaces around a piece and drops one that is blank, as when a credit begins or ends
    // with a join. The views point into the credit, so each name is copied into its own string.
    const auto aggiungi = [&](std::string_view a) {
        const auto inizio = a.find_first_not_of(' ');
        if (inizio != std::string_view::npos)
            artisti.emplace_back(a.substr(inizio, a.find_last_not_of(' ') - inizio + 1));
    };
    const std::string_view testo(credito);
    size_t inizio = 0;
    // For "A feat. B & C" the join at 1 is seven long: "A" is added and the next piece starts at
    // 8. The join at 9 is three long: "B" is added and "C" is left from 12.
    for (size_t i = 0; i < testo.size(); ++i) {
        for (std::string_view g : giunti) {
            // Near the end substr returns a shorter view, which simply compares unequal, so no
            // bounds test is needed.
            if (testo.substr(i, g.size()) == g) {
                aggiungi(testo.substr(inizio, i - inizio));
                inizio = i + g.size();
                // One less than the new start, because the loop's own increment follows.
                i = inizio - 1;
                break;
            }
        }
    }
    // The last piece has no join after it. It is also the whole credit when no join was found.
    aggiungi(testo.substr(inizio));
    return artisti;
}

// Turns a count table into its top entries; chiave is the JSON field that holds the key.
template<typename Chiave>
QJsonArray classifica(const std::unordered_map<Chiave, int> &conteggi, const char16_t *chiave, size_t quanti)
{
    std::vector<std::pair<Chiave, int>> ordinati(conteggi.begin(), conteggi.end());
    // More plays come first and ties go by key. Without the second rule, equal counts would come
    // out in the unspecified order of the hash table and could change between requests.
    std::sort(ordinati.begin(), ordinati.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    QJsonArray r;
    for (size_t i = 0; i < std::min(quanti, ordinati.size()); ++i)
        r.append(QJsonObject{{QString::fromUtf16(chiave), q(ordinati[i].first)}, {u"plays"_s, ordinati[i].second}});
    return r;
}

// Title and description of a playlist body; on a bad body answers 400.
std::optional<std::pair<std::string, std::string>> nomiPlaylist(const httplib::Request &req, httplib::Response &res)
{
    const auto o = oggetto(req, res);
    if (!o)
        return std::nullopt;
    const QJsonValue titolo = o->value(u"title"), descrizione = o->value(u"description");
    // Trimming serves only the blank test; the title is handed on with its outer spaces. The
    // length limit counts UTF-16 units.
    if (!titolo.isString() || titolo.toString().trimmed().isEmpty() || titolo.toString().size() > 200) {
        errore(res, 400, "Serve un titolo");
        return std::nullopt;
    }
    // The description may be missing, and then becomes an empty text, on renaming as well as on
    // creation. An explicit null is refused.
    if (!descrizione.isUndefined() && !descrizione.isString()) {
        errore(res, 400, "La descrizione deve essere un testo");
        return std::nullopt;
    }
    return std::pair{titolo.toString().toStdString(), descrizione.toString().toStdString()};
}

// Path segments arrive decoded; an id is a non-empty text.
bool idValido(const std::string &id)
{
    // The size is in UTF-8 bytes here, unlike the limits on titles.
    return !id.empty() && id.size() <= 256;
}

} // namespace

void ServerOndalia::rotteUtente()
{
    _http.Get("/api/me/stats", [this](const httplib::Request &, httplib::Response &res) {
        // All figures of the reply are computed from this one list, so they agree with each other.
        const auto ascolti = _dati.cronologia(utente(), 1000000);
        std::unordered_map<std::string, int> perBrano, perArtista;
        QJsonArray recenti;
        std::set<std::string> visti;
        for (const auto &a : ascolti) {
            ++perBrano[a.brano];
            // The insert comes first in the condition, so it runs for every play. A track is
            // listed once, with the time of its first entry in the list, and at most 30 tracks are
            // listed.
            if (visti.insert(a.brano).second && recenti.size() < 30)
                recenti.append(QJsonObject{{u"id"_s, q(a.brano)}, {u"at"_s, qint64(a.istanteMs)}});
            // A play of a track no longer in the library still counts for the track, but for no
            // artist. A play with several credited artists adds one to each, so artist counts can
            // sum to more than the plays.
            if (const auto t = _libreria.traccia(a.brano))
                for (const std::string &artista : artistiDelCredito(t->info.artista))
                    ++perArtista[artista];
        }
        // The totals are taken from the full tables, not from the shortened rankings. The casts
        // are there because QJsonValue takes signed 64-bit integers.
        json(res, 200, QJsonObject{{u"totalListens"_s, qint64(ascolti.size())},
                                   {u"distinctTracks"_s, qint64(perBrano.size())},
                                   {u"recent"_s, recenti},
                                   {u"topTracks"_s, classifica(perBrano, u"id", 50)},
                                   {u"topArtists"_s, classifica(perArtista, u"name", 20)}});
    });

    _http.Get("/api/me/favorites", [this](const httplib::Request &, httplib::Response &res) {
        QJsonArray elenco;
        for (const auto &p : _dati.preferiti(utente()))
            elenco.append(QJsonObject{{u"trackId"_s, q(p.brano)}, {u"addedAt"_s, qint64(p.aggiuntoMs)}});
        json(res, 200, elenco);
    });
    // Builds the handler for both adding and removing. The inner lambda holds copies of this and
    // valore, so the registered handlers outlive the local preferito.
    const auto preferito = [this](bool valore) {
        return [this, valore](const httplib::Request &req, httplib::Response &res) {
            const std::string id = req.matches[1];
            // Only adding requires the track to exist; a favourite whose track has left the
            // library can still be removed.
            if (valore && !_libreria.esiste(id))
                return errore(res, 404, "Brano non trovato");
            _dati.impostaPreferito(utente(), id, valore);
            res.status = 204;
        };
    };
    // The id pattern accepts slashes, so a track id that contains them is captured whole.
    _http.Put(R"(/api/me/favorites/(.+))", preferito(true));
    _http.Delete(R"(/api/me/favorites/(.+))", preferito(false));

    _http.Get("/api/playlists", [this](const httplib::Request &, httplib::Response &res) {
        QJsonArray elenco;
        for (const auto &p : _dati.playlist(utente()))
            elenco.append(playlistJson(p));
        json(res, 200, elenco);
    });
    _http.Post("/api/playlists", [this](const httplib::Request &req, httplib::Response &res) {
        const auto nomi = nomiPlaylist(req, res);
        // Without names nothing is created, and nomiPlaylist has already written the error.
        if (nomi)
            json(res, 201, playlistJson(_dati.creaPlaylist(utente(), nomi->first, nomi->second)));
    });
    _http.Put(R"(/api/playlists/([^/]+))", [this](const httplib::Request &req, httplib::Response &res) {
        const auto nomi = nomiPlaylist(req, res);
        if (!nomi)
            return;
        // The new names are stored first; the reply is then built by reading the playlist back.
        if (!_dati.rinominaPlaylist(utente(), req.matches[1], nomi->first, nomi->second))
            return errore(res, 404, "Playlist non trovata");
        json(res, 200, playlistJson(*_dati.playlist(utente(), req.matches[1])));
    });
    // A pattern must match the whole path and this one admits no further slash, so deleting a
    // track from a playlist does not end up here.
    _http.Delete(R"(/api/playlists/([^/]+))", [this](const httplib::Request &req, httplib::Response &res) {
        if (!_dati.eliminaPlaylist(utente(), req.matches[1]))
            return errore(res, 404, "Playlist non trovata");
        res.status = 204;
    });
    _http.Post(R"(/api/playlists/([^/]+)/tracks)", [this](const httplib::Request &req, httplib::Response &res) {
        const auto o = oggetto(req, res);
        if (!o)
            return;
        const QJsonValue brano = o->value(u"trackId");
        // The checks go from the body's form (400) to the track and then the playlist (both 404);
        // only the message tells the last two apart.
        if (!brano.isString() || !idValido(brano.toString().toStdString()))
            return errore(res, 400, "Serve trackId");
        if (!_libreria.esiste(brano.toString().toStdString()))
            return errore(res, 404, "Brano non trovato");
        if (!_dati.aggiungiAPlaylist(utente(), req.matches[1], brano.toString().toStdString()))
            return errore(res, 404, "Playlist non trovata");
        res.status = 204;
    });
    // The first group stops at a slash and the second takes all the rest, so track ids with
    // slashes work here too. The library is not consulted, so tracks it no longer has can be
    // removed.
    _http.Delete(R"(/api/playlists/([^/]+)/tracks/(.+))", [this](const httplib::Request &req, httplib::Response &res) {
        if (!_dati.togliDaPlaylist(utente(), req.matches[1], req.matches[2]))
            return errore(res, 404, "Playlist non trovata");
        res.status = 204;
    });

    _http.Get("/api/me/history", [this](const httplib::Request &req, httplib::Response &res) {
        // Applies when the parameter is absent; one that is present but empty is refused.
        int limite = 100;
        if (req.has_param("limit")) {
            const std::string testo = req.get_param_value("limit");
            // The order matters: stoi runs only on one to five digits, at most 99999, so it can
            // neither overflow nor fail to find a number. "00100" gives 100, while "0" and "5001"
            // are refused.
            if (testo.empty() || testo.size() > 5 || !std::all_of(testo.begin(), testo.end(), ::isdigit)
                || (limite = std::stoi(testo)) < 1 || limite > 5000)
                return errore(res, 400, "limit deve essere fra 1 e 5000");
        }
        QJsonArray elenco;
        for (const auto &a : _dati.cronologia(utente(), limite))
            elenco.append(QJsonObject{{u"trackId"_s, q(a.brano)}, {u"at"_s, qint64(a.istanteMs)}});
        json(res, 200, elenco);
    });
    _http.Delete("/api/me/history", [this](const httplib::Request &, httplib::Response &res) {
        // Clears the history of the signed-in account only.
        _dati.svuotaCronologia(utente());
        res.status = 204;
    });
}
