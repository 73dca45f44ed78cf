#include "sample/brano.h"

#include "sample/album.h"
#include "sample/separa_artisti.h"

#include <QtGlobal>

namespace {
QStringList minuscoli(const QString &credito)
{
    QStringList artisti = separaArtisti(credito);
    for (QString &a : artisti)
        a = a.toLower();
    return artisti;
}
} // namespace

const QStringList &Brano::artistiMinuscoli() const
{
    if (!_artistiMinuscoli)
        _artistiMinuscoli = minuscoli(artista);
    return *_artistiMinuscoli;
}

const std::shared_ptr<const Album> &Brano::album() const
{
    Q_ASSERT_X(_album, "Brano::album", "track read before the library assembly");
    return _album;
}

qint64 Album::durataTotale() const
{
    qint64 totale = 0;
    for (const BranoRef &b : brani)
        totale += b->durataSecondi;
    return totale;
}

const QStringList &Album::artistiMinuscoli() const
{
    if (!_artistiMinuscoli)
        _artistiMinuscoli = minuscoli(artista);
    return *_artistiMinuscoli;
}
