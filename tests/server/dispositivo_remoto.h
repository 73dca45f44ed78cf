/*
 * Plays one device of the remote-control protocol, turning each action into an HTTP request made
 * with the account's token. Heartbeats carry the state and bring back commands, which the free
 * helpers extract; a held heartbeat runs on its own thread and is watched through a future. The
 * PrintTo overloads let GoogleTest show JSON values as text. A device keeps only its address,
 * token and id, none of which change after construction, so its const calls may overlap.
 */
#pragma once

// A device of the remote-control protocol, spoken with a plain HTTP client,
// for the server's own tests.
#include "cliente_http.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <chrono>
#include <future>
#include <ostream>
#include <string>

// Readable JSON in failed expectations.
inline void PrintTo(const QJsonValue &v, std::ostream *os)
{
    *os << QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
}
inline void PrintTo(const QJsonObject &o, std::ostream *os)
{
    // The explicit conversion selects the QJsonValue overload; passing the object itself would
    // call this function again without end.
    PrintTo(QJsonValue(o), os);
}
inline void PrintTo(const QJsonArray &a, std::ostream *os)
{
    PrintTo(QJsonValue(a), os);
}

namespace remoto {

using namespace Qt::StringLiterals;

// The current track is the head of the queue, or null when the queue is empty, to agree with the
// fixed index 0. The time is constant too, so equal arguments give equal objects.
inline QJsonObject stato(const QStringList &coda, bool suona = false, double posizione = 30)
{
    return {{u"title"_s, u"Titolo"_s}, {u"trackId"_s, coda.isEmpty() ? QJsonValue() : QJsonValue(coda.first())},
            {u"isPlaying"_s, suona},   {u"position"_s, posizione},
            {u"duration"_s, 200},      {u"queue"_s, QJsonArray::fromStringList(coda)},
            {u"index"_s, 0},           {u"queueOffset"_s, 0},
            {u"at"_s, qint64(1000)}};
}

// One device of one account speaking the protocol; every call opens its own
// connection, so held heartbeats can run on other threads.
class Dispositivo
{
public:
    Dispositivo(const QString &url, QString token, std::string id)
        : _url(url)
        , _token(std::move(token))
        , _id(std::move(id))
    {
    }

    const std::string &id() const { return _id; }

    Risposta battito(const QJsonValue &stato = QJsonValue::Null, bool aspetta = false) const
    {
        return invia("/api/remote/heartbeat", {{u"deviceId"_s, q()},
                                               {u"name"_s, u"Nome "_s + q()},
                                               {u"platform"_s, u"linux"_s},
                                               {u"state"_s, stato},
                                               {u"wait"_s, aspetta}});
    }
    // The lambda holds this pointer, so the device must outlive the request. Keep the returned
    // future: destroying one made by std::async blocks until the heartbeat has been answered.
    std::future<Risposta> inAttesa(const QJsonValue &stato = QJsonValue::Null) const
    {
        return std::async(std::launch::async, [this, stato] { return battito(stato, true); });
    }
    // The body names only the target device; this device's own id is not sent.
    Risposta comanda(const std::string &verso, const QString &azione, const QJsonValue &valore = {}) const
    {
        return invia("/api/remote/command", {{u"deviceId"_s, QString::fromStdString(verso)},
                                             {u"action"_s, azione}, {u"value"_s, valore}});
    }
    Risposta scegli(const std::string &uscita) const
    {
        return invia("/api/remote/output", {{u"deviceId"_s, QString::fromStdString(uscita)}});
    }
    Risposta congeda(const std::string &chi) const
    {
        return invia("/api/remote/bye", {{u"deviceId"_s, QString::fromStdString(chi)}});
    }
    QJsonArray elenco() const { return ClienteHttp(_url, _token).get("/api/remote/devices").lista(); }
    // Gives an empty object when the device is not listed, and asks the server afresh on each
    // call.
    QJsonObject nellElenco(const std::string &chi) const
    {
        for (const QJsonValue v : elenco())
            if (v.toObject().value(u"id") == QString::fromStdString(chi))
                return v.toObject();
        return {};
    }

private:
    QString q() const { return QString::fromStdString(_id); }
    Risposta invia(const std::string &percorso, const QJsonObject &corpo) const
    {
        ClienteHttp c(_url, _token);
        // The server may hold a heartbeat sent with wait, so the client must not give up on a
        // quiet connection too early.
        c.client().set_read_timeout(std::chrono::seconds(60));
        return c.postJson(percorso, corpo);
    }

    QString _url, _token;
    std::string _id;
};

// A missing or non-array field reads as no commands.
inline QJsonArray comandi(const Risposta &r)
{
    return r.oggetto().value(u"commands").toArray();
}

// Waiting does not consume the answer, so get() can still follow. False means the request was
// still pending after the given time.
inline bool pronta(std::future<Risposta> &f, std::chrono::milliseconds entro)
{
    return f.wait_for(entro) == std::future_status::ready;
}

} // namespace remoto
