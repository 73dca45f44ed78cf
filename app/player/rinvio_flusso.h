#pragma once

#include <QMap>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QObject;

// Where a stream address leads, following redirects only within its own
// origin (scheme, host and port), with `intestazioni` on every request.
// `esito` gets the final address when it differs from `indirizzo`; none when
// the address does not redirect, redirects elsewhere or does not answer
// within `limite`. Not called once `contesto` is gone.
void seguiRinvioStessaOrigine(QNetworkAccessManager &http, const QString &indirizzo,
                              const QMap<QString, QString> &intestazioni, std::chrono::milliseconds limite,
                              QObject *contesto, std::function<void(std::optional<QString>)> esito);
