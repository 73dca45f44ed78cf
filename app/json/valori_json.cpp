/*
 * Reads typed values out of Qt's JSON objects and turns values into text. The three readers share
 * one pattern: look the key up, give nullopt when it is absent or null, throw when the type is
 * wrong. The rest guards what Qt would lose, the fraction of whole reals and a leading U+FEFF, the
 * latter both after decoding (testoUtf8) and before parsing (documento).
 */
#include "json/valori_json.h"

#include "sample/errore_decodifica.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QVariant>

#include <cmath>

namespace valoriJson {

bool eIntero(const QJsonValue &v)
{
    // Qt 6 keeps parsed integer literals as qint64 behind the double API.
    return v.isDouble() && v.toVariant().typeId() == QMetaType::LongLong;
}

QString testoReale(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // 12 comes out as "12" and gets ".0" below; "0.5" and "1e+21" already show they are reals and
    // stay.
    QString t = QString::number(d, 'g', QLocale::FloatingPointShortest);
    if (!t.contains(u'.') && !t.contains(u'e'))
        t += QStringLiteral(".0");
    return t;
}

QString testoDi(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // The integer path keeps every digit; beyond 2^53 a double could not.
        return eIntero(v) ? QString::number(v.toInteger()) : testoReale(v.toDouble());
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

namespace {
constexpr std::string_view bom = "\xEF\xBB\xBF";
}

QString testoUtf8(std::string_view utf8)
{
    QString t = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // fromUtf8 has dropped the mark by now, so it is put back in front.
    if (utf8.starts_with(bom))
        t.prepend(QChar(0xFEFF));
    return t;
}

QJsonDocument documento(QByteArray json, QJsonParseError *errore)
{
    // Outside strings a U+FEFF is not JSON, except as the document's first
    // character, which stays as it is.
    const QByteArrayView segno(bom.data(), qsizetype(bom.size()));
    // The search starts after a mark that opens the document. Each one found grows from three
    // bytes to the six of its escape, and i moves past them. json is a by-value copy, so the
    // caller's bytes do not change.
    for (qsizetype i = json.startsWith(segno) ? segno.size() : 0; (i = json.indexOf(segno, i)) >= 0; i += 6)
        json.replace(i, segno.size(), "\\ufeff");
    return QJsonDocument::fromJson(json, errore);
}

std::optional<QString> testo(const QJsonObject &o, QStringView chiave)
{
    const QJsonValue v = o.value(chiave);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw ErroreDecodifica::tipoErrato(chiave, u"un testo");
    return v.toString();
}

std::optional<qint64> intero(const QJsonObject &o, QStringView chiave)
{
    const QJsonValue v = o.value(chiave);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    // 40.5 is refused here, not rounded.
    if (!eIntero(v))
        throw ErroreDecodifica::tipoErrato(chiave, u"un intero");
    return v.toInteger();
}

std::optional<double> numero(const QJsonObject &o, QStringView chiave)
{
    const QJsonValue v = o.value(chiave);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    // isDouble is true for integers too, so 40 is accepted and returned as 40.0.
    if (!v.isDouble())
        throw ErroreDecodifica::tipoErrato(chiave, u"un numero");
    return v.toDouble();
}

} // namespace valoriJson
