#pragma once

#include "radio/indice_radio.h"

#include <QSet>
#include <QString>

#include <algorithm>
#include <vector>

// A candidate's score and its parts.
double punteggioAnno(int annoSeme, int anno, bool stessoArtista);
// In discovery mode the seed's own artists count against a track.
inline double totaleCandidato(bool stessoArtista, double genere, double anno, bool scoperta)
{
    return (stessoArtista ? (scoperta ? -0.6 : 2.0) : 0.0) + genere + 0.6 * anno;
}

// A seed against the library: shared artists, genre and year of every other
// track. Built per seed; the walk reads only the library's index.
class Classifica
{
public:
    Classifica(const IndiceRadio &indice, const Brano &seme, const QSet<QString> &escludi);

    bool semeConGenere() const { return _semeConGenere; }

    // f(place, same artist, genre score, year score) for every track but the
    // seed and the excluded ids, in library order.
    template<typename F>
    void perOgni(F &&f) const
    {
        const int n = _indice.numeroBrani();
        for (int i = 0; i < n; ++i) {
            if (_escluso[size_t(_indice.numeroId(i))])
                continue;
            bool stesso = false;
            for (const int a : _indice.artisti(i))
                stesso = stesso || std::find(_artistiSeme.cbegin(), _artistiSeme.cend(), a) != _artistiSeme.cend();
            double genere = 0;
            const int g = _indice.genere(i);
            if (_semeConGenere && g >= 0) {
                if (g == _genereSeme)
                    genere = 1;
                else if (_famigliaSeme >= 0 && _indice.famiglia(i) == _famigliaSeme)
                    genere = 0.6;
            }
            f(i, stesso, genere, punteggioAnno(_annoSeme, _indice.anno(i), stesso));
        }
    }

private:
    const IndiceRadio &_indice;
    std::vector<char> _escluso; // by id number
    std::vector<int> _artistiSeme;
    bool _semeConGenere;
    int _genereSeme;
    int _famigliaSeme;
    int _annoSeme;
};
