#pragma once

#include "ascolto/modello_voci_coda.h"
#include "sample/brano.h"
#include "testi/testo_in_vista.h"

#include <QObject>

#include <functional>

class Lettore;
class Stato;
class Testi;

// What the mini player and the now-playing view show of the player, as
// texts and flags they bind to. It keeps no playback state: every value is
// read from the player (and the state store for the heart) when it changes.
class Ascolto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool haBrano READ haBrano NOTIFY cambiato)
    Q_PROPERTY(QString titolo READ titolo NOTIFY cambiato)
    Q_PROPERTY(QString titoloMini READ titoloMini NOTIFY cambiato) // says so when nothing plays
    Q_PROPERTY(QString artista READ artista NOTIFY cambiato)
    Q_PROPERTY(QString copertina READ copertina NOTIFY cambiato) // own, else the album's; "" when none
    Q_PROPERTY(QString formato READ formato NOTIFY cambiato)     // the badge
    Q_PROPERTY(QString secondaRiga READ secondaRiga NOTIFY cambiato)
    Q_PROPERTY(QString rigaSpecchio READ rigaSpecchio NOTIFY cambiato)
    Q_PROPERTY(bool preferito READ preferito NOTIFY cambiato)
    Q_PROPERTY(bool preferibile READ preferibile NOTIFY cambiato) // the heart works
    Q_PROPERTY(bool timerAttivo READ timerAttivo NOTIFY cambiato)
    Q_PROPERTY(QString trascorso READ trascorso NOTIFY secondiCambiati)
    Q_PROPERTY(QString rimanente READ rimanente NOTIFY secondiCambiati)
    Q_PROPERTY(ModelloVociCoda *coda READ coda CONSTANT)
    Q_PROPERTY(TestoInVista *testo READ testo CONSTANT)

public:
    Ascolto(Lettore &lettore, Stato &stato, Testi &testi, std::function<qint64()> adessoMs, QObject *parent = nullptr);
    ~Ascolto() override;

    bool haBrano() const { return bool(_brano); }
    QString titolo() const { return _brano ? _brano->titolo : QString(); }
    QString titoloMini() const;
    QString artista() const { return _brano ? _brano->artista : QString(); }
    QString copertina() const;
    QString formato() const;
    QString secondaRiga() const;
    QString rigaSpecchio() const;
    bool preferito() const;
    // Favourites are the server's: a file of this machine cannot be one.
    bool preferibile() const { return _brano && !_brano->locale(); }
    bool timerAttivo() const;
    QString trascorso() const;
    QString rimanente() const;
    ModelloVociCoda *coda() { return &_coda; }
    TestoInVista *testo() { return _testo; }

    Q_INVOKABLE void cambiaPreferito();
    // The lyrics view shows the current track's lyrics while it is open.
    Q_INVOKABLE void seguiTesto(bool attivo);

signals:
    void cambiato();
    void secondiCambiati();

private:
    void aggiorna();

    Lettore &_lettore;
    Stato &_stato;
    BranoRef _brano;
    ModelloVociCoda _coda;
    TestoInVista *_testo;
    int _seguiTesto = 0; // lyrics views showing: an old one may go after a new one came
};
