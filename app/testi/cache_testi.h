#pragma once

#include "testi/testo.h"

#include <QByteArray>
#include <QString>

#include <optional>

// One file per track in the "testi" folder: {"quando": ms since the epoch,
// "synced": text or null, "plain": text or null}; both null records that
// nothing was found.
namespace cacheTesti {

inline constexpr qint64 giornoMs = 24LL * 60 * 60 * 1000;

struct Voce
{
    qint64 quando = 0;
    RispostaTesti risposta;
};

QString file(const QString &cartella, const QString &idBrano);
QByteArray codifica(const Voce &voce);
// None for a damaged file: not JSON, a missing time, values of another type.
std::optional<Voce> decodifica(const QByteArray &dati);
// Only "nothing found" expires, once 30 whole days have passed (or when it
// claims a time still to come).
bool scaduta(const Voce &voce, qint64 adessoMs);

} // namespace cacheTesti
