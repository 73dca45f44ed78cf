#include "json/oggetto_ordinato.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// A scalar cannot be a document; as the only element of an array it can.
QByteArray testoDi(const QJsonValue &v)
{
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}
} // namespace

OggettoOrdinato &OggettoOrdinato::aggiungiTesto(QStringView chiave, const QByteArray &json)
{
    if (!_corpo.isEmpty())
        _corpo += ',';
    _corpo += testoDi(chiave.toString()) + ':' + json;
    return *this;
}

OggettoOrdinato &OggettoOrdinato::aggiungi(QStringView chiave, const QJsonValue &valore)
{
    return aggiungiTesto(chiave, testoDi(valore));
}
