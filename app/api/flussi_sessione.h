#pragma once

#include "api/sessione.h"
#include "api/sso.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// The account name the shell shows after a library load: asked of the
// identity server while online, else taken from the stored record. None
// means "keep the name already shown". `uscitoNelFrattempo` tells whether a
// sign-out happened while waiting, so a stale record is not stored.
QCoro::Task<std::optional<QString>> nomeAccountDaMostrare(Sso sso, Sessione &sessione, QString token, bool inLinea,
                                                          std::function<bool()> uscitoNelFrattempo);

// Sign-out: stop what the account was playing, tell the identity server
// without waiting for it, then remove the stored session.
QCoro::Task<> sequenzaUscita(Sessione &sessione, Sso sso, std::function<QCoro::Task<>()> fermaAudioDellAccount);
