#pragma once

#include "radio/candidati.h"

#include <QList>
#include <QRandomGenerator>
#include <QSet>

#include <vector>

// The weighted shuffle, kept to its head: every candidate's key is its score
// plus up to 0.7 of chance (chiavePesata); only the `quanti` highest are kept.
class Pesati
{
public:
    explicit Pesati(size_t quanti)
        : _quanti(quanti)
    {
    }
    void offri(int brano, double chiave);
    size_t offerti() const { return _offerti; }
    std::vector<int> ordinati() const; // highest key first

private:
    struct Chiave
    {
        double valore;
        int brano;
    };
    static bool prima(const Chiave &a, const Chiave &b)
    {
        return a.valore > b.valore || (a.valore == b.valore && a.brano < b.brano);
    }
    size_t _quanti;
    size_t _offerti = 0;
    std::vector<Chiave> _cima; // a heap: its front is the lowest key kept
};

inline double chiavePesata(double totale, QRandomGenerator &generatore)
{
    return totale + 0.7 * generatore.generateDouble();
}

// At most n places from the seed's artist's tracks and the others, both
// already shuffled: two in three draws go to the seed's artist, but never a
// third in a row while others are left.
std::vector<int> alterna(const std::vector<int> &stessoArtista, const std::vector<int> &altri,
                         QRandomGenerator &generatore, int n);

// The main list with one discovery track before every fourth main track
// after the first four, no id twice, at most `limite`.
std::vector<int> unisciScoperte(const IndiceRadio &indice, const std::vector<int> &principali,
                                const std::vector<int> &scoperte, int limite);

// A radio's next tracks after `seme`, at most `limite`: tracks of the seed's
// artist and of its genre, and a few discoveries from other artists of its
// genre family.
QList<BranoRef> codaRadio(const IndiceRadio &indice, const Brano &seme, QRandomGenerator &generatore,
                          const QSet<QString> &escludi = {}, int limite = 50);
