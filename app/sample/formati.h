#pragma once

#include <QString>

// "1 brano", "0 brani", "12 brani"
QString nBrani(qint64 n);
// "3:07", "61:40"
QString durata(qint64 secondi);
// "42 min", "1 h 5 min"; seconds are dropped, never rounded up
QString durataLunga(qint64 secondi);
