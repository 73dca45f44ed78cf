#pragma once

#include "viste/brano_qml.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// A list of tracks for a list view: one row per track, the whole list
// handed over at once (the rows that differ change). Rows read the track through the `brano` role.
class ElencoBrani : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Ruolo {
        ruoloBrano = Qt::UserRole + 1,
        ruoloId,
        ruoloTitolo,
        ruoloArtista,
        ruoloCopertina,
        ruoloDurata,
        ruoloPosizione,
        ruoloLocale
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &genitore = {}) const override;
    QVariant data(const QModelIndex &indice, int ruolo) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(_brani.size()); }
    const QList<BranoRef> &brani() const { return _brani; }
    void imposta(QList<BranoRef> brani);

    // An invalid track outside the list.
    Q_INVOKABLE BranoQml brano(int indice) const;
    // The row of this very track, or -1.
    Q_INVOKABLE int indiceDi(const BranoQml &brano) const;

signals:
    void countChanged();
    void cambiato(); // after any change of the tracks

private:
    QList<BranoRef> _brani;
};
