#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <string>

namespace prova {

// A tiny untagged audio file (1.5 s, 44.1 kHz) for each extension "flac",
// "mp3", "ogg", "m4a", "opus", "wav" and "aac" (a raw ADTS stream), made
// once per run with ffmpeg.
QString modelloAudio(const QString &estensione, double secondi = 1.5);

struct TagDiProva
{
    QString titolo, artista, album, artistaAlbum;
    QStringList generi;
    int anno = 0, traccia = 0, disco = 0;
    QByteArray copertina; // embedded as the front cover when not empty
    QString tipoCopertina = QStringLiteral("image/jpeg");
    double secondi = 1.5; // the length of the model copied
};

// Copies the model of the file's extension to `file` (making its folder)
// and writes the tags with TagLib.
bool creaFileAudio(const QString &file, const TagDiProva &tag = {});

// An MP3's ID3v2 title in UTF-16 holding these code units as they are,
// lone surrogates included.
bool scriviTitoloUtf16(const QString &mp3, const std::u16string &unita);

// Moves the file's modification time `secondi` forward, as an edit would.
bool tocca(const QString &file, int secondi);

// Writes raw tag values (TagLib property names), whatever they say.
bool scriviProprieta(const QString &file, const QMap<QString, QString> &proprieta);

} // namespace prova
