#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <string_view>

// Typed reads over Qt's JSON values. Qt keeps 40 and 40.5 apart but reads
// 40.0 as the integer 40; where that difference matters, use jsonTipizzato.
namespace valoriJson {

bool eIntero(const QJsonValue &v);

// The shortest text that reads back as the same double, with ".0" kept on
// whole numbers so a real never looks like an integer ("12.0", "0.5", "1e+21").
QString testoReale(double d);

// The text form of any JSON value: texts as they are, numbers in decimal,
// true/false, compact JSON for lists and objects, "" for null/undefined.
QString testoDi(const QJsonValue &v);

// Each reader: absent or null gives nullopt; a value of another type throws
// ErroreDecodifica naming the key.
std::optional<QString> testo(const QJsonObject &o, QStringView chiave);
std::optional<qint64> intero(const QJsonObject &o, QStringView chiave);
std::optional<double> numero(const QJsonObject &o, QStringView chiave); // integer or real

// UTF-8 text as it is: QString::fromUtf8 drops a leading U+FEFF, which in
// a JSON string or key is part of the text.
QString testoUtf8(std::string_view utf8);

// Qt's reader of the document, except that a U+FEFF starting a string or
// key is kept (Qt drops it unless it is written escaped).
QJsonDocument documento(QByteArray json, QJsonParseError *errore = nullptr);

} // namespace valoriJson
