#pragma once

#include "radio/mix.h"
#include "sample/libreria.h"

#include <QVariantList>
#include <QVariantMap>

// The small lists pages show, as QML values.
namespace vociQml {

QVariantList album(const QList<AlbumRef> &album);
QVariantList brani(const QList<BranoRef> &brani);
QVariantList artisti(const QList<Artista> &artisti);
// One per family: "chiave", "nome", "colore", "numero" (of tracks) and the
// mosaic's "figure", never the family's whole track list.
QVariantList mix(const QList<FamigliaConBrani> &famiglie);

} // namespace vociQml
