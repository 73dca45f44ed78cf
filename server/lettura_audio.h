#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What the server learns from one audio file: tags, stream properties and
// the embedded cover (or a cover image in the same folder).
struct InfoAudio
{
    std::string titolo, artista, album, artistaAlbum, genere, anno;
    int traccia = 0;
    int disco = 0;
    double durata = 0; // seconds
    int frequenza = 0;
    int canali = 0;
    int bitrate = 0; // kbps
    std::string formato;   // lower-case extension: flac, mp3, m4a, ogg, opus, wav
    std::string copertina; // image bytes, empty when none
};

// None when the file is not audio TagLib can read.
std::optional<InfoAudio> leggiAudio(const std::filesystem::path &file);

struct Loudness
{
    std::optional<double> lufs;
    std::optional<double> piccoDb;
};

// Integrated loudness and true peak, decoding with ffmpeg; empty values when
// ffmpeg is missing or the file cannot be decoded.
Loudness misuraLoudness(const std::filesystem::path &file, int frequenza, int canali);

bool estensioneAudio(const std::string &estensioneMinuscola);
std::string tipoContenuto(const std::string &formato);
std::string tipoImmagine(const std::string &dati);
