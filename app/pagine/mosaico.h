#pragma once

#include "sample/brano.h"

#include <QList>
#include <QStringList>
#include <QVariant>

// The pictures a mosaic of tracks is made of: each track's own cover, else
// its album's, in track order, each once, empty ones skipped, at most 4.
// Four make the 2 × 2 mosaic; fewer show the first alone; none, the
// gradient with the icon.
QStringList figureMosaico(const QList<BranoRef> &brani);

// The tracks a view hands over: an ElencoBrani, a list of `brano` values or
// a single one; anything else is no track.
QList<BranoRef> braniDaQml(const QVariant &brani);
