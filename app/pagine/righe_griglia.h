#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// A list model laid out as the rows of a grid: each row holds the values of
// one role for `colonne` items of `sorgente` (fewer in the last row). Qt
// Quick's GridView does not recycle its cells (measured with Qt 6.4: every
// card scrolled into view was a new one); a ListView of rows does.
class RigheGriglia : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *sorgente READ sorgente WRITE impostaSorgente NOTIFY sorgenteChanged)
    Q_PROPERTY(int colonne READ colonne WRITE impostaColonne NOTIFY colonneChanged)
    Q_PROPERTY(QString ruolo READ ruolo WRITE impostaRuolo NOTIFY ruoloChanged)

public:
    enum Ruolo { ruoloVoci = Qt::UserRole + 1, ruoloPrimo };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &genitore = {}) const override;
    QVariant data(const QModelIndex &indice, int ruolo) const override;
    QHash<int, QByteArray> roleNames() const override;

    QAbstractItemModel *sorgente() const { return _sorgente; }
    void impostaSorgente(QAbstractItemModel *sorgente);
    int colonne() const { return _colonne; }
    void impostaColonne(int colonne);
    QString ruolo() const { return _ruolo; }
    void impostaRuolo(const QString &ruolo);

signals:
    void sorgenteChanged();
    void colonneChanged();
    void ruoloChanged();

private:
    int elementi() const;
    int ruoloSorgente() const;
    void rifai();
    void cambiati(const QModelIndex &da, const QModelIndex &a);

    QPointer<QAbstractItemModel> _sorgente;
    int _colonne = 1;
    QString _ruolo;
    int _righe = 0;
};
