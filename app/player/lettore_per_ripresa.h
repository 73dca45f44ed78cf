#pragma once

#include "player/coda.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>

// What the recovery reads of the player and asks of it.
class LettorePerRipresa
{
public:
    virtual ~LettorePerRipresa() = default;

    virtual const Coda &voci() const = 0;
    virtual int indice() const = 0;
    virtual QStringList vociMotore() const = 0; // the engine's items
    virtual std::int64_t adessoMs() const = 0;  // a steady clock
    virtual bool scaricato(const QString &id) const = 0;
    virtual QCoro::Task<bool> serverRaggiungibile() = 0;

    virtual QCoro::Task<> fermaMotore() = 0;     // stops the engine, keeping its list
    virtual QCoro::Task<> ricaricaUscita() = 0;  // reopens the audio output
    virtual void fermoSu(int indice) = 0;        // current at its start, not playing
    virtual void riparti(int indice) = 0;

    virtual std::optional<QString> ultimoErrore() const = 0;
    virtual void dimenticaErrore() = 0;
    virtual QString avviso() const = 0;
    virtual void impostaAvviso(const QString &testo) = 0;
};
