#include "json/json_tipizzato.h"

#include "json/valori_json.h"
#include "sample/errore_decodifica.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <simdjson.h>

namespace dom = simdjson::dom;

namespace jsonTipizzato {

namespace {

QVariant daElemento(dom::element e)
{
    switch (e.type()) {
    case dom::element_type::OBJECT: {
        QVariantMap m;
        for (dom::key_value_pair campo : dom::object(e))
            m.insert(QString::fromUtf8(campo.key.data(), qsizetype(campo.key.size())), daElemento(campo.value));
        return m;
    }
    case dom::element_type::ARRAY: {
        QVariantList l;
        for (dom::element x : dom::array(e))
            l.append(daElemento(x));
        return l;
    }
    case dom::element_type::STRING: {
        const std::string_view s(e);
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case dom::element_type::INT64:
        return qlonglong(int64_t(e));
    case dom::element_type::UINT64:
        return double(uint64_t(e)); // beyond every integer we keep
    case dom::element_type::DOUBLE:
        return double(e);
    case dom::element_type::BOOL:
        return bool(e);
    case dom::element_type::NULL_VALUE:
        break;
    }
    return QVariant::fromValue(nullptr);
}

QByteArray testoStringa(const QString &s)
{
    const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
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

QVariant analizza(const QByteArray &testo)
{
    dom::parser parser;
    dom::element radice;
    if (const auto errore = parser.parse(testo.constData(), size_t(testo.size()), true).get(radice))
        throw ErroreDecodifica(QStringLiteral("JSON non valido: %1").arg(QString::fromUtf8(simdjson::error_message(errore))));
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
            if (r.size() > 1)
                r += ',';
            r += testoStringa(it.key()) + ':' + testo(it.value());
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
        return valoriJson::testoReale(v.toDouble()).toUtf8();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QByteArray::number(v.toLongLong());
    default:
        return testoStringa(v.toString());
    }
}

QString testoDi(const QVariant &v)
{
    if (eNullo(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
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
