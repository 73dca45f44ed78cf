/*
 * Builds the text of a JSON object piece by piece. Each added member is appended at once to _corpo
 * as escaped key, colon and value, and testo only puts the braces around it. Nothing is looked up,
 * so a key added twice is written twice.
 */
#include "json/oggetto_ordinato.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// A scalar cannot be a document; as the only element of an array it can.
QByteArray testoDi(const QJsonValue &v)
{
    // Texts go through stringa for its handling of lone surrogates; those inside a list or object
    // are written by Qt.
    if (v.isString())
        return OggettoOrdinato::stringa(v.toString());
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    // Cuts the brackets off: "[12.5]" gives "12.5".
    return a.mid(1, a.size() - 2);
}
} // namespace

QByteArray OggettoOrdinato::stringa(QStringView testo)
{
    static constexpr char cifre[] = "0123456789abcdef";
    const QByteArray utf8 = testo.toUtf8();
    QByteArray r;
    r.reserve(utf8.size() + 2);
    r += '"';
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (QByteArrayView(utf8).sliced(i).startsWith("\xEF\xBB\xBF")) { // U+FEFF
            r += "\\ufeff";
            // Two bytes here and one from the loop step over the three of U+FEFF.
            i += 2;
            continue;
        }
        switch (c) {
        case '"': r += "\\\""; break;
        case '\\': r += "\\\\"; break;
        case '\b': r += "\\b"; break;
        case '\f': r += "\\f"; break;
        case '\n': r += "\\n"; break;
        case '\r': r += "\\r"; break;
        case '\t': r += "\\t"; break;
        default:
            if (uchar(c) < 0x20) {
                r += "\\u00";
                r += cifre[uchar(c) >> 4];
                r += cifre[uchar(c) & 0xf];
            } else {
                r += c;
            }
        }
    }
    r += '"';
    return r;
}

OggettoOrdinato &OggettoOrdinato::aggiungiTesto(QStringView chiave, const QByteArray &json)
{
    if (!_corpo.isEmpty())
        _corpo += ',';
    _corpo += stringa(chiave);
    _corpo += ':';
    _corpo += json;
    return *this;
}

OggettoOrdinato &OggettoOrdinato::aggiungi(QStringView chiave, const QJsonValue &valore)
{
    return aggiungiTesto(chiave, testoDi(valore));
}
