#include "radio/candidati.h"

#include "radio/famiglie_generi.h"

#include <algorithm>
#include <cstdlib>

double punteggioAnno(int annoSeme, int anno, bool stessoArtista)
{
    if (annoSeme == IndiceRadio::senzaAnno || anno == IndiceRadio::senzaAnno)
        return 0.5;
    const qint64 d = std::llabs(qint64(annoSeme) - anno);
    if (d > (stessoArtista ? 9 : 6))
        return -1.5;
    return 1.0 - double(std::min<qint64>(d, 6)) / 6.0;
}

double pesoArtista(bool stessoArtista, bool scoperta)
{
    if (!stessoArtista)
        return 0;
    return scoperta ? -0.6 : 2.0;
}

std::vector<Candidato> candidati(const IndiceRadio &indice, const Brano &seme, const QSet<QString> &escludi,
                                 bool scoperta)
{
    const int n = indice.numeroBrani();
    std::vector<char> escluso(size_t(n), 0);
    if (const auto s = indice.numeroId(seme.id))
        escluso[size_t(*s)] = 1;
    for (const QString &id : escludi)
        if (const auto e = indice.numeroId(id))
            escluso[size_t(*e)] = 1;

    std::vector<int> artistiSeme;
    for (const QString &a : seme.artistiMinuscoli())
        if (const int numero = indice.numeroArtista(a); numero >= 0)
            artistiSeme.push_back(numero);
    const QString genereSeme = IndiceRadio::normalizzato(seme.genere);
    const bool semeConGenere = !genereSeme.isEmpty();
    const int numeroGenereSeme = semeConGenere ? indice.numeroGenere(genereSeme) : -1;
    const int famigliaSeme = seme.genere.isEmpty() ? -1 : indiceFamigliaGenere(seme.genere);
    const int annoSeme = IndiceRadio::annoDi(seme.anno);

    std::vector<Candidato> r;
    r.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        if (escluso[size_t(indice.numeroId(i))])
            continue;
        bool stesso = false;
        for (const int a : indice.artisti(i))
            stesso = stesso || std::find(artistiSeme.cbegin(), artistiSeme.cend(), a) != artistiSeme.cend();
        double genere = 0;
        const int g = indice.genere(i);
        if (semeConGenere && g >= 0) {
            if (g == numeroGenereSeme)
                genere = 1;
            else if (famigliaSeme >= 0 && indice.famiglia(i) == famigliaSeme)
                genere = 0.6;
        }
        const double totale = pesoArtista(stesso, scoperta) + genere + 0.6 * punteggioAnno(annoSeme, indice.anno(i), stesso);
        r.push_back({i, stesso, genere, totale, semeConGenere});
    }
    return r;
}
