#pragma once

#include <QString>

// The signed-in user as the sidebar shows them.
namespace profilo {

// "Account Orbila" when the account has no display name.
QString nomeMostrato(const QString &nome);
// The first character of the shown name in capitals, a whole character even
// when it lies outside the basic plane.
QString iniziale(const QString &nome);

} // namespace profilo
