#pragma once

#include "sample/brano.h"
#include "testi/cache_testi.h"
#include "testi/testo.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QNetworkAccessManager;

// Lyrics of tracks from the lyrics service, remembered in memory for the
// whole process and on disk, one small file per track. "Nothing found" is
// remembered too: in memory for good, on disk for 30 days. A failure to
// reach the service is not remembered, so the next display asks again.
class Testi : public QObject
{
    Q_OBJECT

public:
    // `cartellaDati`: the app data folder; the files go to its "testi".
    // `adessoMs`: the wall clock, milliseconds since the epoch.
    Testi(QString cartellaDati, QString baseServizio, QNetworkAccessManager &http,
          std::function<qint64()> adessoMs = &QDateTime::currentMSecsSinceEpoch, QObject *parent = nullptr);

    QCoro::Task<std::optional<Testo>> di(BranoRef brano);

    QString cartella() const { return _cartella; }

private:
    // What the file of the track says, unless it is missing, damaged or expired.
    std::optional<cacheTesti::Voce> dalFile(const QString &id) const;
    std::optional<Testo> ricorda(const QString &id, const RispostaTesti &risposta);

    QString _cartella;
    QString _base;
    QNetworkAccessManager &_http;
    std::function<qint64()> _adessoMs;
    QHash<QString, std::optional<Testo>> _memoria;
};
