#pragma once

#include "sample/libreria.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// The orders, counts and texts of the album, artist and genre grids and of
// the library and device pages. Sorted lists are made once per library.

// Every artist by name in plain code-unit order: capitals before small
// letters, no case folding.
const QList<Artista> &artistiPerNome(const Libreria &libreria);
// The albums holding at least one file of this machine, by title in lower
// case.
const QList<AlbumRef> &albumDelDispositivo(const Libreria &libreria);
// The tracks of `ids` this library knows, in that order.
QList<BranoRef> braniNoti(const Libreria &libreria, const QStringList &ids);
// How many tracks have no genre family (an empty genre has none).
int nonCollocati(const Libreria &libreria);

// The genre grid's line under its title.
QString testoNonCollocati(int n);
// The device page's subtitle.
QString sottotitoloDispositivo(bool inLettura, const QString &errore, qsizetype brani, const QStringList &cartelle);

// A grid's columns for `disponibile` pixels with `spazio` between cards:
// cards about `misura` wide (the nearest number of columns), or with
// `alPiu` never wider than `misura` (the fewest columns that allow it).
// At least one column.
struct MisuraGriglia
{
    int colonne = 1;
    double larghezza = 0; // of a card
    double passo = 0;     // from one card to the next: larghezza + spazio
};
MisuraGriglia misuraGriglia(double disponibile, double misura, double spazio, bool alPiu);

// `colore` mixed `quota` (0–1) of the way towards black; alpha kept.
QColor versoNero(const QColor &colore, double quota);
