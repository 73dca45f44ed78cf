// The lyrics service: "/api/get" for one track, "/api/search" for a few,
// answering with the lyrics files of the library. Open to anyone, like the
// public service it stands in for.
#include "risposte.h"
#include "server_ondalia.h"
#include "testi_server.h"

#include <QJsonArray>

#include <cmath>

using namespace risposte;
using confrontoTesti::normale;

namespace {

// Seconds the duration of "/api/get" may differ from the track's.
constexpr double toleranzaDurata = 2;
// Used by the search only; "/api/get" answers with a single track.
constexpr qsizetype massimoRisultati = 20;

// The whole text must be a number, so "12abc" gives nothing. Qt also parses "inf" and "nan", which
// the finite test turns away because they would make the duration comparison meaningless.
std::optional<double> numero(const std::string &testo)
{
    bool ok = false;
    const double n = QString::fromStdString(testo).toDouble(&ok);
    return ok && std::isfinite(n) ? std::optional(n) : std::nullopt;
}

} // namespace

void ServerOndalia::rotteTesti()
{
    _http.Get("/api/get", [this](const httplib::Request &req, httplib::Response &res) {
        if (!req.has_param("track_name") || !req.has_param("artist_name"))
            return errore(res, 400, "Servono track_name e artist_name");
        std::optional<double> durata;
        // The assignment inside the condition fills durata when the parameter is present. It stays
        // empty only when the parameter is absent, which switches the duration filter off.
        if (req.has_param("duration") && !(durata = numero(req.get_param_value("duration"))))
            return errore(res, 400, "duration deve essere un numero di secondi");
        const QString titolo = normale(req.get_param_value("track_name"));
        const QString artista = normale(req.get_param_value("artist_name"));
        // The normalised title must be equal, while the artist only has to be found in the credit.
        // A request for 200 seconds accepts tracks from 198 to 202, both ends included.
        for (const TracciaServer &t : _libreria.trova([&](const TracciaServer &c) {
                 return normale(c.info.titolo) == titolo && confrontoTesti::artistaNelCredito(artista, c.info.artista)
                        && (!durata || std::abs(c.info.durata - *durata) <= toleranzaDurata);
             })) {
            // The first match that has lyrics wins; matches without any are passed over, so 404
            // also covers tracks that exist but have no lyrics.
            const TestiAccanto testi = testiAccanto(t.file);
            if (!testi.vuoti())
                return json(res, 200, rispostaTesti(t, testi));
        }
        errore(res, 404, "Testo non trovato");
    });

    _http.Get("/api/search", [this](const httplib::Request &req, httplib::Response &res) {
        if (!req.has_param("track_name"))
            return errore(res, 400, "Serve track_name");
        // Here the title may be just a part of the track's title. An absent artist_name reads as
        // an empty text, which turns the artist filter off.
        const QString titolo = normale(req.get_param_value("track_name"));
        const QString artista = normale(req.get_param_value("artist_name"));
        QJsonArray risultati;
        for (const TracciaServer &t : _libreria.trova([&](const TracciaServer &c) {
                 return normale(c.info.titolo).contains(titolo)
                        && (artista.isEmpty() || confrontoTesti::artistaNelCredito(artista, c.info.artista));
             })) {
            const TestiAccanto testi = testiAccanto(t.file);
            // Only tracks with lyrics count towards the limit, so those without do not use up a
            // place.
            if (!testi.vuoti() && risultati.size() < massimoRisultati)
                risultati.append(rispostaTesti(t, testi));
        }
        json(res, 200, risultati);
    });
}
