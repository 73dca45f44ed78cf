// The track list is the one large JSON document (tens of MB for a big
// library), so tracks are read with simdjson's on-demand parser straight
// from the text: no tree and no copies of every key and string are built
// first, which on a fresh load is most of the cost (new memory). It keeps
// integers and reals apart, which the decoding rules need.
#include "sample/brano.h"
#include "sample/errore_decodifica.h"
#include "json/valori_json.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace od = simdjson::ondemand;

namespace {

ErroreDecodifica nonValido(simdjson::error_code errore)
{
    return ErroreDecodifica(
        QStringLiteral("JSON non valido: %1").arg(QString::fromUtf8(simdjson::error_message(errore))));
}

template<typename T>
T ok(simdjson::simdjson_result<T> &&risultato)
{
    T valore;
    if (const auto errore = std::move(risultato).get(valore))
        throw nonValido(errore);
    return valore;
}

using valoriJson::testoUtf8;

// A string value's text. Without escapes it is read in place; the
// parser's string buffer is only written for the rare escaped one.
std::string_view stringa(od::value &v)
{
    std::string_view grezza = v.raw_json_token(); // "…" and any blanks after it
    while (grezza.back() != '"')
        grezza.remove_suffix(1);
    grezza = grezza.substr(1, grezza.size() - 2);
    if (grezza.find('\\') == std::string_view::npos)
        return grezza;
    return ok(v.get_string());
}

od::json_type tipo(od::value &v)
{
    return ok(v.type());
}

QString testo(od::value &v, QStringView chiave)
{
    if (tipo(v) != od::json_type::string)
        throw ErroreDecodifica::tipoErrato(chiave, u"un testo");
    return testoUtf8(stringa(v));
}

double numero(od::value &v, QStringView chiave)
{
    if (tipo(v) != od::json_type::number)
        throw ErroreDecodifica::tipoErrato(chiave, u"un numero");
    switch (ok(v.get_number_type())) {
    case od::number_type::signed_integer:
        return double(ok(v.get_int64()));
    case od::number_type::unsigned_integer:
        return double(ok(v.get_uint64()));
    case od::number_type::floating_point_number:
        break;
    }
    return ok(v.get_double());
}

ErroreDecodifica fuoriIntervallo(QStringView chiave)
{
    return ErroreDecodifica(QStringLiteral("chiave \"%1\": numero fuori intervallo").arg(chiave));
}

template<typename T>
T entro(double x, QStringView chiave)
{
    // A whole number the field cannot hold is as wrong as a text would be.
    if (!std::isfinite(x) || x < double(std::numeric_limits<T>::min())
        || x >= -double(std::numeric_limits<T>::min()))
        throw fuoriIntervallo(chiave);
    return T(x);
}

template<typename T>
T intero(od::value &v, QStringView chiave)
{
    if (tipo(v) != od::json_type::number)
        throw ErroreDecodifica::tipoErrato(chiave, u"un intero");
    switch (ok(v.get_number_type())) {
    case od::number_type::signed_integer: {
        const int64_t x = ok(v.get_int64());
        if (x < std::numeric_limits<T>::min() || x > std::numeric_limits<T>::max())
            throw fuoriIntervallo(chiave);
        return T(x);
    }
    case od::number_type::unsigned_integer:
        throw fuoriIntervallo(chiave); // above every signed 64-bit value
    case od::number_type::floating_point_number:
        break;
    }
    throw ErroreDecodifica::tipoErrato(chiave, u"un intero");
}

// Lists and objects read as their compact JSON text.
QString compatto(std::string_view json)
{
    std::string breve(json.size(), '\0');
    size_t lunghezza = 0;
    if (const auto errore = simdjson::minify(json.data(), json.size(), breve.data(), lunghezza))
        throw nonValido(errore);
    return testoUtf8(std::string_view(breve.data(), lunghezza));
}

// Album, artist, genre, year and format texts repeat across a library; one
// shared QString per distinct value keeps a 100k-track load from allocating
// (and touching) hundreds of thousands of copies.
class Condivisi
{
public:
    QString testo(od::value &v, QStringView chiave)
    {
        if (tipo(v) != od::json_type::string)
            throw ErroreDecodifica::tipoErrato(chiave, u"un testo");
        const std::string_view s = stringa(v);
        auto [voce, nuova] = _visti.try_emplace(s);
        if (nuova)
            voce->second = testoUtf8(s);
        return voce->second;
    }

