#pragma once

#include "radio/mix.h"
#include "sample/libreria.h"

#include <QDate>
#include <QList>
#include <QString>

// What the home page shows, computed whole on every rebuild; the page only
// lays it out.
struct ContenutiHome
{
    QString saluto;
    AlbumRef inEvidenza; // null with no album at all
    QString titoloPrimaFila;
    QList<AlbumRef> primaFila;
    QList<AlbumRef> novita;
    QList<BranoRef> perTe;
    QList<FamigliaConBrani> mix; // empty unless there are at least 2 families
    QList<Artista> artisti;
    QList<AlbumRef> delGiorno;
};

// The greeting for an hour of the local day (0–23).
QString saluto(int ora);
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

// `perTe` and `famiglie` come from the radio (over the same library);
// `adesso` is local time.
ContenutiHome contenutiHome(const Libreria &libreria, QList<BranoRef> perTe, QList<FamigliaConBrani> famiglie,
                            const QDateTime &adesso);
