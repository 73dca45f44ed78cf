#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// Another device signed in to the same account.
struct Dispositivo
{
    QString id;
    QString nome = QStringLiteral("Dispositivo");
    QString piattaforma;
    bool connesso = false;
    bool uscita = false; // this device plays the account's audio
    std::optional<QVariantMap> statoRemoto;

    // Never fails on missing keys; "name" or "platform" of another type than
    // text throws ErroreDecodifica.
    static Dispositivo daJson(const QJsonObject &o);
    // The list's objects as devices, other elements skipped; a record that
    // does not decode is skipped too (debug line in "ondalia.dispositivi").
    static QList<Dispositivo> elencoDaJson(const QJsonArray &elenco);
};
