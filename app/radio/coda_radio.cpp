#include "radio/coda_radio.h"

#include <algorithm>
#include <cmath>

namespace {

struct Chiave
{
    double valore;
    int brano;
};

template<typename Filtro>
std::vector<int> pesatiSe(const std::vector<Candidato> &candidati, Filtro tenuto, QRandomGenerator &generatore,
                          size_t quanti)
{
    std::vector<Chiave> chiavi;
    for (const Candidato &c : candidati)
        if (tenuto(c))
            chiavi.push_back({c.totale + 0.7 * generatore.generateDouble(), c.brano});
    const auto prima = [](const Chiave &a, const Chiave &b) {
        return a.valore > b.valore || (a.valore == b.valore && a.brano < b.brano);
    };
    // Only the head of the order is ever used: sort that alone.
    const size_t n = std::min(quanti, chiavi.size());
    std::partial_sort(chiavi.begin(), chiavi.begin() + qsizetype(n), chiavi.end(), prima);
    std::vector<int> r(n);
    for (size_t i = 0; i < n; ++i)
        r[i] = chiavi[i].brano;
    return r;
}

bool tutti(const Candidato &)
{
    return true;
}

bool altroDelGenere(const Candidato &c)
{
    return !c.stessoArtista && c.punteggioGenere > 0;
}

} // namespace

std::vector<int> pesati(const std::vector<Candidato> &candidati, QRandomGenerator &generatore, size_t quanti)
{
    return pesatiSe(candidati, tutti, generatore, quanti);
}

std::vector<int> codaDaCandidati(const std::vector<Candidato> &candidati, QRandomGenerator &generatore, int n,
                                 bool scoperta)
{
    if (n <= 0)
        return {};
    const size_t quanti = size_t(n);
    if (scoperta) {
        if (std::count_if(candidati.cbegin(), candidati.cend(), altroDelGenere) < 5)
            return pesati(candidati, generatore, quanti);
        return pesatiSe(candidati, altroDelGenere, generatore, quanti);
    }

    const bool semeConGenere = !candidati.empty() && candidati.front().semeConGenere;
    const std::vector<int> a = pesatiSe(candidati, [](const Candidato &c) { return c.stessoArtista; }, generatore, quanti);
    std::vector<int> b = semeConGenere ? pesatiSe(candidati, altroDelGenere, generatore, quanti)
                                       : pesatiSe(candidati, [](const Candidato &c) { return !c.stessoArtista; },
                                                  generatore, quanti);
    if (a.empty() && b.empty())
        b = pesati(candidati, generatore, quanti);

    std::vector<int> r;
    r.reserve(quanti);
    size_t ia = 0, ib = 0;
    int diFilaDaA = 0;
    while (r.size() < quanti) {
        const bool restaA = ia < a.size();
        const bool restaB = ib < b.size();
        if (!restaA && !restaB)
            break;
        bool daA;
        if (restaA && restaB && diFilaDaA < 2)
            daA = generatore.generateDouble() < 0.66;
        else
            daA = !restaB;
        if (daA) {
            r.push_back(a[ia++]);
            ++diFilaDaA;
        } else {
            r.push_back(b[ib++]);
            diFilaDaA = 0;
        }
    }
    return r;
}

std::vector<int> unisciScoperte(const IndiceRadio &indice, const std::vector<int> &principali,
                                const std::vector<int> &scoperte, int limite)
{
    std::vector<int> r;
    const size_t massimo = size_t(std::max(limite, 0));
    const auto presente = [&](int brano) {
        return std::any_of(r.cbegin(), r.cend(), [&](int x) { return indice.numeroId(x) == indice.numeroId(brano); });
    };
    size_t prossimaScoperta = 0;
    for (size_t j = 0; j < principali.size() && r.size() < massimo; ++j) {
        if (j > 0 && j % 4 == 0) {
            while (prossimaScoperta < scoperte.size() && presente(scoperte[prossimaScoperta]))
                ++prossimaScoperta;
            if (prossimaScoperta < scoperte.size())
                r.push_back(scoperte[prossimaScoperta++]);
        }
        if (!presente(principali[j]))
            r.push_back(principali[j]);
    }
    r.resize(std::min(r.size(), massimo));
    return r;
}

QList<BranoRef> codaRadio(const IndiceRadio &indice, const Brano &seme, QRandomGenerator &generatore,
                          const QSet<QString> &escludi, int limite)
{
    if (limite <= 0)
        return {};
    const std::vector<int> principali = codaDaCandidati(candidati(indice, seme, escludi, false), generatore, limite, false);
    const int nScoperte = std::max(int(std::lround(limite * 0.25)), 4);
    const std::vector<int> scoperte = codaDaCandidati(candidati(indice, seme, escludi, true), generatore, nScoperte, true);
    QList<BranoRef> r;
    for (const int i : unisciScoperte(indice, principali, scoperte, limite))
        r.append(indice.brano(i));
    return r;
}
