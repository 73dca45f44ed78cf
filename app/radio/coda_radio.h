#pragma once

#include "radio/candidati.h"

#include <QList>
#include <QRandomGenerator>
#include <QSet>

#include <limits>
#include <vector>

// The candidates' places ordered by score plus up to 0.7 of chance, highest
// first; only the first `quanti` are sorted and returned.
std::vector<int> pesati(const std::vector<Candidato> &candidati, QRandomGenerator &generatore,
                        size_t quanti = std::numeric_limits<size_t>::max());

// At most n places from the candidates. Normally same-artist tracks and
// tracks of the seed's genre alternate, about two of the first for one of
// the second and never three same-artist ones in a row while others remain;
// in discovery mode only other artists of the seed's genre, when there are 5.
std::vector<int> codaDaCandidati(const std::vector<Candidato> &candidati, QRandomGenerator &generatore, int n,
                                 bool scoperta);

// The main list with one discovery track before every fourth main track
// after the first four, no id twice, at most `limite`.
std::vector<int> unisciScoperte(const IndiceRadio &indice, const std::vector<int> &principali,
                                const std::vector<int> &scoperte, int limite);

// A radio's next tracks after `seme`, at most `limite`.
QList<BranoRef> codaRadio(const IndiceRadio &indice, const Brano &seme, QRandomGenerator &generatore,
                          const QSet<QString> &escludi = {}, int limite = 50);
