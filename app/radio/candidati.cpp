/*
 * Scores how near two years are and turns a seed track into the integers its walk over the library
 * compares with the index.
 */
#include "radio/candidati.h"

#include "radio/famiglie_generi.h"

#include <cstdlib>

double punteggioAnno(int annoSeme, int anno, bool stessoArtista)
{
    if (annoSeme == IndiceRadio::senzaAnno || anno == IndiceRadio::senzaAnno)
        return 0.5;
    const qint64 d = std::llabs(qint64(annoSeme) - anno);
    // The seed's artist gets a wider span: 8 years apart gives 0 for the same artist, as the
    // distance is capped at 6, but -1.5 for another.
    if (d > (stessoArtista ? 9 : 6))
        return -1.5;
    return 1.0 - double(std::min<qint64>(d, 6)) / 6.0;
}

Classifica::Classifica(const IndiceRadio &indice, const Brano &seme, const QSet<QString> &escludi)
    : _indice(indice)
    , _escluso(size_t(indice.numeroBrani()), 0)
{
    if (const auto s = indice.numeroId(seme.id))
        _escluso[size_t(*s)] = 1;
    for (const QString &id : escludi)
        if (const auto e = indice.numeroId(id))
            _escluso[size_t(*e)] = 1;
    for (const QString &a : seme.artistiMinuscoli())
        if (const int numero = indice.numeroArtista(a); numero >= 0)
            _artistiSeme.push_back(numero);
    const QString genere = IndiceRadio::normalizzato(seme.genere);
    _semeConGenere = !genere.isEmpty();
    // -1 matches no track, since the walk skips negative genre numbers; the family can still
    // match.
    _genereSeme = _semeConGenere ? indice.numeroGenere(genere) : -1;
    _famigliaSeme = seme.genere.isEmpty() ? -1 : indiceFamigliaGenere(seme.genere);
    _annoSeme = IndiceRadio::annoDi(seme.anno);
}
