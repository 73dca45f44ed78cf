#pragma once

#include <QString>
#include <QStringList>

// A music folder like a user's: Artista/Album/NN Titolo.ext, ten tracks per
// album, the format changing by album (FLAC, MP3, Ogg Vorbis, M4A), every
// file tagged, and every other album with one embedded JPEG cover shared by
// its tracks. The files are tiny (1.5 s): the tag reader reads headers, not
// sound. Returns the files in the order made.
struct OpzioniCartellaMusica
{
    int file = 3000;
    int braniPerAlbum = 10;
    int albumPerArtista = 3;
};

QStringList generaCartellaMusica(const QString &cartella, const OpzioniCartellaMusica &opzioni = {});
