#pragma once

#include <QJsonValue>
#include <QString>

// The device whose output this player mirrors: where its commands go.
class UscitaRemota
{
public:
    virtual ~UscitaRemota() = default;
    virtual QString nomeUscita() const = 0;
    // Which device that is: its reports are compared only with its own.
    virtual QString dispositivoUscita() const { return {}; }
    // Sent without waiting; a failure is told to the user by the sender.
    virtual void comanda(const QString &azione, const QJsonValue &valore = QJsonValue(QJsonValue::Null)) = 0;
};
