#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <optional>

struct AccountOrbila
{
    QString username; // never empty
    std::optional<QString> email;
    std::optional<QString> displayName;
    std::optional<QString> avatarUrl; // absolute, or a path on the identity server

    // Accepts the account itself or an {"account": {...}} envelope; none when
    // neither a name nor an e-mail can be found.
    static std::optional<AccountOrbila> daJson(const QJsonValue &v);
    QJsonObject aJson() const;
    // The same as compact JSON text with the keys in the order above, the
    // form the session store keeps.
    QByteArray aTestoJson() const;

    // The picture's address; a path is resolved against the identity
    // server's base URL.
    std::optional<QUrl> immagine(const QString &baseIdentita) const;
};
