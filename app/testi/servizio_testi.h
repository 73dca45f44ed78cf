#pragma once

#include "api/trasporto_http.h"
#include "sample/brano.h"
#include "testi/testo.h"

#include <QCoro/QCoroTask>

#include <chrono>

class QNetworkAccessManager;

// The title without featuring credits in brackets and without a " - " suffix
// naming a remaster, version, edit, mix or live take.
QString titoloPulito(const QString &titolo);

// Requests to the lyrics service: "/api/get" for the exact track, then
// "/api/search" for the clean title.
namespace servizioTesti {

inline constexpr std::chrono::milliseconds limite{12000};
// Real lyrics are a few kB and a search a few hundred; anything far larger
// is not lyrics and is not held.
inline constexpr qint64 corpoMassimo = 2 << 20;

// The first artist of the credit, or the whole credit when none is found.
QString artistaCercato(const QString &credito);
RichiestaHttp richiestaEsatta(const QString &base, const Brano &brano);
RichiestaHttp richiestaRicerca(const QString &base, const Brano &brano);

// What the service has for the track; an empty answer when nothing was
// found. Throws when there is no answer to trust (no network, time-out, a
// body that is not JSON or too large), so nothing gets remembered.
QCoro::Task<RispostaTesti> chiedi(QNetworkAccessManager &http, QString base, BranoRef brano);

} // namespace servizioTesti
