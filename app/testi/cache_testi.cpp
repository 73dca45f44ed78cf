#include "testi/cache_testi.h"

#include "api/json_risposta.h"
#include "json/oggetto_ordinato.h"
#include "sample/errore_decodifica.h"
#include "sample/formati.h"

#include <QDir>
#include <QJsonObject>

#include <cmath>

namespace cacheTesti {

namespace {

QJsonValue testoONull(const std::optional<QString> &t)
{
    return t ? QJsonValue(*t) : QJsonValue(QJsonValue::Null);
}

// Absent or null: none; a text: the text; anything else: damaged.
bool leggiTesto(const QJsonObject &o, QStringView chiave, std::optional<QString> &fuori)
{
    const QJsonValue v = o.value(chiave);
    if (v.isString())
        fuori = v.toString();
    return v.isString() || v.isNull() || v.isUndefined();
}

} // namespace

QString file(const QString &cartella, const QString &idBrano)
{
    return QDir(cartella).filePath(idSanificato(idBrano) + QStringLiteral(".json"));
}

QByteArray codifica(const Voce &voce)
{
    return OggettoOrdinato()
        .aggiungi(u"quando", voce.quando)
        .aggiungi(u"synced", testoONull(voce.risposta.synced))
        .aggiungi(u"plain", testoONull(voce.risposta.plain))
        .testo();
}

std::optional<Voce> decodifica(const QByteArray &dati)
{
    QJsonObject o;
    try {
        o = jsonRigoroso(dati).toObject();
    } catch (const ErroreDecodifica &) {
        return std::nullopt;
    }
    const QJsonValue quando = o.value(u"quando");
    Voce v;
    // Whole milliseconds within what a double holds exactly; anything else
    // would not convert to a time safely.
    const double ms = quando.toDouble();
    if (!quando.isDouble() || std::trunc(ms) != ms || std::abs(ms) > 9007199254740992.0
        || !leggiTesto(o, u"synced", v.risposta.synced) || !leggiTesto(o, u"plain", v.risposta.plain))
        return std::nullopt;
    v.quando = qint64(ms);
    return v;
}

bool scaduta(const Voce &voce, qint64 adessoMs)
{
    // A time ahead of the clock cannot be trusted to ever expire.
    return voce.risposta.vuota() && (voce.quando > adessoMs || (adessoMs - voce.quando) / giornoMs > 29);
}

} // namespace cacheTesti
