#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Saves an embedded picture in `cartella` once, named by the MD5 of its
// bytes, so all the tracks that embed it share one file. It is written under
// a temporary name, synced and renamed, never over an existing file, so
// neither a crash, a power cut nor a second writer leaves half a picture.
// Returns the picture's path, none when it could not be written.
std::optional<QString> salvaCopertina(const QString &cartella, const QByteArray &dati, const QString &tipoMime);
