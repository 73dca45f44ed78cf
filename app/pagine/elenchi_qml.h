#pragma once

#include "viste/album_qml.h"
#include "viste/artista_qml.h"
#include "viste/brano_qml.h"
#include "viste/elenco_brani.h"
#include "viste/libreria_qml.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Lettore;
class QJSEngine;
class QQmlEngine;

// What the list, album and artist pages ask of the program: play a page's
// list, and find the album or artist a track menu wants opened.
class Elenchi : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Elenchi(Lettore &lettore, QObject *parent = nullptr)
        : QObject(parent)
        , _lettore(lettore)
    {
    }
    static Elenchi *create(QQmlEngine *, QJSEngine *);

    // The whole list from track `da`; an empty list does nothing.
    Q_INVOKABLE void riproduci(ElencoBrani *elenco, int da = 0, bool casuale = false);
    Q_INVOKABLE static AlbumQml albumDi(const BranoQml &brano);
    // A row's track as a value of its own. Read from a model row, a value
    // keeps referring to that row's data, which goes with a removed row while
    // its delegate may wait in the reuse pool and still read it.
    Q_INVOKABLE static BranoQml copia(const BranoQml &brano) { return brano; }
    // The library artist with this key; invalid when there is none.
    Q_INVOKABLE static ArtistaQml artistaDi(const LibreriaQml &libreria, const QString &chiave);

    // What the self-test run opens for a page of each kind: the album with
    // the most tracks, the first artist, the first genre family's key.
    Q_INVOKABLE static AlbumQml albumMaggiore(const LibreriaQml &libreria);
    Q_INVOKABLE static ArtistaQml primoArtista(const LibreriaQml &libreria);
    Q_INVOKABLE static QString primaFamiglia(const LibreriaQml &libreria);

private:
    Lettore &_lettore;
};
