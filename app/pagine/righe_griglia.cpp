/*
 * Groups the items of a flat source model into rows of _colonne items. The row count is cached in
 * _righe and changes only inside a model reset, while the values are read from the source on each
 * request. Items added, removed or reordered in the source lead to a reset; changed values are
 * passed on as changed rows.
 */
#include "pagine/righe_griglia.h"

#include "pagine/segui.h"

#include <QVariantList>

using namespace Qt::StringLiterals;

int RigheGriglia::rowCount(const QModelIndex &genitore) const
{
    return genitore.isValid() ? 0 : _righe;
}

int RigheGriglia::elementi() const
{
    // The QPointer turns null when the source is destroyed, which then counts as no items.
    return _sorgente ? _sorgente->rowCount() : 0;
}

int RigheGriglia::ruoloSorgente() const
{
    // The role is found by name at each read; an unknown name gives -1.
    return _sorgente ? _sorgente->roleNames().key(_ruolo.toUtf8(), -1) : -1;
}

QVariant RigheGriglia::data(const QModelIndex &indice, int ruolo) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int primo = indice.row() * _colonne;
    if (ruolo == ruoloPrimo)
        return primo;
    if (ruolo != ruoloVoci)
        return {};
    const int r = ruoloSorgente();
    // With 4 columns and 10 items, row 2 starts at 8 and ends before 10, so it holds two values.
    const int fine = std::min(primo + _colonne, elementi());
    QVariantList voci;
    for (int i = primo; i < fine; ++i)
        voci.append(_sorgente->data(_sorgente->index(i, 0), r));
    return voci;
}

QHash<int, QByteArray> RigheGriglia::roleNames() const
{
    return {{ruoloVoci, "voci"}, {ruoloPrimo, "primo"}};
}

void RigheGriglia::impostaSorgente(QAbstractItemModel *sorgente)
{
    // On a change segui drops every connection from the old source to this object, so those made
    // below do not pile up.
    if (!segui(_sorgente, sorgente, &QAbstractItemModel::modelReset, this, &RigheGriglia::rifai))
        return;
    if (_sorgente) {
        // Items in or out move every later item to another row: the rows
        // are made again (a recycling view reuses their cells).
        connect(_sorgente, &QAbstractItemModel::layoutChanged, this, &RigheGriglia::rifai);
        connect(_sorgente, &QAbstractItemModel::rowsMoved, this, &RigheGriglia::rifai);
        connect(_sorgente, &QAbstractItemModel::rowsInserted, this, &RigheGriglia::rifai);
        connect(_sorgente, &QAbstractItemModel::rowsRemoved, this, &RigheGriglia::rifai);
        connect(_sorgente, &QAbstractItemModel::dataChanged, this, &RigheGriglia::cambiati);
        // QPointers are cleared before destroyed is emitted, so rifai already finds no source and
        // drops to zero rows.
        connect(_sorgente, &QObject::destroyed, this, &RigheGriglia::rifai);
    }
    rifai();
    emit sorgenteChanged();
}

void RigheGriglia::impostaColonne(int colonne)
{
    // At least one column, because _colonne is a divisor in rifai and cambiati.
    colonne = std::max(1, colonne);
    if (colonne == _colonne)
        return;
    _colonne = colonne;
    rifai();
    emit colonneChanged();
}

void RigheGriglia::impostaRuolo(const QString &ruolo)
{
    if (ruolo == _ruolo)
        return;
    _ruolo = ruolo;
    if (_righe > 0)
        emit dataChanged(index(0), index(_righe - 1), {ruoloVoci});
    emit ruoloChanged();
}

void RigheGriglia::rifai()
{
    beginResetModel();
    // Rounds up: 10 items in 4 columns give (10 + 3) / 4 = 3 rows, and no items give 0.
    _righe = (elementi() + _colonne - 1) / _colonne;
    endResetModel();
}

void RigheGriglia::cambiati(const QModelIndex &da, const QModelIndex &a)
{
    if (_righe == 0 || !da.isValid() || !a.isValid())
        return;
    // Turns item numbers into row numbers: with 4 columns, changes in items 3 to 9 touch rows 0 to
    // 2. The bound keeps both within the cached row count.
    emit dataChanged(index(std::min(da.row() / _colonne, _righe - 1)),
                     index(std::min(a.row() / _colonne, _righe - 1)), {ruoloVoci});
}
