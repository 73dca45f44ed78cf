#pragma once

#include "stato/stato.h"
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The sidebar's playlist entries, in the store's order, rebuilt whenever
// the store changes: id, title and the picture of the first track (its own
// cover, else its album's; "" for an empty playlist or none at all).
class PlaylistLaterali : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Stato *stato READ stato WRITE impostaStato NOTIFY cambiate)
    Q_PROPERTY(QVariantList voci READ voci NOTIFY cambiate)

public:
    using QObject::QObject;

    Stato *stato() const { return _stato; }
    void impostaStato(Stato *stato);
    QVariantList voci() const { return _voci; }

    // Creates a playlist through the store; `creata` tells its id once the
    // server made it (a refusal is the store's notice).
    Q_INVOKABLE void crea(const QString &nome);

    // A cover as an image address: local files by path, the rest as they are.
    static QString indirizzoImmagine(const QString &copertina);

signals:
    void cambiate();
    void creata(const QString &id);

private:
    void ricostruisci();

    QPointer<Stato> _stato;
    QVariantList _voci;
};
