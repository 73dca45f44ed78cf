#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QStringView>

// Compact JSON text of an object whose keys keep the order they are added
// in (QJsonObject sorts them). Texts are escaped by `stringa`, other
// values written by Qt.
class OggettoOrdinato
{
public:
    OggettoOrdinato &aggiungi(QStringView chiave, const QJsonValue &valore);
    // A value that is already JSON text.
    OggettoOrdinato &aggiungiTesto(QStringView chiave, const QByteArray &json);
    QByteArray testo() const { return "{" + _corpo + "}"; }

    // A text as a JSON string, escaped as Qt escapes it, except a lone
    // surrogate: Qt writes "\ud800", which strict readers (simdjson) refuse;
    // here it becomes "?", as in QString::toUtf8. U+FEFF is written "\ufeff":
    // readers drop it where it starts a text.
    static QByteArray stringa(QStringView testo);

private:
    QByteArray _corpo;
};
