#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>

// Tolerant reading: malformed UTF-8 becomes replacement characters, and
// anything that is not a JSON object becomes an empty object. Never throws.
QJsonObject mappa(const QByteArray &corpo);

// Strict reading: valid UTF-8 JSON or ErroreDecodifica.
QJsonValue jsonRigoroso(const QByteArray &corpo);
// Strict UTF-8 JSON that is an object, else an empty object. Never throws.
QJsonObject oggettoOVuoto(const QByteArray &corpo);
