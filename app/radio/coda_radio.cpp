/*
 * Builds a radio queue by weighted chance. One walk over the candidates gives each a random key
 * and offers it to several bounded heaps; the sorted heaps are then interleaved into a main list,
 * discoveries are slotted in, and places become tracks. The generator is drawn from in a fixed
 * order, so the same generator state and inputs give the same queue.
 */
#include "radio/coda_radio.h"

#include <algorithm>
#include <cmath>

void Pesati::offri(int brano, double chiave)
{
    ++_offerti;
    const Chiave c{chiave, brano};
    // The heap is ordered by prima, so its front is the weakest entry kept and one comparison
    // settles whether a newcomer gets in. With a size of 0 nothing is ever stored.
    if (_cima.size() < _quanti) {
        _cima.push_back(c);
        std::push_heap(_cima.begin(), _cima.end(), prima);
    } else if (!_cima.empty() && prima(c, _cima.front())) {
        std::pop_heap(_cima.begin(), _cima.end(), prima);
        _cima.back() = c;
        std::push_heap(_cima.begin(), _cima.end(), prima);
    }
}

std::vector<int> Pesati::ordinati() const
{
    std::vector<Chiave> ordine = _cima;
    std::sort_heap(ordine.begin(), ordine.end(), prima);
    std::vector<int> r;
    r.reserve(ordine.size());
    for (const Chiave &c : ordine)
        r.push_back(c.brano);
    return r;
}

std::vector<int> alterna(const std::vector<int> &a, const std::vector<int> &b, QRandomGenerator &generatore, int n)
{
    std::vector<int> r;
    size_t ia = 0, ib = 0;
    int diFilaDaA = 0;
    while (int(r.size()) < n) {
        const bool restaA = ia < a.size();
        const bool restaB = ib < b.size();
        if (!restaA && !restaB)
            break;
        // Chance decides only while both lists have tracks and a has not just given two in a row.
        // Otherwise b goes next if it has any left, and a only when b is used up.
        const bool daA = restaA && restaB && diFilaDaA < 2 ? generatore.generateDouble() < 0.66 : !restaB;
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
    // A discovery and a main track can both go in during one turn: with a limit of 5, turn j = 4
    // can end at 6 entries, so the surplus is cut here.
    r.resize(std::min(r.size(), massimo));
    return r;
}

QList<BranoRef> codaRadio(const IndiceRadio &indice, const Brano &seme, QRandomGenerator &generatore,
                          const QSet<QString> &escludi, int limite)
{
    if (limite <= 0)
        return {};
    const Classifica classifica(indice, seme, escludi);
    const size_t n = size_t(limite);
    const size_t nScoperte = size_t(std::max(std::lround(limite * 0.25), 4L));
    // One walk fills every list either mode may fall back on.
    Pesati stessoArtista(n), delGenere(n), altri(n), tutti(n);
    Pesati scoperte(nScoperte), tutteLeScoperte(nScoperte);
    classifica.perOgni([&](int i, bool stesso, double genere, double anno) {
        const double chiave = chiavePesata(totaleCandidato(stesso, genere, anno, false), generatore);
        const double chiaveScoperta = chiavePesata(totaleCandidato(stesso, genere, anno, true), generatore);
        tutti.offri(i, chiave);
        tutteLeScoperte.offri(i, chiaveScoperta);
        if (stesso) {
            stessoArtista.offri(i, chiave);
            return;
        }
        altri.offri(i, chiave);
        if (genere > 0) {
            delGenere.offri(i, chiave);
            scoperte.offri(i, chiaveScoperta);
        }
    });

    const std::vector<int> a = stessoArtista.ordinati();
    std::vector<int> b = (classifica.semeConGenere() ? delGenere : altri).ordinati();
    // With nothing by the artist and nothing in the chosen second list, fall back on any track not
    // excluded.
    if (a.empty() && b.empty())
        b = tutti.ordinati();
    const std::vector<int> principali = alterna(a, b, generatore, limite);
    // Counts offers, not entries kept: a limit of 10 keeps only 4, so the kept size would always
    // look too small.
    const std::vector<int> extra = (scoperte.offerti() < 5 ? tutteLeScoperte : scoperte).ordinati();
    QList<BranoRef> r;
    for (const int i : unisciScoperte(indice, principali, extra, limite))
        r.append(indice.brano(i));
    return r;
}
