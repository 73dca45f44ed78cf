#pragma once

#include "libreria_server.h"

#include <QJsonObject>

#include <filesystem>
#include <optional>
#include <string>

// Lyrics kept beside the audio files, named like them: "<name>.lrc" holds
// time-stamped lyrics, "<name>.txt" plain ones.
struct TestiAccanto
{
    std::optional<std::string> synced;
    std::optional<std::string> plain;

    bool vuoti() const { return !synced && !plain; }
};

TestiAccanto testiAccanto(const std::filesystem::path &audio);

// Matching a request of the lyrics routes with a track, ignoring case and
// the spaces around: the same title (or one containing the words asked, in
// a search), and an artist that is the whole credit or one of its names.
namespace confrontoTesti {

QString normale(const std::string &testo);
bool artistaNelCredito(const QString &artista, const std::string &credito);

} // namespace confrontoTesti

// The answer object of the lyrics routes for one track.
QJsonObject rispostaTesti(const TracciaServer &traccia, const TestiAccanto &testi);
