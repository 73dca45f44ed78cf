#pragma once

#include "testi/testo.h"

#include <QList>
#include <QStringView>

// The time-stamped lines of an LRC text, sorted by time. Lines without a
// time tag (headers such as "[ar:…]", garbage) are skipped; a line with
// several tags gives one line per tag with the same text.
QList<RigaTesto> leggiLrc(QStringView lrc);

// The line being sung at `secondi`: the last one that starts no later than a
// quarter of a second from now, or -1 before the first.
int rigaCorrente(const QList<RigaTesto> &righe, double secondi);
