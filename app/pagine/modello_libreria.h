#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Libreria;
class Stato;
struct Playlist;

// The playlists of the library page, in the store's order: title, the count
// of every id the playlist holds (known or not) and the mosaic's pictures of
// the tracks the library knows. Follows the store row by row: a new or
// deleted playlist is one row in or out, a changed one one row changed,
// and the store's other changes touch no row.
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
        QStringList idBrani; // what the count and the pictures were made from
        QString conteggio;
        QStringList figure;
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

signals:
    void statoChanged();
    void countChanged();

private:
    void ricostruisci();
    Riga rigaDi(const Playlist &playlist) const;
    void aggiornaRiga(qsizetype i, const Playlist &playlist, bool altraLibreria);
    void azzera(const QList<std::shared_ptr<Playlist>> &playlist);

    QPointer<Stato> _stato;
    std::shared_ptr<const Libreria> _libreria; // the one the pictures come from
    QList<Riga> _righe;
};
