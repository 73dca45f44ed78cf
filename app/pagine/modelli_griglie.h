/*
 * Two flat list models for QML, one with a row per album and one with a row per artist, each
 * keeping a library value beside the rows it exposes. The library, and for albums the choice,
 * arrive through property setters, while views read through rowCount, data and roleNames. The
 * count property takes the size of the same list that holds the rows, so the two cannot drift
 * apart.
 */
#pragma once

#include "viste/album_qml.h"
#include "viste/artista_qml.h"
#include "viste/libreria_qml.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The albums of a grid, handed over whole: all of a library's (by title in
// lower case), its newest 60, or its albums with files of this machine.
class ModelloAlbum : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LibreriaQml libreria READ libreria WRITE impostaLibreria NOTIFY libreriaChanged)
    Q_PROPERTY(Scelta scelta READ scelta WRITE impostaScelta NOTIFY sceltaChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Scelta { Tutti, Novita, Dispositivo };
    Q_ENUM(Scelta)
    enum Ruolo { ruoloAlbum = Qt::UserRole + 1, ruoloTitolo };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &genitore = {}) const override;
    QVariant data(const QModelIndex &indice, int ruolo) const override;
    QHash<int, QByteArray> roleNames() const override;

    LibreriaQml libreria() const { return _libreria; }
    void impostaLibreria(const LibreriaQml &libreria);
    Scelta scelta() const { return _scelta; }
    void impostaScelta(Scelta scelta);
    int count() const { return int(_album.size()); }
    const QList<AlbumRef> &album() const { return _album; }

    Q_INVOKABLE AlbumQml album(int indice) const;

    // Static, with the library and the choice as arguments, so the selection can be had without a
    // model.
    static QList<AlbumRef> albumDi(const Libreria &libreria, Scelta scelta);

signals:
    void libreriaChanged();
    void sceltaChanged();
    void countChanged();

private:
    void ricostruisci();

    LibreriaQml _libreria;
    Scelta _scelta = Tutti;
    // count() and album() read this list directly, so a change of rows belongs between the model's
    // begin and end calls, or attached views keep stale rows.
    QList<AlbumRef> _album;
};

// Every artist of a library by name, in code-unit order.
class ModelloArtisti : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LibreriaQml libreria READ libreria WRITE impostaLibreria NOTIFY libreriaChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // Starting above Qt::UserRole (256) keeps these clear of Qt's own roles: 257 and 258.
    enum Ruolo { ruoloArtista = Qt::UserRole + 1, ruoloNome };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &genitore = {}) const override;
    QVariant data(const QModelIndex &indice, int ruolo) const override;
    QHash<int, QByteArray> roleNames() const override;

    LibreriaQml libreria() const { return _libreria; }
    void impostaLibreria(const LibreriaQml &libreria);
    int count() const { return int(_artisti.size()); }

    Q_INVOKABLE ArtistaQml artista(int indice) const;

signals:
    void libreriaChanged();
    void countChanged();

private:
    LibreriaQml _libreria;
    QList<Artista> _artisti;
};
