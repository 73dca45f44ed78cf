#pragma once

// The player on the real libmpv (real-time null output), streaming FLAC
// tones from ondalia-server with the session's bearer token.
#include "player/lettore.h"
#include "player/motore_mpv.h"

#include "server_di_prova.h"

namespace prova {

// Tracks, by number: 1 s, 0.7 s, 1.3 s, then four of 6 s.
QString musicaDelLettore();

// Waits shortened for tests: the idle check after 50 ms.
TempiLettore tempiBrevi();

struct Banco
{
    ServerDiProva server;
    std::shared_ptr<const Api> api;
    QList<BranoRef> brani; // in track order
    std::unique_ptr<Lettore> lettore;
    MotoreMpv *motore = nullptr;

    // `opzioniMotore` are added to the engine's own (null audio output).
    explicit Banco(TempiLettore tempi = tempiBrevi(), QList<std::pair<QString, QString>> opzioniMotore = {});

    QStringList indirizzi() const; // the queue's stream addresses
    bool allineato();              // the engine's playlist becomes the queue
};

} // namespace prova
