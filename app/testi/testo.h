#pragma once

#include <QList>
#include <QString>

#include <optional>

// One time-stamped line: seconds from the start of the track, and its text
// (trimmed, may be empty).
struct RigaTesto
{
    double tempo = 0;
    QString testo;

    bool operator==(const RigaTesto &) const = default;
};

// Lyrics of one track: always at least one synced line or a plain text that
// is not blank; otherwise there are no lyrics at all (std::nullopt).
struct Testo
{
    QList<RigaTesto> righe; // sorted by time
    std::optional<QString> plain;

    bool operator==(const Testo &) const = default;
};

// What the lyrics service answered for one track, as it gave it: the LRC
// text and the plain text, either or both none when nothing was found.
struct RispostaTesti
{
    std::optional<QString> synced;
    std::optional<QString> plain;

    bool vuota() const { return !synced && !plain; }
    bool operator==(const RispostaTesti &) const = default;
};
