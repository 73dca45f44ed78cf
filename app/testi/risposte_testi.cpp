/*
 * Filters lyrics answers, picks one from a list of search results and turns an answer into
 * displayable lyrics. The search choice passes each result of fitting duration through the same
 * filter as a single answer. Synced text is parsed both when filtering, to prove it has timed
 * lines, and again when the final lyrics are built.
 */
#include "testi/risposte_testi.h"

#include "testi/lrc.h"

#include <QJsonObject>

#include <cmath>

namespace risposteTesti {

namespace {

std::optional<QString> testoPieno(const QJsonValue &v)
{
    if (!v.isString() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return v.toString();
}

} // namespace

std::optional<RispostaTesti> usabile(const QJsonValue &risposta)
{
    if (!risposta.isObject())
        return std::nullopt;
    const QJsonObject o = risposta.toObject();
    if (o.value(u"instrumental").toBool(false))
        return std::nullopt;
    RispostaTesti r{testoPieno(o.value(u"syncedLyrics")), testoPieno(o.value(u"plainLyrics"))};
    // Tags with no timed line would win over words that can be shown.
    if (r.synced && leggiLrc(*r.synced).isEmpty())
        r.synced.reset();
    if (r.vuota())
        return std::nullopt;
    return r;
}

RispostaTesti sceltaDallaRicerca(const QJsonArray &risultati, int durataSecondi)
{
    std::optional<RispostaTesti> primaSemplice;
    for (const QJsonValue &v : risultati) {
        if (!v.isObject())
            continue;
        const QJsonValue durata = v.toObject().value(u"duration");
        // For a 200 second track, 196 to 204 pass; a missing or non-numeric duration is no reason
        // to skip.
        if (durata.isDouble() && std::abs(durata.toDouble() - durataSecondi) > toleranzaDurata)
            continue;
        auto r = usabile(v);
        if (!r)
            continue;
        // Synced lyrics end the search at once, while a plain result is only held back in case a
        // later one is synced.
        if (r->synced)
            return *r;
        if (!primaSemplice)
            primaSemplice = std::move(r);
    }
    return primaSemplice.value_or(RispostaTesti{});
}

std::optional<Testo> testoDa(const RispostaTesti &risposta)
{
    Testo t{risposta.synced ? leggiLrc(*risposta.synced) : QList<RigaTesto>(), risposta.plain};
    // Checked again here because the answer need not have gone through usabile.
    if (t.righe.isEmpty() && (!t.plain || t.plain->trimmed().isEmpty()))
        return std::nullopt;
    return t;
}

} // namespace risposteTesti
