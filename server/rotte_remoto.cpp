// Device presence and remote commands of the signed-in account.
#include "contesto_richiesta.h"
#include "presa_richiesta.h"
#include "risposte.h"
#include "server_ondalia.h"

#include <algorithm>

using namespace risposte;
using namespace Qt::StringLiterals;

namespace {

constexpr size_t massimoCorpo = 2u << 20;
constexpr qsizetype massimoId = 100, massimoNome = 100, massimaAzione = 64;

const std::string &utente()
{
    return contesto().account->username;
}

// The body as a JSON object. A larger body is read to its end and dropped,
// so the client still hears the 413 instead of a broken connection.
std::optional<QJsonObject> corpo(httplib::Response &res, const httplib::ContentReader &lettore)
{
    std::string testo;
    bool troppo = false;
    const bool letto = lettore([&](const char *dati, size_t n) {
        troppo = troppo || testo.size() + n > massimoCorpo;
        if (!troppo)
            testo.append(dati, n);
        return true;
    });
    if (troppo || res.status == 413) {
        errore(res, 413, "Il corpo della richiesta supera 2 MB");
        return std::nullopt;
    }
    if (!letto) {
        errore(res, 400, "Corpo della richiesta incompleto");
        return std::nullopt;
    }
    return oggetto(testo, res);
}

bool carattereId(QChar c)
{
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
    const QString id = v.toString();
    if (!v.isString() || id.isEmpty() || id.size() > massimoId || !std::all_of(id.begin(), id.end(), carattereId)) {
        errore(res, 400, "deviceId non valido");
        return std::nullopt;
    }
    return Richiesta{std::move(*o), id.toStdString()};
}

QString tagliato(QString s, qsizetype n)
{
    if (s.size() > n)
        s.truncate(s.at(n - 1).isHighSurrogate() ? n - 1 : n); // never half a character
    return s;
}

QJsonObject rispostaBattito(const Presenza::Risposta &r)
{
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
    _http.Post("/api/remote/heartbeat", [this](const httplib::Request &req, httplib::Response &res, const Lettore &l) {
        const auto r = richiesta(res, l);
        if (!r)
            return;
        const QJsonValue nome = r->corpo.value(u"name"), piattaforma = r->corpo.value(u"platform");
        const QJsonValue stato = r->corpo.value(u"state"), aspetta = r->corpo.value(u"wait");
        if (!stato.isObject() && !stato.isNull() && !stato.isUndefined())
            return errore(res, 400, "state deve essere un oggetto o null");
        if (!aspetta.isBool() && !aspetta.isUndefined())
            return errore(res, 400, "wait deve essere un booleano");
        Presenza::Annuncio a;
        a.id = r->id;
        a.nome = nome.isString() ? tagliato(nome.toString(), massimoNome).toStdString() : "Dispositivo";
        a.piattaforma = piattaforma.toString().toStdString();
        if (stato.isObject())
            a.stato = stato.toObject();
        a.aspetta = aspetta.toBool();
        if (a.aspetta) // watched while held, so a device that dies is missed at once
            a.presa = presaDellaRichiesta(req);
        const Presenza::Risposta risposta = _presenza.battito(utente(), contesto().sessione, a);
        if (risposta.occupato)
            return errore(res, 503, "Troppi dispositivi in attesa per questo account: riprova più tardi");
        json(res, 200, rispostaBattito(risposta));
    });

    _http.Post("/api/remote/command", [this](const httplib::Request &, httplib::Response &res, const Lettore &l) {
        const auto r = richiesta(res, l);
        if (!r)
            return;
        const QJsonValue azione = r->corpo.value(u"action");
        if (!azione.isString() || azione.toString().isEmpty() || azione.toString().size() > massimaAzione)
            return errore(res, 400, "action non valida");
        const QJsonValue valore = r->corpo.value(u"value");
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
        _presenza.congeda(utente(), r->id);
        json(res, 200, QJsonObject{});
    });

    _http.Get("/api/remote/devices", [this](const httplib::Request &, httplib::Response &res) {
        json(res, 200, _presenza.elenco(utente()));
    });
}
