#pragma once

#include "guscio/disposizione.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The insets the shell's floating parts cover, inherited by every item
// below the shell: a page reads `Spazi.sinistra`, `Spazi.alto`,
// `Spazi.destra`, `Spazi.basso` and `Spazi.largo`. The shell gives its own
// item `Spazi.fonte: <DisposizioneGuscio>`; an item without a source of its
// own follows the nearest ancestor that has one, also after being moved
// (a page pushed onto the navigator). Readers hear only real changes.
class Spazi : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Spazi is an attached property")
    QML_ATTACHED(Spazi)
    Q_PROPERTY(double sinistra READ sinistra NOTIFY cambiati)
    Q_PROPERTY(double alto READ alto NOTIFY cambiati)
    Q_PROPERTY(double destra READ destra NOTIFY cambiati)
    Q_PROPERTY(double basso READ basso NOTIFY cambiati)
    Q_PROPERTY(bool largo READ largo NOTIFY cambiati)
    Q_PROPERTY(DisposizioneGuscio *fonte READ fonte WRITE impostaFonte NOTIFY fonteCambiata)

public:
    explicit Spazi(QObject *proprietario);

    static Spazi *qmlAttachedProperties(QObject *oggetto) { return new Spazi(oggetto); }

    double sinistra() const { return _valori.sinistra; }
    double alto() const { return _valori.alto; }
    double destra() const { return _valori.destra; }
    double basso() const { return _valori.basso; }
    bool largo() const { return _valori.largo; }

    DisposizioneGuscio *fonte() const { return _fonte; }
    void impostaFonte(DisposizioneGuscio *fonte);

signals:
    void cambiati();
    void fonteCambiata();

private:
    void risolvi();
    void aggiorna();

    QObject *_proprietario;
    QPointer<DisposizioneGuscio> _fonte;  // set on this very item
    QPointer<DisposizioneGuscio> _seguita; // the one followed
    disposizione::Spazi _valori;
    QList<QMetaObject::Connection> _catena;
};
