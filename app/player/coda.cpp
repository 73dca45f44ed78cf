/*
 * Keeps the play queue and works out the steps that bring the engine's playlist to the same order.
 * The edits change _voci first and return steps to be run in sequence, since the indices in each
 * step count on the earlier ones having been applied. An empty list still means success, with
 * nothing for the engine to do. sostituisci returns no steps, so after it the playlist has to be
 * loaded anew.
 */
#include "player/coda.h"

#include <QHash>

// A negative da counts as 0; one past the end gives an empty list.
QList<BranoRef> Coda::brani(qsizetype da) const
{
    QList<BranoRef> r;
    r.reserve(std::max<qsizetype>(0, _voci.size() - da));
    for (qsizetype i = std::max<qsizetype>(da, 0); i < _voci.size(); ++i)
        r.append(_voci[i].brano);
    return r;
}

int Coda::posizione(int numero) const
{
    for (qsizetype i = 0; i < _voci.size(); ++i)
        if (_voci[i].numero == numero)
            return int(i);
    return -1;
}

// Counts the unbroken run of marked entries right after indice: marks yes, yes, no, yes give 2.
int Coda::mieiInAttesa(int indice) const
{
    int n = 0;
    for (qsizetype i = indice + 1; i < _voci.size() && _voci[i].mio; ++i)
        ++n;
    return n;
}

void Coda::sostituisci(const QList<BranoRef> &brani, bool miei)
{
    QHash<QString, int> occorrenze;
    QHash<std::pair<QString, int>, int> vecchi;
    // Old numbers are filed under track id and occurrence. If A, B, A hold 1, 2, 3, the new list
    // A, A, C keeps 1 and 3, and C gets 4.
    for (const VoceCoda &v : std::as_const(_voci))
        vecchi.insert({v.brano->id, occorrenze[v.brano->id]++}, v.numero);
    occorrenze.clear();
    QList<VoceCoda> voci;
    voci.reserve(brani.size());
    for (const BranoRef &b : brani) {
        const auto chiave = std::pair{b->id, occorrenze[b->id]++};
        const auto it = vecchi.constFind(chiave);
        voci.append({b, miei, it != vecchi.constEnd() ? *it : nuovoNumero()});
    }
    _voci = std::move(voci);
}

void Coda::segnaTutti(bool mio)
{
    for (VoceCoda &v : _voci)
        v.mio = mio;
}

std::optional<QList<ModificaMotore>> Coda::inserisci(int indice, const QList<BranoRef> &brani, Dove dove)
{
    if (brani.isEmpty())
        return std::nullopt;
    const int m = int(_voci.size());
    // In a queue of 5 with indice 1 and only entry 2 marked, dopoIMiei gives 3, subito 2 and
    // inFondo 5.
    const int p = dove == Dove::inFondo    ? m
                  : dove == Dove::dopoIMiei ? indice + mieiInAttesa(indice) + 1
                                            : indice + 1;
    QList<VoceCoda> nuove;
    QList<ModificaMotore> modifiche;
    for (int j = 0; j < brani.size(); ++j) {
        nuove.append({brani[j], dove != Dove::inFondo, nuovoNumero()});
        // Two tracks entering a queue of 5 at place 3 are moved from 5 to 3 and from 6 to 4, which
        // keeps their order.
        modifiche.append({ModificaMotore::aggiungi, brani[j]});
        if (p < m) // the appended item moves up into place
            modifiche.append({ModificaMotore::sposta, nullptr, m + j, p + j});
    }
    _voci.insert(p, nuove.size(), VoceCoda{});
    std::move(nuove.begin(), nuove.end(), _voci.begin() + p);
    return modifiche;
}

std::optional<QList<ModificaMotore>> Coda::togli(int indice, int i)
{
    // The current entry and those before it cannot be removed.
    if (i <= indice || i >= _voci.size())
        return std::nullopt;
    _voci.removeAt(i);
    return QList<ModificaMotore>{{ModificaMotore::togli, nullptr, i}};
}

std::optional<QList<ModificaMotore>> Coda::sposta(int indice, int da, int a, std::optional<bool> mio)
{
    const int n = int(_voci.size());
    if (da <= indice || a <= indice || da >= n || a >= n)
        return std::nullopt;
    const bool segno = mio.value_or(_voci[da].mio);
    // Only the mark can change here. The empty list lets the caller announce the change without
    // touching the engine.
    if (da == a) {
        if (_voci[da].mio == segno)
            return std::nullopt;
        _voci[da].mio = segno;
        return QList<ModificaMotore>{};
    }
    _voci.move(da, a);
    _voci[a].mio = segno;
    // The target counts items with the moved one still in place: 2 to 5 becomes "before 6", while
    // 5 to 2 stays "before 2".
    return QList<ModificaMotore>{{ModificaMotore::sposta, nullptr, da, a > da ? a + 1 : a}};
}

std::optional<QList<ModificaMotore>> Coda::mescolaProssimi(int indice, const Mescola &mescola)
{
    const int n = int(_voci.size());
    // With fewer than two entries after the current one there is nothing to reorder.
    if (indice < 0 || indice >= n - 2)
        return std::nullopt;
    // The user's own entries stay first and in order; the rest is shuffled.
    QList<int> ordine;
    for (int i = 0; i <= indice; ++i)
        ordine.append(i);
    QList<int> liberi;
    for (int i = indice + 1; i < n; ++i)
        (_voci[i].mio ? ordine : liberi).append(i);
    mescola(liberi);
    ordine += liberi;

    // Replay the new order on a copy of the engine's playlist, one move at a time.
    QList<int> simulata(n);
    for (int i = 0; i < n; ++i)
        simulata[i] = i;
    QList<ModificaMotore> modifiche;
    for (int j = indice + 1; j < n; ++j) {
        // Places before j are already final, so the search starts at j. For the order 0, 3, 1, 2
        // the single step 3 to 1 is enough.
        const int k = int(simulata.indexOf(ordine[j], j));
        if (k != j) {
            modifiche.append({ModificaMotore::sposta, nullptr, k, j});
            simulata.move(k, j);
        }
    }
    QList<VoceCoda> voci;
    voci.reserve(n);
    for (int i : std::as_const(ordine))
        voci.append(_voci[i]);
    _voci = std::move(voci);
    return modifiche;
}
