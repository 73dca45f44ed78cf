#pragma once

#include "radio/indice_radio.h"

#include <QSet>
#include <QString>

#include <vector>

// One library track weighed against a seed.
struct Candidato
{
    int brano; // place in the library
    bool stessoArtista;
    double punteggioGenere;
    double totale;
    bool semeConGenere;
};

// Every track of the library but the seed and the excluded ids, in library
// order, scored by shared artists, genre and year. In discovery mode the
// seed's own artists count against a track instead of for it.
std::vector<Candidato> candidati(const IndiceRadio &indice, const Brano &seme, const QSet<QString> &escludi,
                                 bool scoperta);

// The parts of a score, apart for the tables of cases.
double punteggioAnno(int annoSeme, int anno, bool stessoArtista);
double pesoArtista(bool stessoArtista, bool scoperta);
