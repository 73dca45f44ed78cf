#pragma once

#include <QList>
#include <QString>

namespace prova {

// A small music folder made once per test run with ffmpeg: two FLAC and two
// MP3 tracks of known tones, tagged, one MP3 with an embedded cover. Tests
// copy it, so none of them changes the original.
QString libreriaDiProva();

// One tagged sine tone of `secondi` at `hz` and `dbfs`, as FLAC or MP3 by
// the file's extension.
bool creaTono(const QString &file, double secondi, double hz, double dbfs, const QString &titolo,
              const QString &artista, const QString &album = {}, int traccia = 0);

struct Tono
{
    QString titolo;
    double secondi, hz, dbfs;
};

// The tones as tracks 1, 2, … of one FLAC album in `cartella`, named
// "01 Titolo.flac" and so on.
bool creaToni(const QString &cartella, const QList<Tono> &toni, const QString &album);

bool copiaCartella(const QString &da, const QString &a);

} // namespace prova
