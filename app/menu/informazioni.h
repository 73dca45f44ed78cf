#pragma once

#include "sample/brano.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The rows of a track's information sheet.
namespace informazioni {

struct Riga
{
    QString etichetta;
    QString valore;
    friend bool operator==(const Riga &, const Riga &) = default;
};

// A sample rate in kHz, with one decimal only when it is not whole and a
// comma for the point: 44100 "44,1", 48000 "48".
QString kHz(int frequenza);
QString formato(const Brano &brano);
// `guadagnoDb`: the levelling gain the player applies to this track.
QList<Riga> righe(const Brano &brano, double guadagnoDb, bool scaricato);
QVariantList mappe(const QList<Riga> &righe);

} // namespace informazioni
