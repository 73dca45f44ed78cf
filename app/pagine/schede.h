#pragma once

#include "viste/album_qml.h"
#include "viste/brano_qml.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class Lettore;
class Radio;

// What the cards compute and do, for the views: the mosaic's pictures,
// playing an album from a card, starting a mix.
class Schede : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `brani`: an ElencoBrani or a list of `brano` values.
    Q_INVOKABLE static QStringList figureMosaico(const QVariant &brani);

    Q_INVOKABLE static void riproduciAlbum(Lettore *lettore, const AlbumQml &album, bool casuale);
    Q_INVOKABLE static void avviaMix(Radio *radio, const QString &chiave);
};
