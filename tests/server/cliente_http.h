/*
 * Sends blocking HTTP requests and reduces each outcome to a status, a body and headers that a
 * test can compare directly. Every verb takes its headers from intestazioni(), which adds the
 * bearer token, and passes its result through da(), which turns a failed exchange into status 0
 * instead of an error to handle. The token is read at each request, so changing it affects the
 * next call on the same client.
 */
#pragma once

// A plain HTTP client for the server's own tests, so that they check the
// wire format independently of the player's client.
#include <httplib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <string>

struct Risposta
{
    int stato = 0; // 0: no answer
    std::string corpo;
    httplib::Headers intestazioni;

    // A body that is not JSON, or is a list, gives an empty object, so a lookup in it yields an
    // undefined value and the test fails on its comparison. lista() does the same the other way
    // round.
    QJsonObject oggetto() const { return QJsonDocument::fromJson(QByteArray::fromStdString(corpo)).object(); }
    QJsonArray lista() const { return QJsonDocument::fromJson(QByteArray::fromStdString(corpo)).array(); }
    std::string intestazione(const char *nome) const
    {
        // Header names match whatever their case. A missing header and an empty one both come back
        // as an empty string.
        auto it = intestazioni.find(nome);
        return it == intestazioni.end() ? std::string() : it->second;
    }
};

class ClienteHttp
{
public:
    // The URL must state its port, since QUrl::port() gives -1 without one.
    explicit ClienteHttp(const QString &url, QString token = {})
        : _c(QUrl(url).host().toStdString(), QUrl(url).port())
        , _token(std::move(token))
    {
        // Bounds how long a silent server can hold a test. A test that needs a shorter limit sets
        // it through client().
        _c.set_read_timeout(std::chrono::seconds(20));
    }

    void token(const QString &t) { _token = t; }
    httplib::Client &client() { return _c; }

    Risposta get(const std::string &percorso, httplib::Headers extra = {})
    {
        return da(_c.Get(percorso, intestazioni(std::move(extra))));
    }
    Risposta post(const std::string &percorso, const std::string &corpo,
                  const char *tipo = "application/json", httplib::Headers extra = {})
    {
        return da(_c.Post(percorso, intestazioni(std::move(extra)), corpo, tipo));
    }
    Risposta postJson(const std::string &percorso, const QJsonObject &o)
    {
        return post(percorso, QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString());
    }
    Risposta put(const std::string &percorso, const std::string &corpo = {})
    {
        return da(_c.Put(percorso, intestazioni({}), corpo, "application/json"));
    }
    Risposta del(const std::string &percorso) { return da(_c.Delete(percorso, intestazioni({}))); }

private:
    httplib::Headers intestazioni(httplib::Headers extra) const
    {
        // An empty token sends no Authorization header at all, which is how the tests make an
        // anonymous request.
        if (!_token.isEmpty())
            extra.emplace("Authorization", "Bearer " + _token.toStdString());
        return extra;
    }
    static Risposta da(const httplib::Result &r)
    {
        // False when no response came, be it a refused connection, a timeout or a connection
        // closed early. The empty Risposta keeps status 0.
        if (!r)
            return {};
        return {r->status, r->body, r->headers};
    }

    httplib::Client _c;
    QString _token;
};
