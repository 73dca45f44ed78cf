#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

// Pushes what was written to the open `f` down to the disk. A file renamed
// into place must pass here first: a power cut could otherwise leave the
// new name on a file that is short or empty. On failure errno says why.
bool sincronizzaSuDisco(QFileDevice &f);

// Writes `dati` to `file` + ".tmp", flushes it to the disk and renames it
// over `file`. On any failure the old file stays as it was and the temporary
// one is removed; the result says whether `file` now holds `dati`.
bool scriviSostituendo(const QString &file, const QByteArray &dati);
