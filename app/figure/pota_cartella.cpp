/*
 * Keeps a folder within a byte limit, using modification times as the record of last use.
 */
#include "figure/pota_cartella.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void potaCartella(const QString &cartella, qint64 limite)
{
    const QFileInfoList file = QDir(cartella).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Time);
    qint64 tenuti = 0;
    for (const QFileInfo &f : file) { // newest first
        tenuti += f.size();
        // Removed files still count: with limit 100 and sizes 60, 50, 10, both older ones go.
        if (tenuti > limite)
            QFile::remove(f.absoluteFilePath());
    }
}

void segnaUsato(const QString &file)
{
    QFile f(file);
    if (f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) // pruned meanwhile: nothing to mark
        f.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}
