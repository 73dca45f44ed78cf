#pragma once

#include "sample/libreria.h"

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
// How many tracks have no genre family (an empty genre has none).
int nonCollocati(const Libreria &libreria);

// The genre grid's line under its title.
QString testoNonCollocati(int n);
// "1 brano", "3 brani": the count of a playlist's ids.
QString testoConteggio(qsizetype n);
// The device page's subtitle.
QString sottotitoloDispositivo(bool inLettura, const QString &errore, qsizetype brani, const QStringList &cartelle);
