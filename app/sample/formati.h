#pragma once

#include <QString>

// "1 brano", "0 brani", "12 brani"
QString nBrani(qint64 n);
// "3:07", "61:40"
QString durata(qint64 secondi);
// "42 min", "1 h 5 min"; seconds are dropped, never rounded up
QString durataLunga(qint64 secondi);
// A track id as a file name: every character outside A-Z a-z 0-9 _ - becomes _.
QString idSanificato(const QString &id);
// A byte count for people: "0 kB", "2 kB", "1024 MB", "1,5 GB".
QString misura(qint64 byte);
