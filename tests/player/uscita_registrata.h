#pragma once

// The device a mirroring player sends its commands to, writing them down:
// "azione" or "azione [valore]" with the value as compact JSON.
#include "player/uscita_remota.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace prova {

struct UscitaRegistrata : UscitaRemota
{
    QStringList comandi;
    QString dispositivo = QStringLiteral("dev_salotto");
    QString nomeUscita() const override { return QStringLiteral("Salotto"); }
    QString dispositivoUscita() const override { return dispositivo; }
    void comanda(const QString &azione, const QJsonValue &valore) override
    {
        comandi << (valore.isNull() ? azione
                                    : azione + u' ' + QString::fromUtf8(QJsonDocument(QJsonArray{valore}).toJson(QJsonDocument::Compact)));
    }
};

} // namespace prova
