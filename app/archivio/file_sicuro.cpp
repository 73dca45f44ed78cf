/*
 * Replaces a file by way of a temporary neighbour, so that readers of the final name see either
 * the old content or the new. The temporary name is fixed, so two writers of the same file must
 * not overlap.
 */
#include "archivio/file_sicuro.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

bool sincronizzaSuDisco(QFileDevice &f)
{
    // flush hands Qt's own buffer to the system, which fsync then forces to the disk; the other
    // way round, buffered bytes would be missed.
    return f.flush() && ::fsync(f.handle()) == 0;
}

bool scriviSostituendo(const QString &file, const QByteArray &dati)
{
    const QString temporaneo = file + QStringLiteral(".tmp");
    QFile f(temporaneo);
    // The chain stops at the first failure, and a short write counts as one.
    const bool scritto = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dati) == dati.size()
                         && sincronizzaSuDisco(f);
    f.close();
    if (!scritto || f.error() != QFileDevice::NoError
        || std::rename(QFile::encodeName(temporaneo).constData(), QFile::encodeName(file).constData()) != 0) {
        const int errore = errno; // callers tell a full disk from the rest
        QFile::remove(temporaneo);
        errno = errore;
        return false;
    }
    return true;
}
