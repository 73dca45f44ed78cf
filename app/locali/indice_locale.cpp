#include "locali/indice_locale.h"

#include "json/json_tipizzato.h"
#include "json/oggetto_ordinato.h"
#include "json/valori_json.h"
#include "sample/errore_decodifica.h"

#include <simdjson.h>

#include <string_view>

namespace od = simdjson::ondemand;

namespace {

// On-demand parsing reports errors at the step that meets them, so each step goes through here to
// become an ErroreDecodifica.
template<typename T>
T ok(simdjson::simdjson_result<T> &&risultato)
{
    T valore;
    if (const auto errore = std::move(risultato).get(valore))
        throw ErroreDecodifica(QStringLiteral("locali.json non valido: %1")
                                   .arg(QString::fromUtf8(simdjson::error_message(errore))));
    return valore;
}

QByteArray byte(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Walks a value whole, which is what checks its syntax: skipping over it
// (as raw_json does) only counts brackets. A track map is flat; a little
// nesting is allowed, deep nesting is no map of ours.
void valida(od::value valore, int profondita = 0)
{
    if (profondita > 8)
        throw ErroreDecodifica(QStringLiteral("locali.json non valido: mappa troppo annidata"));
    switch (ok(valore.type())) {
    case od::json_type::object:
        for (auto voce : ok(valore.get_object())) {
            od::field campo = ok(std::move(voce));
            ok(campo.unescaped_key());
            valida(campo.value(), profondita + 1);
        }
        break;
    case od::json_type::array:
        for (auto elemento : ok(valore.get_array()))
            valida(ok(std::move(elemento)), profondita + 1);
        break;
    case od::json_type::string:
        ok(valore.get_string());
        break;
    case od::json_type::number:
        ok(valore.get_number());
        break;
    case od::json_type::boolean:
        ok(valore.get_bool());
        break;
    case od::json_type::null:
        if (!ok(valore.is_null()))
            throw ErroreDecodifica(QStringLiteral("locali.json non valido: valore sconosciuto"));
        break;
    }
}

} // namespace

namespace indiceLocale {

IndiceLocale leggi(const QByteArray &testo)
{
    static_assert(margine >= qsizetype(simdjson::SIMDJSON_PADDING));
    simdjson::padded_string copia;
    simdjson::padded_string_view vista(testo.constData(), size_t(testo.size()), size_t(testo.capacity()));
    if (testo.capacity() - testo.size() < margine) {
        copia = simdjson::padded_string(testo.constData(), size_t(testo.size()));
        vista = copia;
    }
    od::parser parser;
    od::document documento = ok(parser.iterate(vista));
    // Anything after the root value makes the document malformed.
    const std::string_view tutto = ok(documento.raw_json());
    const std::string_view intero(vista.data(), vista.length());
    const size_t dopo = size_t(tutto.data() - intero.data()) + tutto.size();
    if (intero.find_first_not_of(" \t\n\r", dopo) != std::string_view::npos)
        throw ErroreDecodifica(QStringLiteral("locali.json non valido: contenuto dopo l'oggetto"));
    documento.rewind();
    od::object radice = ok(documento.get_object());
    IndiceLocale indice;
    for (auto voce : radice) {
        od::field campo = ok(std::move(voce));
        VoceIndice v;
        v.percorso = valoriJson::testoUtf8(ok(campo.unescaped_key())); // a leading U+FEFF kept
        od::object mappa = ok(campo.value().get_object());
        // The map is kept as the text it was, to be copied unchanged, once
        // it is known to be whole.
        v.mappa = byte(ok(mappa.raw_json()));
        ok(mappa.reset());
        bool conFirma = false;
        for (auto voceMappa : mappa) {
            od::field campoMappa = ok(std::move(voceMappa));
            const std::string_view chiave = ok(campoMappa.unescaped_key());
            od::value valore = campoMappa.value();
            if (chiave == "firma" && !conFirma && ok(valore.type()) == od::json_type::string) {
                v.firma = byte(ok(valore.get_string()));
                conFirma = true;
            } else if (chiave == "misura" && ok(valore.type()) == od::json_type::string) {
                v.misura = byte(ok(valore.get_string())); // the last one, as the measurement appends it
            } else {
                valida(valore);
            }
        }
        indice.append(std::move(v));
    }
    return indice;
}

QByteArray testo(const IndiceLocale &indice)
{
    OggettoOrdinato o;
    for (const VoceIndice &v : indice)
        o.aggiungiTesto(v.percorso, v.mappa);
    return o.testo();
}

QByteArray conLoudness(const QByteArray &mappa, const QByteArray &firma, std::optional<double> lufs,
                       std::optional<double> piccoDb)
{
    // Appended: the keys of the map keep their order, and a reader takes the
    // last of a repeated key.
    QByteArray m = mappa.trimmed();
    m.chop(1); // the closing brace
    m = m.trimmed();
    if (!m.endsWith('{'))
        m += ',';
    const auto reale = [](double x) { return jsonTipizzato::testo(QVariant(x)); };
    m += "\"loudnessLufs\":" + (lufs ? reale(*lufs) : QByteArray("null"));
    m += ",\"truePeakDb\":" + (piccoDb ? reale(*piccoDb) : QByteArray("null"));
    m += ",\"misura\":" + OggettoOrdinato::stringa(valoriJson::testoUtf8(firma.toStdString())) + '}';
    return m;
}

QList<BranoRef> brani(const IndiceLocale &indice)
{
    QByteArray elenco = "[";
    for (const VoceIndice &v : indice) {
        if (elenco.size() > 1)
            elenco += ',';
        elenco += v.mappa;
    }
    elenco += ']';
    return braniJson::elencoDaJson(elenco, FonteBrani::indiceLocale);
}

} // namespace indiceLocale
