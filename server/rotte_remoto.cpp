// Device presence and remote commands of the signed-in account.
#include "contesto_richiesta.h"
#include "server_http.h"
#include "risposte.h"
#include "server_ondalia.h"

#include <QJsonDocument>

#include <algorithm>

using namespace risposte;
using namespace Qt::StringLiterals;

namespace {

// 2 MiB, that is 2097152 bytes, for the whole JSON body.
constexpr size_t massimoCorpo = 2u << 20;
// These limits are compared with QString::size(), which counts UTF-16 units, not bytes.
constexpr qsizetype massimoId = 100, massimoNome = 100, massimaAzione = 64;

// The reference points into the request's context, which ServerHttp::servi resets after each
// request, so code that runs later must copy the name.
const std::string &utente()
{
    return contesto().account->username;
}

std::optional<QJsonObject> corpo(httplib::Response &res, const httplib::ContentReader &lettore)
{
    // Reading and parsing can each fail; both get `res` to answer on, so the caller just returns
    // when nothing comes back.
    const auto testo = corpoFinoA(res, lettore, massimoCorpo);
    if (!testo)
        return std::nullopt;
    return oggetto(*testo, res);
}

bool carattereId(QChar c)
{
    // Compared by hand because QChar's own letter test also accepts letters such as "é". With
    // ASCII only, the id has as many bytes as characters.
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'
           || u == u'.' || u == u'-';
}

struct Richiesta
{
    QJsonObject corpo;
    std::string id; // "deviceId"
};

// Every request names a device; on a bad body answers 4xx itself.
std::optional<Richiesta> richiesta(httplib::Response &res, const httplib::ContentReader &lettore)
{
    auto o = corpo(res, lettore);
    if (!o)
        return std::nullopt;
    const QJsonValue v = o->value(u"deviceId");
    // toString() gives an empty string for a value that is not a string, so the length and
    // character checks below are harmless in that case too.
    const QString id = v.toString();
    if (!v.isString() || id.isEmpty() || id.size() > massimoId || !std::all_of(id.begin(), id.end(), carattereId)) {
        errore(res, 400, "deviceId non valido");
        return std::nullopt;
    }
    return Richiesta{std::move(*o), id.toStdString()};
}

QString tagliato(QString s, qsizetype n)
{
    // With n = 100 and an emoji occupying units 99 and 100, counted from 0, the unit at 99 is a
    // high surrogate and the text is cut to 99 units.
    if (s.size() > n)
        s.truncate(s.at(n - 1).isHighSurrogate() ? n - 1 : n); // never half a character
    return s;
}

// A busy answer holds the error alone. Otherwise "outputDeviceId" is present even when null, while
// "outputOnline" and "outputState" are left out when they have no value. The status code is chosen
// by the callers.
QJsonObject rispostaBattito(const Presenza::Risposta &r)
{
    if (r.occupato)
        return {{u"error"_s, u"Troppi dispositivi in attesa per questo account: riprova più tardi"_s}};
    QJsonObject o{{u"commands"_s, r.comandi},
                  {u"outputDeviceId"_s, r.uscita ? QJsonValue(q(*r.uscita)) : QJsonValue(QJsonValue::Null)}};
    if (r.uscitaInLinea)
        o.insert(u"outputOnline"_s, *r.uscitaInLinea);
    if (r.statoUscita)
        o.insert(u"outputState"_s, *r.statoUscita);
    return o;
}

} // namespace

