#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Title and track list are changed in place by the state store only.
struct Playlist
{
    QString id;
    QString titolo;
    QString descrizione;
    QStringList brani; // track ids in playlist order

    // Missing or non-text "id", a non-list "tracks" or any other wrong-typed
    // key throws ErroreDecodifica.
    static Playlist daJson(const QJsonObject &o);
};
