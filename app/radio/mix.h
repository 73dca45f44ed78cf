#pragma once

#include "radio/indice_radio.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct FamigliaConBrani
{
    QString chiave;
    QList<BranoRef> brani; // in library order
};

// The families with at least 3 tracks, the largest first (equal sizes in
// table order).
QList<FamigliaConBrani> famiglieDi(const IndiceRadio &indice);
// Every track whose genre falls in the family, in library order.
QList<BranoRef> braniDellaFamiglia(const IndiceRadio &indice, const QString &chiave);

// Up to 6 tracks added in the 45 days before `adesso`, newest first.
QList<BranoRef> nuoveAggiunte(const Libreria &libreria, const QDateTime &adesso);

// Up to 14 tracks like the new arrivals and the first 3 of `brani` (the
// caller's favourites, most recently added first), left out what was
// played lately. The chance in it follows the day of the month, so the
// list stays put through a day.
QList<BranoRef> perTe(const IndiceRadio &indice, const QList<BranoRef> &brani, const QDateTime &adesso);
