#pragma once

#include <QString>

// Removes the least recently used files of `cartella` (by modification time)
// until what is left holds at most `limite` bytes.
void potaCartella(const QString &cartella, qint64 limite);

// Marks a file as just used, so pruning keeps it longer.
void segnaUsato(const QString &file);
