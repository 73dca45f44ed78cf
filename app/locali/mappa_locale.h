#pragma once

#include "locali/info_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The tags of one file as the reader found them, untrimmed; all empty for a
// file it cannot read.
struct TagAudio
{
    QString titolo;
    QString artista;
    QString album;
    std::optional<QString> artistaAlbum;
    QStringList generi;
    std::optional<int> anno;
    std::optional<int> traccia;
    std::optional<int> disco;
    int durataSecondi = 0;
    int frequenza = 0; // 0: not given
};

// One file's entry in the local index: its track map and the signature that
// tells whether the file changed since.
namespace mappaLocale {

QString id(const QString &percorso);
QByteArray firma(const InfoFile &file);
// Compact JSON, keys in the order the index keeps. A file without a title
// is named after its base name, "Artista - Titolo" split when no artist
// tag says otherwise.
// `firma` is stored as the file's signature: `firma(file)`, or an empty one
// to have the file read again at the next scan.
QByteArray mappa(const InfoFile &file, const TagAudio &tag, const std::optional<QString> &copertina,
                 const QByteArray &firma);

} // namespace mappaLocale
