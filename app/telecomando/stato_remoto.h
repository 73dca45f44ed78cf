#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QString>

#include <cstdint>

class Lettore;

// The pieces of device presence that compute something.
namespace statoRemoto {

// What this device plays, as the JSON other devices read: "null" while it
// mirrors another. Keys in their fixed order.
QByteArray di(const Lettore &lettore, std::int64_t oraMs);

// "dev_", ten random base-36 digits, the time in base 36.
QString nuovoId(QRandomGenerator &caso, std::int64_t oraMs);

// A device name as stored: trimmed, at most 60 characters, the default
// when nothing is left.
QString nome(const QString &testo, bool tv);

// "windows" there, else the kernel's name ("linux").
QString piattaforma();

// Whether another device's state can be shown: every key that is present
// has its type and the queue is of a sane size. `perche` says what is wrong.
bool valido(const QJsonObject &stato, QString *perche);

} // namespace statoRemoto