void ServerOndalia::rotteRemoto()
{
    using Lettore = httplib::ContentReader;
    _http.Post("/api/remote/heartbeat", [this](const httplib::Request &, httplib::Response &res, const Lettore &l) {
        const auto r = richiesta(res, l);
        if (!r)
            return;
        const QJsonValue nome = r->corpo.value(u"name"), piattaforma = r->corpo.value(u"platform");
        const QJsonValue stato = r->corpo.value(u"state"), aspetta = r->corpo.value(u"wait");
        // A missing state and a null one are treated alike: both pass, and `a.stato` is left as it
        // was constructed.
        if (!stato.isObject() && !stato.isNull() && !stato.isUndefined())
            return errore(res, 400, "state deve essere un oggetto o null");
        if (!aspetta.isBool() && !aspetta.isUndefined())
            return errore(res, 400, "wait deve essere un booleano");
        Presenza::Annuncio a;
        a.id = r->id;
        // The default replaces a name that is missing or not a string; an empty string is kept as
        // it is.
        a.nome = nome.isString() ? tagliato(nome.toString(), massimoNome).toStdString() : "Dispositivo";
        a.piattaforma = piattaforma.toString().toStdString();
        if (stato.isObject())
            a.stato = stato.toObject();
        a.aspetta = aspetta.toBool();
        if (a.aspetta) // watched while held, so a device that dies is missed at once
            a.presa = contesto().presa;
        // A held answer is written when it comes, by whoever finds it: no
        // worker waits for it.
        auto parcheggio = std::make_shared<Parcheggio>(_http);
        // The lambda shares ownership of the parking, which therefore lives as long as someone may
        // still deliver an answer. Delivering nothing closes the connection without a reply.
        const auto consegna = [parcheggio](std::optional<Presenza::Risposta> r) {
            if (!r)
                return parcheggio->consegna(std::nullopt);
            const QByteArray testo = QJsonDocument(rispostaBattito(*r)).toJson(QJsonDocument::Compact);
            parcheggio->consegna(std::pair(r->occupato ? 503 : 200, testo.toStdString()));
        };
        const auto risposta = _presenza.battito(utente(), contesto().sessione, a, consegna);
        // No immediate answer means the heartbeat is held. The parking goes into the context,
        // where ServerHttp::servi picks it up and gives it the connection; an answer delivered
        // before that waits inside it.
        if (!risposta) {
            contesto().parcheggio = std::move(parcheggio);
            return;
        }
        json(res, risposta->occupato ? 503 : 200, rispostaBattito(*risposta));
    });

    _http.Post("/api/remote/command", [this](const httplib::Request &, httplib::Response &res, const Lettore &l) {
        const auto r = richiesta(res, l);
        if (!r)
            return;
        const QJsonValue azione = r->corpo.value(u"action");
        if (!azione.isString() || azione.toString().isEmpty() || azione.toString().size() > massimaAzione)
            return errore(res, 400, "action non valida");
        const QJsonValue valore = r->corpo.value(u"value");
        // A missing value is sent on as null, so the device finds both keys in every command.
        const QJsonObject comando{{u"action"_s, azione},
                                  {u"value"_s, valore.isUndefined() ? QJsonValue(QJsonValue::Null) : valore}};
        if (!_presenza.comanda(utente(), r->id, comando))
            return errore(res, 404, "Dispositivo non trovato o scollegato");
        json(res, 200, QJsonObject{});
    });

    _http.Post("/api/remote/output", [this](const httplib::Request &, httplib::Response &res, const Lettore &l) {
        const auto r = richiesta(res, l);
        if (!r)
            return;
        if (!_presenza.scegliUscita(utente(), contesto().sessione, r->id))
            return errore(res, 404, "Dispositivo non trovato o scollegato");
        json(res, 200, QJsonObject{});
    });

    _http.Post("/api/remote/bye", [this](const httplib::Request &, httplib::Response &res, const Lettore &l) {
        const auto r = richiesta(res, l);
        if (!r)
            return;
        // Nothing is checked here, so a goodbye from a device that is already gone also gets 200.
        _presenza.congeda(utente(), r->id);
        json(res, 200, QJsonObject{});
    });

    _http.Get("/api/remote/devices", [this](const httplib::Request &, httplib::Response &res) {
        json(res, 200, _presenza.elenco(utente()));
    });
}
