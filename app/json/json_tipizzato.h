#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// JSON that keeps integers and reals apart (Qt's JSON classes turn 40.0 into
// the integer 40). Objects are QVariantMap, lists QVariantList, integers
// qlonglong, reals double, null a std::nullptr_t variant.
namespace jsonTipizzato {

QVariant analizza(const QByteArray &testo); // throws ErroreDecodifica
QByteArray testo(const QVariant &valore);   // compact; a real always shows a fraction or exponent
QString testoDi(const QVariant &valore);    // texts as they are, numbers in decimal, "" for null

bool eIntero(const QVariant &v);
bool eNullo(const QVariant &v);

// The value in the form analizza gives (integers of any width as qlonglong,
// float as double, string lists as lists, hashes as maps), or none when it
// has no JSON form (a colour, NaN, an unsigned beyond qlonglong).
std::optional<QVariant> normalizza(const QVariant &v);

// Equality that keeps types apart: 40 is not 40.0.
bool uguali(const QVariant &a, const QVariant &b);

} // namespace jsonTipizzato
