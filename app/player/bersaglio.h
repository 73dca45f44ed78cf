#pragma once

#include "player/coda.h"
#include "sample/brano.h"

#include <QCoro/QCoroTask>

#include <optional>

// Where the player's commands end up: this device's engine, or another
// device whose output this one mirrors. Chosen once per mode; callers of
// the player never know which.
class BersaglioLettore
{
public:
    virtual ~BersaglioLettore() = default;

    virtual void riproduci(const QList<BranoRef> &brani, int da, bool casuale) = 0;
    virtual void salta(int indice) = 0;
    virtual void avanti() = 0;
    virtual void indietro() = 0;
    virtual void vaiA(double frazione) = 0;
    virtual void playPausa() = 0;
    virtual void pausa() = 0;
    virtual void riprendi() = 0;
    virtual void impostaVolume(double volume) = 0;
    virtual QCoro::Task<> inserisci(QList<BranoRef> brani, Coda::Dove dove) = 0;
    virtual QCoro::Task<> togli(int indice) = 0;
    virtual QCoro::Task<> sposta(int da, int a, std::optional<bool> mio) = 0;
    virtual QCoro::Task<> mescolaProssimi() = 0;
};
