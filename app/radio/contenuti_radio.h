#pragma once

#include "radio/mix.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>

// What the page "Radio" shows, computed here so the view only lays it out.
struct ContenutiRadio
{
    BranoRef semePersonale;      // null: no personal radio card
    QList<FamigliaConBrani> mix; // empty when fewer than 2 families: no row
    QList<Artista> artisti;      // the row "Radio dei tuoi artisti"
    QList<BranoRef> ripartiDa;   // empty when fewer than 2 recent tracks: no row
};

// `preferiti`: the favourite tracks in the state store's order.
ContenutiRadio contenutiRadio(const IndiceRadio &indice, const QList<BranoRef> &preferiti);

// The seed of an artist's radio: the latest recent track of the artist, else
// one of the artist's tracks by chance; null when the artist has none.
BranoRef semeArtista(const Libreria &libreria, const QString &nome, QRandomGenerator &generatore);

// Da "titolo"
QString testoSemePersonale(const QString &titolo);
// Radio di nome
QString testoRadioDi(const QString &nome);
