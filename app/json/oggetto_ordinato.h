#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QStringView>

// Compact JSON text of an object whose keys keep the order they are added
// in (QJsonObject sorts them). Values are escaped by Qt.
class OggettoOrdinato
{
public:
    OggettoOrdinato &aggiungi(QStringView chiave, const QJsonValue &valore);
    // A value that is already JSON text.
    OggettoOrdinato &aggiungiTesto(QStringView chiave, const QByteArray &json);
    QByteArray testo() const { return "{" + _corpo + "}"; }

private:
    QByteArray _corpo;
};
