#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <optional>

// The loudness of one local file, and the signature of the bytes measured:
// figures count only for the file as it was then.
struct MisuraLoudness
{
    QByteArray firma;
    std::optional<double> lufs;    // integrated (EBU R128); none for silence
    std::optional<double> piccoDb; // true peak, dBTP
};

// Decodes the file's first audio stream whole and measures it. The file is
// opened as the tag reader opens it (no link, no FIFO). None when it cannot
// be opened, is no regular file, or `ferma` was set meanwhile; a file with
// no audio that decodes is measured as having no figures.
std::optional<MisuraLoudness> misuraLoudness(const QString &percorso, const std::atomic_bool &ferma);
