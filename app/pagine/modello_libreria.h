#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class Stato;

// The playlists of the library page, in the store's order, rebuilt whenever
// the store changes: title, the count of every id the playlist holds (known
// or not) and the mosaic's pictures of the tracks the library knows.
class ModelloLibreria : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Stato *stato READ stato WRITE impostaStato NOTIFY statoChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Ruolo { ruoloId = Qt::UserRole + 1, ruoloTitolo, ruoloConteggio, ruoloFigure };

    struct Riga
    {
        QString id;
        QString titolo;
        QString conteggio;
        QStringList figure;
        friend bool operator==(const Riga &, const Riga &) = default;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &genitore = {}) const override;
    QVariant data(const QModelIndex &indice, int ruolo) const override;
    QHash<int, QByteArray> roleNames() const override;

    Stato *stato() const;
    void impostaStato(Stato *stato);
    int count() const { return int(_righe.size()); }

    // Creates a playlist through the store (a refusal is the store's notice).
    Q_INVOKABLE void crea(const QString &nome);

    static QList<Riga> righeDi(const Stato &stato);

signals:
    void statoChanged();
    void countChanged();

private:
    void ricostruisci();

    QPointer<Stato> _stato;
    QList<Riga> _righe;
};
