#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// JSON that keeps integers and reals apart (Qt's JSON classes turn 40.0 into
// the integer 40). Objects are QVariantMap, lists QVariantList, integers
// qlonglong, reals double, null a std::nullptr_t variant.
namespace jsonTipizzato {

QVariant analizza(const QByteArray &testo); // throws ErroreDecodifica
QByteArray testo(const QVariant &valore);   // compact; a real always shows a fraction or exponent
QString testoDi(const QVariant &valore);    // texts as they are, numbers in decimal, "" for null

bool eIntero(const QVariant &v);
bool eNullo(const QVariant &v);

} // namespace jsonTipizzato
