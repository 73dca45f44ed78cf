/*
 * Turns JSON text into QVariant trees and back without mixing integers and reals. analizza parses
 * with simdjson and copies the result into Qt values; testo writes such a tree out again.
 * normalizza brings values built elsewhere into the same form, which uguali relies on because it
 * compares types before contents. The tree functions call themselves for nested lists and objects.
 */
#include "json/json_tipizzato.h"

#include "json/oggetto_ordinato.h"
#include "json/valori_json.h"
#include "sample/errore_decodifica.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace dom = simdjson::dom;

namespace jsonTipizzato {

namespace {

QVariant daElemento(dom::element e)
{
    switch (e.type()) {
    case dom::element_type::OBJECT: {
        QVariantMap m;
        // Members arrive in document order and insert replaces, so of a repeated key the last
        // value stays.
        for (dom::key_value_pair campo : dom::object(e))
            m.insert(valoriJson::testoUtf8(campo.key), daElemento(campo.value));
        return m;
    }
    case dom::element_type::ARRAY: {
        QVariantList l;
        for (dom::element x : dom::array(e))
            l.append(daElemento(x));
        return l;
    }
    case dom::element_type::STRING: {
        return valoriJson::testoUtf8(std::string_view(e));
    }
    case dom::element_type::INT64:
        return qlonglong(int64_t(e));
    case dom::element_type::UINT64:
        // simdjson reports this type only for integers above the int64 range, such as
        // 9223372036854775808; as a double they may lose their last digits.
        return double(uint64_t(e)); // beyond every integer we keep
    case dom::element_type::DOUBLE:
        return double(e);
    case dom::element_type::BOOL:
        return bool(e);
    case dom::element_type::NULL_VALUE:
        break;
    }
    // JSON null becomes a valid variant holding nullptr, not an invalid one; eNullo accepts both.
    return QVariant::fromValue(nullptr);
}

} // namespace

bool eIntero(const QVariant &v)
{
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
}

bool eNullo(const QVariant &v)
{
    return !v.isValid() || v.typeId() == QMetaType::Nullptr;
}

std::optional<QVariant> normalizza(const QVariant &v)
{
    if (eNullo(v))
        return QVariant::fromValue(nullptr);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::QString:
        return v;
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QVariant(v.toLongLong());
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // 9223372036854775807 still fits and passes; one more has no qlonglong form and is refused
        // instead of wrapping to a negative number.
        if (u > qulonglong(std::numeric_limits<qlonglong>::max()))
            return std::nullopt;
        return QVariant(qlonglong(u));
    }
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = v.toDouble();
        // JSON has no way to write NaN or the infinities.
        return std::isfinite(d) ? std::optional<QVariant>(d) : std::nullopt;
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QVariantList l;
        for (const QVariant &x : v.toList()) {
            // One element without a JSON form makes the whole list fail, at any depth; nothing is
            // dropped silently. Maps below behave the same.
            const auto n = normalizza(x);
            if (!n)
                return std::nullopt;
            l.append(*n);
        }
        return l;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        const QVariantMap m = v.toMap();
        QVariantMap r;
        for (auto it = m.begin(); it != m.end(); ++it) {
            const auto n = normalizza(it.value());
            if (!n)
                return std::nullopt;
            r.insert(it.key(), *n);
        }
        return r;
    }
    default:
        return std::nullopt;
    }
}

bool uguali(const QVariant &a, const QVariant &b)
{
    if (eNullo(a) || eNullo(b))
        return eNullo(a) && eNullo(b);
    // QVariant's own == converts between number types and would call 40 and 40.0 equal. The check
    // also tells an Int 40 from a LongLong 40, so both sides should be normalised first.
    if (a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::QVariantMap) {
        const QVariantMap x = a.toMap(), y = b.toMap();
        if (x.size() != y.size())
            return false;
        // Equal sizes plus every key of x found in y means the same keys. contains is needed
        // because value() gives an invalid variant for a missing key, which would pass as equal to
        // a null.
        for (auto it = x.begin(); it != x.end(); ++it)
            if (!y.contains(it.key()) || !uguali(it.value(), y.value(it.key())))
                return false;
        return true;
    }
    if (a.typeId() == QMetaType::QVariantList) {
        const QVariantList x = a.toList(), y = b.toList();
        // Comparing with both ends also catches lists of different length; order counts.
        return std::equal(x.begin(), x.end(), y.begin(), y.end(), uguali);
    }
    return a == b;
}

QVariant analizza(const QByteArray &testo)
{
    dom::parser parser;
    dom::element radice;
    // The last argument lets simdjson copy the text into a padded buffer of its own, since it
    // reads a little past the end and a QByteArray does not promise that room.
    if (const auto errore = parser.parse(testo.constData(), size_t(testo.size()), true).get(radice))
        throw ErroreDecodifica(QStringLiteral("JSON non valido: %1").arg(QString::fromUtf8(simdjson::error_message(errore))));
    // The elements point into the parser's memory, so everything is copied out before the parser
    // goes.
    return daElemento(radice);
}

QByteArray testo(const QVariant &v)
{
    if (eNullo(v))
        return "null";
    switch (v.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap m = v.toMap();
        QByteArray r = "{";
        for (auto it = m.begin(); it != m.end(); ++it) {
            // Longer than the opening brace means a member is already there, so a comma is due.
            if (r.size() > 1)
                r += ',';
            r += OggettoOrdinato::stringa(it.key()) + ':' + testo(it.value());
        }
        return r + '}';
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QByteArray r = "[";
        for (const QVariant &x : v.toList()) {
            if (r.size() > 1)
                r += ',';
            r += testo(x);
        }
        return r + ']';
    }
    case QMetaType::Bool:
        return v.toBool() ? "true" : "false";
    case QMetaType::Double:
        // 40.0 is written "40.0", so analizza reads it back as a real and not as an integer.
        return valoriJson::testoReale(v.toDouble()).toUtf8();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QByteArray::number(v.toLongLong());
    default:
        return OggettoOrdinato::stringa(v.toString());
    }
}

QString testoDi(const QVariant &v)
{
    if (eNullo(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    // These go through the JSON writer, so a real keeps its ".0" and containers come out compact;
    // a text at the top stays without quotes.
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::Bool:
    case QMetaType::Double:
        return QString::fromUtf8(testo(v));
    default:
        return v.toString();
    }
}

} // namespace jsonTipizzato
