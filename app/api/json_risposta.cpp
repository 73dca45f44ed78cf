/*
 * Reads response bodies as JSON at three levels of strictness. mappa() repairs bad text and
 * forgives anything, jsonRigoroso() throws on the first defect, and oggettoOVuoto() applies the
 * strict reading but turns its failure into an empty object.
 */
#include "api/json_risposta.h"

#include "sample/errore_decodifica.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>

QJsonObject mappa(const QByteArray &corpo)
{
    // The round trip through QString replaces malformed bytes, so one bad character does not lose
    // the whole object.
    const QByteArray pulito = QString::fromUtf8(corpo).toUtf8();
    const QJsonDocument doc = QJsonDocument::fromJson(pulito);
    return doc.isObject() ? doc.object() : QJsonObject();
}

QJsonValue jsonRigoroso(const QByteArray &corpo)
{
    // Qt's parser accepts some malformed sequences; the decoder does not.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8.decode(corpo));
    // The error is known only after the conversion to QString above, since decode() works lazily.
    // Stateless also makes a sequence cut off at the end an error.
    if (utf8.hasError())
        throw ErroreDecodifica(QStringLiteral("la risposta non è UTF-8 valido"));
    QJsonParseError errore{};
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &errore);
    if (errore.error != QJsonParseError::NoError)
        throw ErroreDecodifica(QStringLiteral("la risposta non è JSON valido: %1").arg(errore.errorString()));
    if (doc.isObject())
        return doc.object();
    if (doc.isArray())
        return doc.array();
    return QJsonValue();
}

QJsonObject oggettoOVuoto(const QByteArray &corpo)
{
    try {
        // A valid array also ends up as an empty object, through toObject().
        return jsonRigoroso(corpo).toObject();
    } catch (const ErroreDecodifica &) {
        return {};
    }
}
