/*
 * Reads an account from JSON under several alternative key names and writes it back under one
 * fixed set. aTestoJson alone decides which keys are written and in what order, and aJson parses
 * its output, so both forms hold the same fields. immagine turns the stored picture text into a
 * full URL when it is asked for.
 */
#include "sample/account_orbila.h"

#include "json/oggetto_ordinato.h"

#include <QJsonDocument>

#include <initializer_list>

namespace {

// The first candidate key holding a non-blank text, trimmed.
std::optional<QString> cerca(const QJsonObject &o, std::initializer_list<QStringView> chiavi)
{
    // The order of the keys is their priority; a blank or non-text value does not stop the search.
    for (QStringView k : chiavi) {
        const QJsonValue v = o.value(k);
        if (!v.isString())
            continue;
        const QString t = v.toString().trimmed();
        if (!t.isEmpty())
            return t;
    }
    return std::nullopt;
}

} // namespace

std::optional<AccountOrbila> AccountOrbila::daJson(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    QJsonObject o = v.toObject();
    if (o.value(u"account").isObject())
        o = o.value(u"account").toObject();

    const auto nome = cerca(o, {u"username", u"name", u"nome"});
    const auto email = cerca(o, {u"email"});
    if (!nome && !email)
        return std::nullopt;
    AccountOrbila a;
    // cerca never returns blank text, so with the e-mail as fallback username cannot be empty.
    a.username = nome ? *nome : *email;
    a.email = email;
    a.displayName = cerca(o, {u"displayName", u"display_name", u"fullName"});
    a.avatarUrl = cerca(o, {u"avatarUrl", u"avatar_url", u"avatar"});
    return a;
}

QJsonObject AccountOrbila::aJson() const
{
    return QJsonDocument::fromJson(aTestoJson()).object();
}

QByteArray AccountOrbila::aTestoJson() const
{
    OggettoOrdinato o;
    o.aggiungi(u"username", username);
    if (email)
        o.aggiungi(u"email", *email);
    if (displayName)
        o.aggiungi(u"displayName", *displayName);
    if (avatarUrl)
        o.aggiungi(u"avatarUrl", *avatarUrl);
    return o.testo();
}

std::optional<QUrl> AccountOrbila::immagine(const QString &baseIdentita) const
{
    if (!avatarUrl)
        return std::nullopt;
    QString testo;
    // The path is appended to the base as plain text, so the base keeps its own path: one ending
    // in /v1 with "/a.png" ends in /v1/a.png.
    if (avatarUrl->startsWith(u"https://") || avatarUrl->startsWith(u"http://"))
        testo = *avatarUrl;
    else if (avatarUrl->startsWith(u'/'))
        testo = baseIdentita + *avatarUrl;
    else
        return std::nullopt;
    const QUrl url(testo, QUrl::StrictMode);
    // With an empty base, "/a.png" would still parse as a valid relative URL; the host test turns
    // it away.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}
