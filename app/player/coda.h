#pragma once

#include "sample/brano.h"

#include <QList>

#include <functional>
#include <optional>

// One entry of the play queue: the track, whether the user queued it
// personally, and a number that follows the entry across edits.
struct VoceCoda
{
    BranoRef brano;
    bool mio = false;
    int numero = 0;

    bool operator==(const VoceCoda &) const = default;
};

// One edit of the engine's playlist that keeps it a copy of the queue.
struct ModificaMotore
{
    enum Tipo { aggiungi, togli, sposta } tipo;
    BranoRef brano; // aggiungi
    int da = 0;     // togli, sposta
    int a = 0;      // sposta: before the item now at `a`

    bool operator==(const ModificaMotore &) const = default;
};

// The play queue and its editing rules. Every edit changes the entries at
// once and answers with the engine edits that replay it; none of it needs
// an engine. Numbers are never reused by one queue object.
class Coda
{
public:
    enum class Dove { subito, dopoIMiei, inFondo };
    using Mescola = std::function<void(QList<int> &)>; // shuffles in place

    const QList<VoceCoda> &voci() const { return _voci; }
    qsizetype size() const { return _voci.size(); }
    bool isEmpty() const { return _voci.isEmpty(); }
    const BranoRef &brano(qsizetype i) const { return _voci[i].brano; }
    QList<BranoRef> brani(qsizetype da = 0) const;
    bool mio(qsizetype i) const { return i >= 0 && i < _voci.size() && _voci[i].mio; }
    int numero(qsizetype i) const { return i >= 0 && i < _voci.size() ? _voci[i].numero : -1; }
    int posizione(int numero) const; // -1 when no entry has it
    int mieiInAttesa(int indice) const;

    // A whole new queue. A track that was already queued keeps its number;
    // copies of one track are told apart by their order.
    void sostituisci(const QList<BranoRef> &brani, bool miei = false);
    void segnaTutti(bool mio);

    // The edits, relative to the current entry `indice`. Each answers the
    // engine edits, or nothing when the queue did not change.
    std::optional<QList<ModificaMotore>> inserisci(int indice, const QList<BranoRef> &brani, Dove dove);
    std::optional<QList<ModificaMotore>> togli(int indice, int i);
    std::optional<QList<ModificaMotore>> sposta(int indice, int da, int a, std::optional<bool> mio);
    std::optional<QList<ModificaMotore>> mescolaProssimi(int indice, const Mescola &mescola);

private:
    int nuovoNumero() { return ++_ultimoNumero; }

    QList<VoceCoda> _voci;
    int _ultimoNumero = 0;
};
