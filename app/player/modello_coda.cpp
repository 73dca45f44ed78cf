/*
 * Turns each new state of the queue into row changes of a flat list model. `aggiorna` tries the
 * cases in turn, and the first that fits edits `_voci` between the matching begin and end calls.
 * Entries are matched by `numero` alone, so each fitting case ends in `allinea`, which hands the
 * rows and the new list to `allineaRighe`. If no case fits, the model is reset.
 */
#include "player/modello_coda.h"

#include "player/spostamento_righe.h"

using namespace Qt::StringLiterals;

int ModelloCoda::rowCount(const QModelIndex &genitore) const
{
    return genitore.isValid() ? 0 : int(_voci.size());
}

QVariant ModelloCoda::data(const QModelIndex &indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= _voci.size())
        return {};
    const VoceCoda &v = _voci[indice.row()];
    switch (ruolo) {
    case ruoloId: return v.brano->id;
    case Qt::DisplayRole:
    case ruoloTitolo: return v.brano->titolo;
    case ruoloArtista: return v.brano->artista;
    case ruoloCopertina: return v.brano->copertina.value_or(QString());
    case ruoloDurata: return v.brano->durataSecondi;
    case ruoloMio: return v.mio;
    case ruoloNumero: return v.numero;
    default: return {};
    }
}

QHash<int, QByteArray> ModelloCoda::roleNames() const
{
    return {{ruoloId, "id"},           {ruoloTitolo, "titolo"}, {ruoloArtista, "artista"}, {ruoloCopertina, "copertina"},
            {ruoloDurata, "durata"}, {ruoloMio, "mio"},       {ruoloNumero, "numero"}};
}

namespace {

// Checks no bounds: callers make sure both ranges fit. An empty range counts as equal.
bool stesseVoci(const QList<VoceCoda> &a, qsizetype da, const QList<VoceCoda> &b, qsizetype daB, qsizetype quante)
{
    for (qsizetype i = 0; i < quante; ++i)
        if (a[da + i].numero != b[daB + i].numero)
            return false;
    return true;
}

} // namespace

void ModelloCoda::aggiorna(const Coda &coda)
{
    const QList<VoceCoda> &nuove = coda.voci();
    // A case that returns false has left `_voci` untouched, so the next one starts from the same
    // rows.
    if (soloSegni(nuove) || inserimento(nuove) || rimozione(nuove) || spostamento(nuove))
        return;
    beginResetModel();
    _voci = nuove;
    endResetModel();
}

bool ModelloCoda::soloSegni(const QList<VoceCoda> &nuove)
{
    if (nuove.size() != _voci.size() || !stesseVoci(_voci, 0, nuove, 0, nuove.size()))
        return false;
    allinea(nuove);
    return true;
}

// One run of new entries, the others in the same order around it.
bool ModelloCoda::inserimento(const QList<VoceCoda> &nuove)
{
    const qsizetype k = nuove.size() - _voci.size();
    if (k <= 0)
        return false;
    qsizetype p = 0;
    while (p < _voci.size() && _voci[p].numero == nuove[p].numero)
        ++p;
    // Old 1 2 3, new 1 7 8 2 3: k = 2, p = 1, and old rows from 1 must equal new ones from 3.
    if (!stesseVoci(_voci, p, nuove, p + k, _voci.size() - p))
        return false;
    beginInsertRows({}, int(p), int(p + k - 1));
    _voci.insert(p, k, VoceCoda{});
    // The blank rows get their entries before `endInsertRows`, when views may start reading them.
    std::copy(nuove.begin() + p, nuove.begin() + p + k, _voci.begin() + p);
    endInsertRows();
    allinea(nuove);
    return true;
}

bool ModelloCoda::rimozione(const QList<VoceCoda> &nuove)
{
    const qsizetype k = _voci.size() - nuove.size();
    if (k <= 0)
        return false;
    qsizetype p = 0;
    while (p < nuove.size() && _voci[p].numero == nuove[p].numero)
        ++p;
    // Old 1 2 3 4, new 1 4: k = 2, p = 1, so old row 3 must equal new row 1.
    if (!stesseVoci(_voci, p + k, nuove, p, nuove.size() - p))
        return false;
    beginRemoveRows({}, int(p), int(p + k - 1));
    _voci.remove(p, k);
    endRemoveRows();
    allinea(nuove);
    return true;
}

// One entry taken out and put back elsewhere.
bool ModelloCoda::spostamento(const QList<VoceCoda> &nuove)
{
    const auto spostata = spostamentoUnico(_voci, nuove, [](const VoceCoda &v) { return v.numero; });
    if (!spostata)
        return false;
    const auto [da, a] = *spostata;
    // Qt wants the row to insert before, counted prior to the move: from 1 to 3 is given as 4.
    beginMoveRows({}, int(da), int(da), {}, int(a > da ? a + 1 : a));
    _voci.move(da, a);
    endMoveRows();
    allinea(nuove);
    return true;
}

void ModelloCoda::allinea(const QList<VoceCoda> &nuove)
{
    allineaRighe(*this, _voci, nuove);
}
