/*
 * Turns lists of albums, tracks, artists and families into variant lists for QML, keeping their
 * order. The first three functions wrap each item in its QML value type. A family becomes a map
 * instead, joining its own data with the name and colour found in a table by its key.
 */
#include "pagine/voci_qml.h"

#include "pagine/mosaico.h"
#include "radio/famiglie_generi.h"
#include "viste/album_qml.h"
#include "viste/artista_qml.h"
#include "viste/brano_qml.h"

#include <QColor>

using namespace Qt::StringLiterals;

namespace vociQml {

QVariantList album(const QList<AlbumRef> &album)
{
    QVariantList r;
    r.reserve(album.size());
    for (const AlbumRef &a : album)
        r.append(QVariant::fromValue(AlbumQml(a)));
    return r;
}

QVariantList brani(const QList<BranoRef> &brani)
{
    QVariantList r;
    r.reserve(brani.size());
    for (const BranoRef &b : brani)
        r.append(QVariant::fromValue(BranoQml(b)));
    return r;
}

QVariantList artisti(const QList<Artista> &artisti)
{
    QVariantList r;
    r.reserve(artisti.size());
    for (const Artista &a : artisti)
        r.append(QVariant::fromValue(ArtistaQml(a)));
    return r;
}

QVariantList mix(const QList<FamigliaConBrani> &famiglie)
{
    QVariantList r;
    for (const FamigliaConBrani &f : famiglie) {
        // The lookup can give null: the key then serves as the name and a fixed opaque grey as the
        // colour, so the entry still appears.
        const Famiglia *tabella = famiglia(f.chiave);
        r.append(QVariantMap{{u"chiave"_s, f.chiave},
                             {u"nome"_s, tabella ? tabella->nome : f.chiave},
                             {u"colore"_s, QColor::fromRgba(tabella ? tabella->colore : 0xFF8E8E93)},
                             {u"numero"_s, int(f.brani.size())},
                             {u"figure"_s, figureMosaico(f.brani)}});
    }
    return r;
}

} // namespace vociQml
