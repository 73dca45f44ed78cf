#pragma once

#include "radio/mix.h"
#include "sample/libreria.h"

#include <QDate>
#include <QList>
#include <QString>

// The home page's lists that depend on the library alone: made once per
// library; the page only lays them out.
struct ListeHome
{
    AlbumRef inEvidenza; // null with no album at all
    QString titoloPrimaFila;
    QList<AlbumRef> primaFila;
    QList<AlbumRef> novita;
    QList<FamigliaConBrani> mix; // empty unless there are at least 2 families
    QList<Artista> artisti;
};

ListeHome listeHome(const Libreria &libreria);

// The greeting for an hour of the local day (0–23).
QString saluto(int ora);
// The featured album's line: artist, " · ", year (the dot stays without a year).
QString testoEvidenza(const Album &album);
// The albums of more than one track; all albums when there is none.
QList<AlbumRef> albumBase(const Libreria &libreria);
// Most tracks first.
QList<AlbumRef> albumPiuGrandi(QList<AlbumRef> base);
// The albums of the recently played tracks, each once, in order of first
// appearance.
QList<AlbumRef> albumRecenti(const Libreria &libreria);
// The base albums shuffled by the day's seed, the first 18: the same all day
// long, others the next day.
QList<AlbumRef> albumDelGiorno(QList<AlbumRef> base, QDate giorno);
