#pragma once

#include "locali/indice_locale.h"

#include <QString>
#include <QStringList>

struct EsitoLettura
{
    IndiceLocale indice;
    int lettureTag = 0; // files whose tags were read (new or changed)
    int saltati = 0; // music files left out: a path too long, a name not in UTF-8
};

// The folder walk, off the user-interface thread. Lists the chosen folders
// without following links (each is first resolved to its real path, so a
// file reached through two of them counts once) and keeps the regular audio
// files outside "Android" folders, in walk order: folder by folder, names in
// byte order, depth first. A file whose signature matches its map in
// `precedente` keeps that map; the others are read. Two threads share the
// listing and the reading. A missing folder is skipped; a folder whose
// listing fails ends there and the walk goes on; a file that cannot be read
// is left out, and so is one whose path the player could not open (too
// long, or not UTF-8): those are counted and logged. Throws
// std::runtime_error when a chosen folder's existence cannot be tested or
// the cover folder cannot be made.
EsitoLettura leggiCartelle(const QStringList &cartelle, const IndiceLocale &precedente,
                           const QString &cartellaCopertine);
