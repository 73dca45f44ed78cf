#pragma once

#include "sample/brano.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One file of the local index.
struct VoceIndice
{
    QString percorso;
    QByteArray firma; // modification time in ms ":" size in bytes
    QByteArray mappa; // the track map, compact JSON
    QByteArray misura; // the signature its loudness was measured for; empty: not measured

    bool operator==(const VoceIndice &) const = default;
};

using IndiceLocale = QList<VoceIndice>;

// "locali.json": one compact JSON object whose keys are file paths and whose
// values are the track maps, in index order.
namespace indiceLocale {

// Throws ErroreDecodifica unless the text is an object whose values are all
// objects. A map without a text "firma" never matches a file, so its file
// is read again. A text with `margine` bytes of room after it (capacity) is
// read where it is, without a copy.
inline constexpr qsizetype margine = 64;
IndiceLocale leggi(const QByteArray &testo);
QByteArray testo(const IndiceLocale &indice);
// The map with the loudness measured for the file (its "misura" the
// measurement's signature, which then matches "firma").
QByteArray conLoudness(const QByteArray &mappa, const QByteArray &firma, std::optional<double> lufs,
                       std::optional<double> piccoDb);
// One track per map, in index order; throws ErroreDecodifica on the first
// map that is no track.
QList<BranoRef> brani(const IndiceLocale &indice);

} // namespace indiceLocale
