#include "viste/elenco_brani.h"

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
    const bool altroNumero = brani.size() != _brani.size();
    beginResetModel();
    _brani = std::move(brani);
    endResetModel();
    if (altroNumero)
        emit countChanged();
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
