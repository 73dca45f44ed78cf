/*
 * Exposes a list of shared tracks to QML as a flat model. imposta compares the new list with the
 * current one and announces only the differing middle block, while data serves each row either as
 * a whole track or field by field. Tracks are compared as references, so a reloaded copy of a
 * track counts as a different row.
 */
#include "viste/elenco_brani.h"

#include <algorithm>

int ElencoBrani::rowCount(const QModelIndex &genitore) const
{
    return genitore.isValid() ? 0 : int(_brani.size());
}

QVariant ElencoBrani::data(const QModelIndex &indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= _brani.size())
        return {};
    const BranoRef &b = _brani[indice.row()];
    switch (ruolo) {
    case ruoloBrano: return QVariant::fromValue(BranoQml(b));
    case ruoloId: return b->id;
    case Qt::DisplayRole:
    case ruoloTitolo: return b->titolo;
    case ruoloArtista: return b->artista;
    case ruoloCopertina: return BranoQml::copertinaDi(*b);
    case ruoloDurata: return b->durataSecondi;
    case ruoloPosizione: return b->posizione;
    case ruoloLocale: return b->locale();
    default: return {};
    }
}

QHash<int, QByteArray> ElencoBrani::roleNames() const
{
    return {{ruoloBrano, "brano"},         {ruoloId, "id"},       {ruoloTitolo, "titolo"},
            {ruoloArtista, "artista"},     {ruoloCopertina, "copertina"}, {ruoloDurata, "durata"},
            {ruoloPosizione, "posizione"}, {ruoloLocale, "locale"}};
}

void ElencoBrani::imposta(QList<BranoRef> brani)
{
    if (brani == _brani)
        return;
    const qsizetype vecchi = _brani.size();
    const qsizetype nuovi = brani.size();
    // Only the part that differs changes, as one block out and one block in:
    // a view keeps its place when a track leaves or joins the list.
    qsizetype inizio = 0;
    while (inizio < vecchi && inizio < nuovi && _brani[inizio] == brani[inizio])
        ++inizio;
    qsizetype fine = 0;
    // The bounds keep the common tail from overlapping the common head: from [A, A] to [A], the
    // head takes one and the tail none, so row 1 goes. From [A, B, C, D] to [A, X, D], rows 1 to 2
    // leave and row 1 enters.
    while (fine < vecchi - inizio && fine < nuovi - inizio && _brani[vecchi - 1 - fine] == brani[nuovi - 1 - fine])
        ++fine;
    if (vecchi - fine > inizio) {
        beginRemoveRows({}, int(inizio), int(vecchi - fine - 1));
        _brani.remove(inizio, vecchi - fine - inizio);
        endRemoveRows();
    }
    if (nuovi - fine > inizio) {
        beginInsertRows({}, int(inizio), int(nuovi - fine - 1));
        // Null references only make room; they must be overwritten before endInsertRows, since
        // data dereferences the row's track.
        _brani.insert(inizio, nuovi - fine - inizio, BranoRef());
        std::copy(brani.cbegin() + inizio, brani.cend() - fine, _brani.begin() + inizio);
        endInsertRows();
    }
    // Swapping a block for one of equal size leaves the count alone, so only cambiato is emitted.
    if (nuovi != vecchi)
        emit countChanged();
    emit cambiato();
}

BranoQml ElencoBrani::brano(int indice) const
{
    if (indice < 0 || indice >= _brani.size())
        return {};
    return BranoQml(_brani[indice]);
}

int ElencoBrani::indiceDi(const BranoQml &brano) const
{
    if (!brano.valido())
        return -1;
    return int(_brani.indexOf(brano.ref()));
}
