#pragma once

#include <QString>

// -1, 0 or 1: the first four numbers of each text (split on ".", "-" and
// "+"; a piece that is no number, or a missing one, counts as 0).
int confrontaVersioni(const QString &a, const QString &b);

// A version that can name an installer and a path of the release site:
// digits, letters, ".", "-" and "+", beginning with a digit.
bool versioneUsabile(const QString &versione);
