#pragma once

#include "player/coda.h"
#include "sample/brano.h"

#include <QList>
#include <QString>

#include <cstdint>

class BersaglioLettore;

// What the mirror reads of the player and changes in it: the queue and the
// playing state the views show, and where the commands go.
class LettorePerSpecchio
{
public:
    virtual ~LettorePerSpecchio() = default;

    virtual const Coda &voci() const = 0;
    virtual int indice() const = 0;
    virtual BranoRef corrente() const = 0;
    virtual bool staSuonando() const = 0;
    virtual double secondi() const = 0;
    virtual double tempoFine() const = 0;
    virtual double volume() const = 0;
    virtual std::int64_t oraMs() const = 0; // ms since the Unix epoch

    // These change what is shown; `notifica` tells the views.
    virtual void mostraCoda(const QList<BranoRef> &coda, int indice) = 0;
    virtual void segnaIndice(int indice) = 0;
    virtual void segnaSuonando(bool suona) = 0;
    virtual void segnaVolume(double volume) = 0;
    virtual void mostraPosizione(double secondi) = 0;
    virtual void notifica() = 0;
    virtual void avvisa(const QString &testo) = 0; // said again when the same text shows

    // The commands go to `altrove`; this device's engine rests, paused.
    virtual void rispecchia(BersaglioLettore *altrove) = 0;
    // The commands go to this device's engine again, at the shown volume.
    virtual void tornaQui() = 0;
    // The queue shown stays; the engine will need it opened anew.
    virtual void nuovaGenerazione() = 0;
    // The local queue from before, paused at `secondi`.
    virtual void ripristina(const QList<BranoRef> &coda, int indice, double secondi) = 0;
};
