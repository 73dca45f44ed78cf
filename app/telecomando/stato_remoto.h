#pragma once

#include "sample/brano.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QString>

#include <cstdint>
#include <functional>

class Lettore;

// The pieces of device presence that compute something.
struct BraniNoti
{
    QList<BranoRef> brani; // those of the ids this library has, in order
    int da = 0;            // where the chosen one is among them; 0 when it is not
};

namespace statoRemoto {

// The tracks a list of ids names here; `scelto` indexes the ids.
BraniNoti braniNoti(const QJsonArray &ids, qint64 scelto, const std::function<BranoRef(const QString &)> &trova);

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
