#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

class Api;

// What a library load fetches from the music server, as it came.
struct DatiServer
{
    QByteArray brani = "[]"; // a JSON array of track objects, not decoded
    QJsonObject statistiche;
    QStringList preferiti;
    QJsonArray playlist;
};

// The four requests of a library load, all at once. Favourites or playlists
// that fail count as none; a failure of the tracks or the statistics fails
// the whole (the first failure met is rethrown); when not every answer has
// arrived within `limite` the result is TempoScaduto.
QCoro::Task<DatiServer> raccogliLibreria(std::shared_ptr<const Api> api, std::chrono::milliseconds limite);
