/*
 * Saves the library cache as one JSON object and reads it back with simdjson, whose on-demand
 * parser checks only the values it is asked for. Reading therefore takes two passes over the same
 * buffer: the first visits every value so that damage anywhere is met, the second picks out the
 * known keys. Parse errors travel as exceptions up to leggi, which turns them into an empty
 * result. The track list stays raw JSON text in both directions; the smaller parts become Qt JSON
 * values.
 */
#include "archivio/cache_libreria.h"

#include "archivio/file_sicuro.h"
#include "json/oggetto_ordinato.h"
#include "json/valori_json.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <simdjson.h>

namespace od = simdjson::ondemand;

Q_LOGGING_CATEGORY(logCacheLibreria, "ondalia.cache")

namespace {

QString percorso(const QString &cartellaDati)
{
    return QDir(cartellaDati).filePath(QString::fromLatin1(cacheLibreria::nomeFile));
}

// What we save nests a few levels: far deeper is damage, refused before
// the walk runs out of stack.
constexpr int profonditaMassima = 64;

// Walks the value whole, so that a malformed part anywhere is met: values
// that are only cut out or skipped are otherwise never checked.
void verifica(od::value v, int profondita = 0)
{
    // Calling the getter of the value's own type is the check itself: .value() and the implicit
    // conversions throw simdjson_error on malformed text, which ends the whole walk.
    switch (v.type()) {
    case od::json_type::array:
        // The root is at depth 0, so 64 nested containers pass (0 to 63) and the 65th, at depth
        // 64, throws. Scalars do not recurse and need no such test.
        if (profondita >= profonditaMassima)
            throw simdjson::simdjson_error(simdjson::DEPTH_ERROR);
        for (auto elemento : v.get_array())
            verifica(elemento.value(), profondita + 1);
        break;
    case od::json_type::object:
        if (profondita >= profonditaMassima)
            throw simdjson::simdjson_error(simdjson::DEPTH_ERROR);
        for (auto campo : v.get_object()) {
            campo.unescaped_key().value();
            verifica(campo.value(), profondita + 1);
        }
        break;
    case od::json_type::number:
        // An integer beyond 64 bits (Qt writes large reals so) is still a number.
        if (v.get_number().error())
            v.get_double().value();
        break;
    case od::json_type::string:
        v.get_string().value();
        break;
    case od::json_type::boolean:
        v.get_bool().value();
        break;
    case od::json_type::null:
        if (!v.is_null())
            throw simdjson::simdjson_error(simdjson::N_ATOM_ERROR);
        break;
    }
}

void verificaDocumento(od::parser &parser, const QByteArray &testo)
{
    // The third argument tells the parser how much memory it may read past the text; iterate
    // refuses a buffer whose capacity does not cover the length plus SIMDJSON_PADDING.
    od::document doc = parser.iterate(testo.constData(), size_t(testo.size()), size_t(testo.capacity()));
    // get_value fails on a document that is a bare scalar, so only an object or an array gets past
    // this point.
    verifica(doc.get_value());
    if (!doc.current_location().error()) // something after the end
        throw simdjson::simdjson_error(simdjson::TRAILING_CONTENT);
}

QByteArray grezzo(std::string_view testo)
{
    return QByteArray(testo.data(), qsizetype(testo.size()));
}

} // namespace

namespace cacheLibreria {

bool salva(const QString &cartellaDati, DatiLibreria dati)
{
    // `dati` came by value, so the stamp goes on this copy and the caller's struct keeps its old
    // `quando`.
    dati.quando = QDateTime::currentMSecsSinceEpoch();
    OggettoOrdinato o;
    o.aggiungiTesto(u"brani", dati.brani);
    o.aggiungi(u"stats", dati.statistiche);
    o.aggiungi(u"preferiti", QJsonArray::fromStringList(dati.preferiti));
    o.aggiungi(u"playlist", dati.playlist);
    o.aggiungi(u"quando", dati.quando);
    return scriviSostituendo(percorso(cartellaDati), o.testo());
}

std::optional<DatiLibreria> leggi(const QString &cartellaDati)
{
    QFile f(percorso(cartellaDati));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One buffer for the whole file, with the parser's padding after it: the
    // track list (nearly all of it) is then cut out in place, not copied.
    const qint64 dimensione = f.size();
    QByteArray testo;
    // Reserving comes first because the padding must be spare capacity behind the text: resize
    // then sets the length without giving that room back.
    testo.reserve(qsizetype(dimensione) + qsizetype(simdjson::SIMDJSON_PADDING));
    testo.resize(qsizetype(dimensione));
    if (f.read(testo.data(), dimensione) != dimensione)
        return std::nullopt;
    od::parser parser;
    DatiLibreria d;
    std::optional<std::pair<qsizetype, qsizetype>> brani; // offset and length in `testo`
    try {
        // This pass must end before the next iterate: a parser serves one document at a time, and
        // the first one is gone when the function returns.
        verificaDocumento(parser, testo);
        od::document doc = parser.iterate(testo.constData(), size_t(testo.size()), size_t(testo.capacity()));
        // Keys may come in any order; unknown ones are skipped and missing ones leave the defaults
        // of DatiLibreria. A known key holding the wrong type throws, and the entire cache is
        // dropped.
        for (auto campo : doc.get_object()) {
            const std::string_view chiave = campo.unescaped_key();
            od::value v = campo.value();
            if (chiave == "brani") {
                const std::string_view grezza = od::array(v.get_array()).raw_json();
                // Only the position is kept, since the parser is still reading `testo` and it
                // cannot be trimmed until the loop is over.
                brani.emplace(qsizetype(grezza.data() - testo.constData()), qsizetype(grezza.size()));
            } else if (chiave == "stats") {
                d.statistiche = valoriJson::documento(grezzo(od::object(v.get_object()).raw_json())).object();
            } else if (chiave == "preferiti") {
                // Ids may be strings or numbers. A number becomes text with 17 significant digits,
                // enough to tell any two doubles apart: 42 gives "42". Other types are left out.
                for (const QJsonValue p : valoriJson::documento(grezzo(od::array(v.get_array()).raw_json())).array())
                    if (p.isString())
                        d.preferiti.append(p.toString());
                    else if (p.isDouble())
                        d.preferiti.append(QString::number(p.toDouble(), 'g', 17));
            } else if (chiave == "playlist") {
                d.playlist = valoriJson::documento(grezzo(od::array(v.get_array()).raw_json())).array();
            } else if (chiave == "quando") {
                d.quando = v.get_int64().value();
            }
        }
    } catch (const simdjson::simdjson_error &e) {
        qCWarning(logCacheLibreria) << "cache della libreria non valida, ignorata:" << e.what();
        return std::nullopt;
    }
    if (brani) {
        // For {"brani":[1,2],"quando":5} the offset is 9 and the length 5: truncating to 14 drops
        // the tail, removing the first 9 bytes leaves [1,2]. The tail goes first, while the offset
        // still matches the text.
        testo.truncate(brani->first + brani->second);
        testo.remove(0, brani->first);
        d.brani = std::move(testo);
    }
    return d;
}

bool esiste(const QString &cartellaDati)
{
    return QFile::exists(percorso(cartellaDati));
}

} // namespace cacheLibreria
