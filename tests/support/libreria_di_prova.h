#pragma once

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

bool copiaCartella(const QString &da, const QString &a);

} // namespace prova
