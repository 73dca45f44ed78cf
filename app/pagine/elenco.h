#pragma once

#include "sample/brano.h"

#include <QList>
#include <QSet>
#include <QString>

class Libreria;

// What the track-list pages show: their lists, in order, and the line under
// the title. Whole-library lists are sorted once per library and kept with it.
namespace elenco {

// "12 brani · 45 min"; "0 brani" for none.
QString sottotitolo(const QList<BranoRef> &brani);

// Lower-cased titles / artists, compared by code unit; ties keep their order.
QList<BranoRef> perTitolo(const QList<BranoRef> &brani);
QList<BranoRef> perArtista(const QList<BranoRef> &brani);

// The library's tracks by title: the "Brani" page.
const QList<BranoRef> &braniPerTitolo(const Libreria &libreria);
bool braniPerTitoloPronti(const Libreria &libreria); // already sorted, nothing left to do
// The tracks of a genre family (an empty genre belongs to none), by artist.
const QList<BranoRef> &braniDelGenere(const Libreria &libreria, const QString &famiglia);
// The library's tracks whose id is among `ids`, by artist.
QList<BranoRef> scaricati(const Libreria &libreria, const QSet<QString> &ids);

// "3 brani · 12 MB · ne arrivano altri 2": the downloads page's line.
QString sottotitoloScaricati(qsizetype numero, qint64 byte, int inArrivo);

} // namespace elenco
