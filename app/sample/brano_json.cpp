// The track list is the one large JSON document (tens of MB for a big
// library), so tracks are decoded with simdjson; its DOM keeps integers and
// reals apart, which the decoding rules need.
#include "sample/brano.h"
#include "sample/errore_decodifica.h"
#include "json/valori_json.h"

#include <simdjson.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace dom = simdjson::dom;

namespace {

QString testoUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

bool nullo(dom::element v)
{
    return v.type() == dom::element_type::NULL_VALUE;
}

QString testo(dom::element v, QStringView chiave)
{
    if (v.type() != dom::element_type::STRING)
        throw ErroreDecodifica::tipoErrato(chiave, u"un testo");
    return testoUtf8(std::string_view(v));
}

double numero(dom::element v, QStringView chiave)
{
    switch (v.type()) {
    case dom::element_type::INT64:
        return double(int64_t(v));
    case dom::element_type::UINT64:
        return double(uint64_t(v));
    case dom::element_type::DOUBLE:
        return double(v);
    default:
        throw ErroreDecodifica::tipoErrato(chiave, u"un numero");
    }
}

template<typename T>
T entro(double x, QStringView chiave)
{
    // A whole number the field cannot hold is as wrong as a text would be.
    if (!std::isfinite(x) || x < double(std::numeric_limits<T>::min())
        || x >= -double(std::numeric_limits<T>::min()))
        throw ErroreDecodifica(QStringLiteral("chiave \"%1\": numero fuori intervallo").arg(chiave));
    return T(x);
}

template<typename T>
T intero(dom::element v, QStringView chiave)
{
    const auto fuori = [&] {
        return ErroreDecodifica(QStringLiteral("chiave \"%1\": numero fuori intervallo").arg(chiave));
    };
    switch (v.type()) {
    case dom::element_type::INT64: {
        const int64_t x = int64_t(v);
        if (x < std::numeric_limits<T>::min() || x > std::numeric_limits<T>::max())
            throw fuori();
        return T(x);
    }
    case dom::element_type::UINT64:
        throw fuori(); // above every signed 64-bit value
    default:
        throw ErroreDecodifica::tipoErrato(chiave, u"un intero");
    }
}

QString testoDi(dom::element v)
{
    switch (v.type()) {
    case dom::element_type::STRING:
        return testoUtf8(std::string_view(v));
    case dom::element_type::INT64:
        return QString::number(int64_t(v));
    case dom::element_type::UINT64:
        return QString::number(uint64_t(v));
    case dom::element_type::DOUBLE:
        return valoriJson::testoReale(double(v));
    case dom::element_type::BOOL:
        return bool(v) ? QStringLiteral("true") : QStringLiteral("false");
    case dom::element_type::NULL_VALUE:
        return {};
    case dom::element_type::ARRAY:
    case dom::element_type::OBJECT:
        return QString::fromStdString(simdjson::minify(v));
    }
    return {};
}

// Album, artist, genre, year and format texts repeat across a
// library; one shared QString per distinct value keeps a 100k-track load
// from allocating (and touching) hundreds of thousands of copies.
class Condivisi
{
public:
    QString testo(dom::element v, QStringView chiave)
    {
        if (v.type() != dom::element_type::STRING)
            throw ErroreDecodifica::tipoErrato(chiave, u"un testo");
        const std::string_view s(v);
        auto [voce, nuova] = _visti.try_emplace(s);
        if (nuova)
            voce->second = testoUtf8(s);
        return voce->second;
    }

private:
    // Keys point into the parsed document, which outlives this table.
    std::unordered_map<std::string_view, QString> _visti;
};

Brano daOggetto(dom::element e, Condivisi &condivisi, FonteBrani fonte)
{
    if (e.type() != dom::element_type::OBJECT)
        throw ErroreDecodifica(QStringLiteral("un brano deve essere un oggetto JSON"));
    Brano b;
    bool conId = false;
    // One pass over the fields; a repeated key keeps its last value.
    for (dom::key_value_pair campo : dom::object(e)) {
        const std::string_view k = campo.key;
        const dom::element v = campo.value;
        if (k == "id") {
            b.id = testo(v, u"id"); // null is not a text: "id" is required
            conId = true;
            continue;
        }
        if (nullo(v))
            continue; // null reads as absent
        if (k == "albumArtist")
            b.artistaAlbum = condivisi.testo(v, u"albumArtist").trimmed();
        else if (k == "genre")
            b.genere = condivisi.testo(v, u"genre").trimmed();
        else if (k == "path") {
            if (fonte == FonteBrani::indiceLocale)
                b.percorso = testo(v, u"path");
        }
        else if (k == "trackNo")
            b.traccia = intero<int>(v, u"trackNo");
        else if (k == "discNo")
            b.disco = intero<int>(v, u"discNo");
        else if (k == "addedAt")
            b.aggiunto = intero<qint64>(v, u"addedAt");
        else if (k == "title")
            b.titolo = testo(v, u"title");
        else if (k == "artist")
            b.artista = condivisi.testo(v, u"artist");
        else if (k == "durationSecs")
            b.durataSecondi = entro<int>(std::round(numero(v, u"durationSecs")), u"durationSecs");
        else if (k == "cover")
            b.copertina = testo(v, u"cover");
        else if (k == "album")
            b.nomeAlbum = condivisi.testo(v, u"album");
        else if (k == "year")
            b.anno = v.type() == dom::element_type::STRING ? condivisi.testo(v, u"year") : testoDi(v);
        else if (k == "format")
            b.formato = condivisi.testo(v, u"format");
        else if (k == "sampleRate")
            b.frequenza = entro<int>(std::trunc(numero(v, u"sampleRate")), u"sampleRate");
        else if (k == "loudnessLufs")
            b.lufs = numero(v, u"loudnessLufs");
        else if (k == "truePeakDb")
            b.piccoDb = numero(v, u"truePeakDb");
    }
    if (!conId)
        throw ErroreDecodifica(QStringLiteral("chiave \"id\" mancante"));
    return b;
}

dom::element analizza(dom::parser &parser, const QByteArray &json)
{
    dom::element radice;
    const auto errore = parser.parse(json.constData(), size_t(json.size()), true).get(radice);
    if (errore)
        throw ErroreDecodifica(QStringLiteral("JSON non valido: %1")
                                   .arg(QString::fromUtf8(simdjson::error_message(errore))));
    return radice;
}

} // namespace

namespace braniJson {

Brano daJson(const QByteArray &oggetto, FonteBrani fonte)
{
    dom::parser parser;
    Condivisi condivisi;
    return daOggetto(analizza(parser, oggetto), condivisi, fonte);
}

QList<BranoRef> elencoDaJson(const QByteArray &elenco, FonteBrani fonte)
{
    dom::parser parser;
    const dom::element radice = analizza(parser, elenco);
    if (radice.type() != dom::element_type::ARRAY)
        throw ErroreDecodifica(QStringLiteral("l'elenco dei brani deve essere una lista JSON"));
    const dom::array voci(radice);
    QList<BranoRef> brani;
    brani.reserve(qsizetype(voci.size()));
    Condivisi condivisi;
    qsizetype n = 0;
    for (dom::element voce : voci) {
        try {
            brani.append(std::make_shared<Brano>(daOggetto(voce, condivisi, fonte)));
        } catch (const ErroreDecodifica &e) {
            throw ErroreDecodifica(QStringLiteral("brano %1: %2").arg(n).arg(e.messaggio()));
        }
        ++n;
    }
    return brani;
}

} // namespace braniJson
