#pragma once

#include "player/guardia_salti.h"
#include "player/lettore_per_ripresa.h"
#include "sample/brano.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <chrono>

// The player's recovery: when tracks end without sound, stop on the first
// that failed, wait for the server and retry it once. It owns its state and
// timers and acts on the player it belongs to.
class Ripresa : public QObject
{
    Q_OBJECT

public:
    enum class Stato { nessuna, inCorso, inProva };
    struct Tempi
    {
        std::chrono::milliseconds intervalloSonda; // between two probes of the server
        std::chrono::milliseconds scadenzaRete;    // then it gives up
        std::chrono::milliseconds sogliaSospensione; // a round this long means we were asleep
        std::chrono::milliseconds limiteProva;     // a retry must sound within this
    };

    Ripresa(LettorePerRipresa &lettore, GuardiaSalti &guardia, Tempi tempi);

    Stato stato() const { return _stato; }
    bool attiva() const { return _stato != Stato::nessuna; }

    void dopoEsito(EsitoGuardia esito);     // after the guard judged a track change
    QCoro::Task<> avvia(QString motivo);
    void annulla();                         // a user command takes over
    void suPosizione();                     // the guard may now say a retry sounds

private:
    enum class EsitoAttesa { aspetta, pronta, scaduta, sospesa };

    int indicePrimoFallito() const;
    void riuscita();
    void provaScaduta();
    QCoro::Task<EsitoAttesa> aspettaRete(quint64 generazione, BranoRef brano);
    QCoro::Task<> ricaricaAudio(QString motivo);

    LettorePerRipresa &_l;
    GuardiaSalti &_guardia;
    const Tempi _tempi;
    Stato _stato = Stato::nessuna;
    quint64 _generazione = 0;
    quint64 _generazioneProva = 0; // the recovery the running retry belongs to
    QTimer _timerProva;
};
