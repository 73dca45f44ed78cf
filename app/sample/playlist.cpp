/*
 * Turns one JSON object into a Playlist, checking the id before anything else is read, so a record
 * without one never gets as far as its tracks.
 */
#include "sample/playlist.h"

#include "json/valori_json.h"
#include "sample/errore_decodifica.h"

#include <QJsonArray>

Playlist Playlist::daJson(const QJsonObject &o)
{
    const QJsonValue id = o.value(u"id");
    if (!id.isString() || id.toString().isEmpty())
        throw ErroreDecodifica::tipoErrato(u"id", u"un testo non vuoto");
    Playlist p;
    p.id = id.toString();
    p.titolo = valoriJson::testo(o, u"title").value_or(QString());
    p.descrizione = valoriJson::testo(o, u"description").value_or(QString());
    // A missing or null "tracks" gives an empty playlist, while "tracks": "a" throws.
    const QJsonValue tracce = o.value(u"tracks");
    if (tracce.isArray()) {
        const QJsonArray elenco = tracce.toArray();
        p.brani.reserve(elenco.size());
        for (const QJsonValue &t : elenco)
            p.brani.append(valoriJson::testoDi(t));
    } else if (!tracce.isUndefined() && !tracce.isNull()) {
        throw ErroreDecodifica::tipoErrato(u"tracks", u"una lista");
    }
    return p;
}
