#pragma once

#include "sample/libreria.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Matching and ranking over the library in memory. A search scans the index
// made once per library (indice_ricerca.h); nothing is kept between queries.
namespace ricerca {

inline constexpr qsizetype massimoBrani = 120;
inline constexpr qsizetype massimoArtisti = 12;
inline constexpr qsizetype massimoAlbum = 12;

// Queries and fields are compared folded (testo::piega in testo_ricerca.h):
// "citta" finds "Città", "istanbul" finds "İstanbul".

// The text in lower case, split on runs of white space and - _ , . ' " ( ) [ ] / & : ; ! ?
// (a piece of diacritics alone is dropped).
QStringList gettoni(const QString &testo);
bool contieneTutti(const QString &testo, const QStringList &gettoni);

// How well one token of gettoni() matches a field: 100
// equal, 80 prefix, 62 a later word's prefix, 34 down to 28 found further on
// (tokens of 3 or more), else 0.
double _campo(const QString &campo, const QString &gettone);
// The sum over the tokens of the best of title, 0.92 × artist and 0.7 ×
// album name, plus 5 for a favourite; 0 when any token matches nothing.
double punteggio(const Brano &brano, const QStringList &gettoni, bool preferito);

// The best tracks first, at most massimoBrani; equal scores keep the
// library's order.
QList<BranoRef> cercaBrani(const Libreria &libreria, const QString &query, const QSet<QString> &idPreferiti);
// The first of `artisti`, in order, whose name holds every token.
QList<Artista> cercaArtisti(const Libreria &libreria, const QStringList &gettoni);
// The first of `dischi`, in order, whose title and artist hold every token.
QList<AlbumRef> cercaAlbum(const Libreria &libreria, const QStringList &gettoni);

} // namespace ricerca
