#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

class Archivio;
class Lettore;
class Stato;

// The group "Ascolto senza rete": the window of next tracks kept
// downloaded, what is downloaded, and removing all of it.
class ScelteSenzaRete : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool finestra READ finestra NOTIFY cambiate)
    Q_PROPERTY(QString scaricati READ scaricati NOTIFY cambiate) // "12 · 48 MB"
    Q_PROPERTY(bool ciSonoDownload READ ciSonoDownload NOTIFY cambiate)
    Q_PROPERTY(QString nota READ nota CONSTANT)

public:
    ScelteSenzaRete(Stato &stato, Archivio &archivio, Lettore &lettore, QObject *parent = nullptr);

    bool finestra() const;
    QString scaricati() const;
    bool ciSonoDownload() const;
    static QString nota();
    // "titolo", "testo", "etichetta" of the question before removing them all.
    Q_INVOKABLE static QVariantMap confermaSvuota();

    // On while a track is current: the tracks after it start downloading now.
    Q_INVOKABLE void impostaFinestra(bool attiva);
    Q_INVOKABLE void togliTutti();

signals:
    void cambiate();

private:
    Stato &_stato;
    Archivio &_archivio;
    Lettore &_lettore;
};
