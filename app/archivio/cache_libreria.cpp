/*
 * Stores the library in one JSON file in the data folder and reads it back. The track list, by far
 * the largest part, stays raw JSON text in both directions, while the smaller fields become Qt
 * values. The functions share no state and depend only on the folder passed in, so salva() can run
 * on another thread.
 */
#include "archivio/cache_libreria.h"

#include "archivio/file_sicuro.h"
#include "json/oggetto_ordinato.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <simdjson.h>

namespace od = simdjson::ondemand;

namespace {

QString percorso(const QString &cartellaDati)
{
    return QDir(cartellaDati).filePath(QString::fromLatin1(cacheLibreria::nomeFile));
}

QByteArray grezzo(std::string_view testo)
{
    return QByteArray(testo.data(), qsizetype(testo.size()));
}

} // namespace

namespace cacheLibreria {

// Stamps the save time itself, replacing whatever `quando` the caller had set.
bool salva(const QString &cartellaDati, DatiLibreria dati)
{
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
    // Reserving before resizing leaves the padding inside the allocation; the parser may read past
    // the end of the text and is told the capacity below.
    testo.reserve(qsizetype(dimensione) + qsizetype(simdjson::SIMDJSON_PADDING));
    testo.resize(qsizetype(dimensione));
    if (f.read(testo.data(), dimensione) != dimensione)
        return std::nullopt;
    od::parser parser;
    DatiLibreria d;
    std::optional<std::pair<qsizetype, qsizetype>> brani; // offset and length in `testo`
    try {
        od::document doc = parser.iterate(testo.constData(), size_t(testo.size()), size_t(testo.capacity()));
        for (auto campo : doc.get_object()) {
            const std::string_view chiave = campo.unescaped_key();
            od::value v = campo.value();
            if (chiave == "brani") {
                const std::string_view grezza = od::array(v.get_array()).raw_json();
                // An offset rather than a pointer, because the buffer is edited after parsing.
                brani.emplace(qsizetype(grezza.data() - testo.constData()), qsizetype(grezza.size()));
            } else if (chiave == "stats") {
                d.statistiche = QJsonDocument::fromJson(grezzo(od::object(v.get_object()).raw_json())).object();
            } else if (chiave == "preferiti") {
                for (const QJsonValue p : QJsonDocument::fromJson(grezzo(od::array(v.get_array()).raw_json())).array())
                    if (p.isString())
                        d.preferiti.append(p.toString());
                    else if (p.isDouble())
                        d.preferiti.append(QString::number(p.toDouble(), 'g', 17));
            } else if (chiave == "playlist") {
                d.playlist = QJsonDocument::fromJson(grezzo(od::array(v.get_array()).raw_json())).array();
            } else if (chiave == "quando") {
                // Checked by error code, so a bad time is ignored, whereas a wrong type in the
                // fields above throws and rejects the whole file.
                if (auto q = v.get_int64(); !q.error())
                    d.quando = q.value_unsafe();
            }
        }
    } catch (const simdjson::simdjson_error &) {
        return std::nullopt;
    }
    if (brani) {
        // The tail goes first, while the offset still holds. A list at offset 9 with length 100 is
        // cut to 109 bytes, then loses the first 9.
        testo.truncate(brani->first + brani->second);
        testo.remove(0, brani->first);
        d.brani = std::move(testo);
    }
    return d;
}

// Tells only that the file is there; leggi() may still return none.
bool esiste(const QString &cartellaDati)
{
    return QFile::exists(percorso(cartellaDati));
}

} // namespace cacheLibreria
