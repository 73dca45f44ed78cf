#pragma once

#include "locali/mappa_locale.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct FileAudioLetto
{
    InfoFile info;
    TagAudio tag;
    QByteArray copertina; // the first embedded picture; empty when none
    QString tipoCopertina; // its MIME type
};

// Reads one file's tags and first embedded picture with TagLib. The file is
// opened without following a link or waiting on a FIFO, and its size and
// time are taken from what was opened, so they describe the bytes read.
// None when it cannot be opened or is not a regular file; a file TagLib
// cannot parse gives empty tags.
std::optional<FileAudioLetto> leggiFileAudio(const QString &percorso);
