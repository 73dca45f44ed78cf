#pragma once

#include <QByteArray>
#include <QString>

// Writes `dati` to `file` + ".tmp", flushes it to the disk and renames it
// over `file`. On any failure the old file stays as it was and the temporary
// one is removed; the result says whether `file` now holds `dati`.
bool scriviSostituendo(const QString &file, const QByteArray &dati);
