/*
 * Ties tracks to their album and computes values derived from them. Album::unisci sets both
 * directions of the link and has to run before Brano::album is used. The lower-cased artist splits
 * are made on first request and then kept, so a later change to artista would not show in them.
 */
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

std::shared_ptr<const Album> Brano::album() const
{
    std::shared_ptr<const Album> album = _album.lock();
    Q_ASSERT_X(album, "Brano::album", "track read before the library assembly");
    return album;
}

qsizetype BraniDellAlbum::indexOf(const BranoRef &brano) const
{
    // Compares addresses of track objects, so a copy with the same id is not found.
    for (qsizetype i = 0; i < _brani.size(); ++i)
        if (_brani[i].get() == brano.get())
            return i;
    return -1;
}

BraniDellAlbum::operator QList<BranoRef>() const
{
    QList<BranoRef> elenco;
    elenco.reserve(size());
    // Iterating goes through at(), so each element shares the album's ownership; copying _brani
    // directly would keep only the tracks alive.
    for (BranoRef b : *this)
        elenco.append(std::move(b));
    return elenco;
}

void Album::unisci(const std::shared_ptr<Album> &album, QList<BranoRef> brani)
{
    // The tracks are linked first because the move below empties brani.
    for (const BranoRef &b : brani)
        b->_album = album;
    album->brani._album = album;
    album->brani._brani = std::move(brani);
}

qint64 Album::durataTotale() const
{
    qint64 totale = 0;
    for (const BranoRef &b : brani._brani)
        totale += b->durataSecondi;
    return totale;
}

const QStringList &Album::artistiMinuscoli() const
{
    if (!_artistiMinuscoli)
        _artistiMinuscoli = minuscoli(artista);
    return *_artistiMinuscoli;
}

QStringList idDi(const QList<BranoRef> &brani)
{
    QStringList ids;
    ids.reserve(brani.size());
    for (const BranoRef &b : brani)
        ids.append(b->id);
    return ids;
}
