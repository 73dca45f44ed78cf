#pragma once

#include <QString>

#include <sys/stat.h>

// What the walk learns about a file without opening it.
struct InfoFile
{
    QString percorso;
    qint64 modificaMs = 0; // since the Unix epoch
    qint64 dimensione = 0;
};

inline InfoFile infoFile(const QString &percorso, const struct stat &s)
{
    return InfoFile{percorso, qint64(s.st_mtim.tv_sec) * 1000 + s.st_mtim.tv_nsec / 1000000, qint64(s.st_size)};
}
