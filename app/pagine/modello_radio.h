#pragma once

#include "viste/brano_qml.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Radio;
class Stato;

// The radio page's contents, from the radio over the store's library, and
// what its cards start. Rebuilt whenever the store changes.
class ModelloRadio : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Stato *stato READ stato WRITE impostaStato NOTIFY fontiCambiate)
    Q_PROPERTY(Radio *radio READ radio WRITE impostaRadio NOTIFY fontiCambiate)
    Q_PROPERTY(BranoQml seme READ seme NOTIFY cambiato)
    Q_PROPERTY(QString testoSeme READ testoSeme NOTIFY cambiato)
    Q_PROPERTY(QVariantList mix READ mix NOTIFY cambiato)
    // "artista" and its label "etichetta".
    Q_PROPERTY(QVariantList artisti READ artisti NOTIFY cambiato)
    Q_PROPERTY(QVariantList ripartiDa READ ripartiDa NOTIFY cambiato)

public:
    using QObject::QObject;

    Stato *stato() const;
    void impostaStato(Stato *stato);
    Radio *radio() const;
    void impostaRadio(Radio *radio);

    BranoQml seme() const { return _seme; }
    QString testoSeme() const { return _testoSeme; }
    QVariantList mix() const { return _mix; }
    QVariantList artisti() const { return _artisti; }
    QVariantList ripartiDa() const { return _ripartiDa; }

    Q_INVOKABLE void avviaRadio(const BranoQml &seme);
    // Nothing happens for an artist without tracks.
    Q_INVOKABLE void avviaArtista(const QString &nome);

signals:
    void fontiCambiate();
    void cambiato();

private:
    void ricostruisci();

    QPointer<Stato> _stato;
    QPointer<Radio> _radio;
    BranoQml _seme;
    QString _testoSeme;
    QVariantList _mix;
    QVariantList _artisti;
    QVariantList _ripartiDa;
};
