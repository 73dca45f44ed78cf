#pragma once

#include "player/coda.h"

#include <QAbstractListModel>

// The play queue for the views, one row per entry. Each change is told as
// the smallest change of rows it can be (a mark, an insert, a removal, a
// move), so a list view keeps its rows and their state.
class ModelloCoda : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Ruolo { ruoloId = Qt::UserRole + 1, ruoloTitolo, ruoloArtista, ruoloCopertina, ruoloDurata, ruoloMio, ruoloNumero };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &genitore = {}) const override;
    QVariant data(const QModelIndex &indice, int ruolo) const override;
    QHash<int, QByteArray> roleNames() const override;

    void aggiorna(const Coda &coda);

private:
    bool soloSegni(const QList<VoceCoda> &nuove);
    bool inserimento(const QList<VoceCoda> &nuove);
    bool rimozione(const QList<VoceCoda> &nuove);
    bool spostamento(const QList<VoceCoda> &nuove);
    void allinea(const QList<VoceCoda> &nuove);

    QList<VoceCoda> _voci;
};