    QString testoDi(od::value &v)
    {
        switch (tipo(v)) {
        case od::json_type::string:
            return testo(v, u"");
        case od::json_type::number:
            switch (ok(v.get_number_type())) {
            case od::number_type::signed_integer:
                return QString::number(ok(v.get_int64()));
            case od::number_type::unsigned_integer:
                return QString::number(ok(v.get_uint64()));
            case od::number_type::floating_point_number:
                break;
            }
            return valoriJson::testoReale(ok(v.get_double()));
        case od::json_type::boolean:
            return ok(v.get_bool()) ? QStringLiteral("true") : QStringLiteral("false");
        case od::json_type::null:
            return {};
        case od::json_type::array:
            return compatto(ok(ok(v.get_array()).raw_json()));
        case od::json_type::object:
            return compatto(ok(ok(v.get_object()).raw_json()));
        }
        return {};
    }

private:
    // Keys point into the padded copy of the document, which outlives this table.
    std::unordered_map<std::string_view, QString> _visti;
};

// A key as written; escaped keys (never seen in practice) are unescaped.
std::string_view nomeChiave(od::field &campo)
{
    const char *inizio = reinterpret_cast<const char *>(campo.key().raw());
    const char *fine = inizio;
    while (*fine != '"' && *fine != '\\')
        ++fine;
    if (*fine == '"')
        return std::string_view(inizio, size_t(fine - inizio));
    return ok(campo.unescaped_key());
}

Brano daOggetto(od::value e, Condivisi &condivisi, FonteBrani fonte)
{
    if (tipo(e) != od::json_type::object)
        throw ErroreDecodifica(QStringLiteral("un brano deve essere un oggetto JSON"));
    Brano b;
    bool conId = false;
    // One pass over the fields; a repeated key keeps its last value.
    for (auto voce : ok(e.get_object())) {
        od::field campo = ok(std::move(voce));
        const std::string_view k = nomeChiave(campo);
        od::value v = campo.value();
        if (k == "id") {
            b.id = testo(v, u"id"); // null is not a text: "id" is required
            conId = true;
            continue;
        }
        if (tipo(v) == od::json_type::null)
            continue; // null reads as absent
        if (k == "albumArtist")
            b.artistaAlbum = condivisi.testo(v, u"albumArtist").trimmed();
        else if (k == "genre")
            b.genere = condivisi.testo(v, u"genre").trimmed();
        else if (k == "path") {
            if (fonte == FonteBrani::indiceLocale)
                b.percorso = testo(v, u"path");
        } else if (k == "trackNo")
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
            // A negative length is no length known, as 0.
            b.durataSecondi = std::max(0, entro<int>(std::round(numero(v, u"durationSecs")), u"durationSecs"));
        else if (k == "cover")
            b.copertina = testo(v, u"cover");
        else if (k == "album")
            b.nomeAlbum = condivisi.testo(v, u"album");
        else if (k == "year")
            b.anno = condivisi.testoDi(v);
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
    if (b.id.isEmpty()) // names no track: the queue, favourites and streams go by id
        throw ErroreDecodifica::tipoErrato(u"id", u"un testo non vuoto");
    return b;
}

// The parser and the padded copy of the document, alive while the tracks
// are read from it.
struct Documento
{
    explicit Documento(const QByteArray &json)
        : testo(json.constData(), size_t(json.size()))
        , documento(ok(parser.iterate(testo)))
    {
        // Anything after the root value makes the document malformed. A skim
        // over the structure finds where the root ends; then reading starts over.
        const std::string_view radice = ok(documento.raw_json());
        const std::string_view tutto(testo.data(), testo.size());
        if (tutto.find_first_not_of(" \t\n\r", size_t(radice.data() - tutto.data()) + radice.size())
            != std::string_view::npos)
            throw ErroreDecodifica(QStringLiteral("JSON non valido: contenuto dopo il valore"));
        documento.rewind();
    }

    // The root as a value; a scalar document (a lone text or number) has no
    // value form, and is neither a track nor a list of them.
    std::optional<od::value> radice()
    {
        if (ok(documento.is_scalar()))
            return std::nullopt;
        return ok(documento.get_value());
    }

    simdjson::padded_string testo;
    od::parser parser;
    od::document documento;
};

} // namespace

namespace braniJson {

Brano daJson(const QByteArray &oggetto, FonteBrani fonte)
{
    Documento d(oggetto);
    const auto radice = d.radice();
    if (!radice)
        throw ErroreDecodifica(QStringLiteral("un brano deve essere un oggetto JSON"));
    Condivisi condivisi;
    return daOggetto(*radice, condivisi, fonte);
}

QList<BranoRef> elencoDaJson(const QByteArray &elenco, FonteBrani fonte)
{
    Documento d(elenco);
    auto radice = d.radice();
    if (!radice || tipo(*radice) != od::json_type::array)
        throw ErroreDecodifica(QStringLiteral("l'elenco dei brani deve essere una lista JSON"));
    QList<BranoRef> brani;
    // About one track per 300 bytes of JSON; a guess only saves regrowing.
    brani.reserve(elenco.size() / 300 + 1);
    Condivisi condivisi;
    qsizetype n = 0;
    for (auto voce : ok(radice->get_array())) {
        try {
            brani.append(std::make_shared<Brano>(daOggetto(ok(std::move(voce)), condivisi, fonte)));
        } catch (const ErroreDecodifica &e) {
            throw ErroreDecodifica(QStringLiteral("brano %1: %2").arg(n).arg(e.messaggio()));
        }
        ++n;
    }
    return brani;
}

} // namespace braniJson
