/*
 * Talks to the identity server. A token comes either from accedi with a password, or from avvia
 * followed by interroga with the code that avvia returned. That token then goes as a Bearer header
 * to nomeUtente, account and esci. Each method judges the status itself before decoding the body,
 * except esci, which ignores the outcome.
 */
#include "api/sso.h"

#include "api/errori.h"
#include "api/json_risposta.h"
#include "asincrono/prossimo_segnale.h"
#include "sample/errore_decodifica.h"

#include <QJsonDocument>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Missing, null and non-text values are all refused. As toObject turns a non-object answer into an
// empty object, this check also rejects such answers for avvia and interroga.
QString testoRichiesto(const QJsonObject &o, QStringView chiave)
{
    const QJsonValue v = o.value(chiave);
    if (!v.isString())
        throw ErroreDecodifica::tipoErrato(chiave, u"un testo");
    return v.toString();
}

QByteArray json(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

QString messaggioAccesso(int stato, const QJsonValue &dettaglio)
{
    // A detail that is not text becomes empty, so the message then depends on the status alone.
    const QString testo = dettaglio.isString() ? dettaglio.toString().trimmed() : QString();
    const QString minuscolo = testo.toLower();
    if (stato == 400)
        return u"Scrivi nome utente (o email) e password."_s;
    if (stato == 401)
        return u"Nome utente o password non corretti."_s;
    // The stem covers "bloccato" and "bloccata" alike. The two specific 403 cases must precede the
    // general one, which would otherwise catch them.
    if (stato == 403 && minuscolo.contains(u"bloccat"))
        return u"Questo account è bloccato: chiedi all'amministratore di Orbila."_s;
    if (stato == 403 && minuscolo.contains(u"sospes"))
        return u"Questo account è sospeso: chiedi all'amministratore di Orbila."_s;
    if (stato == 403)
        return u"Questo account non può entrare: chiedi all'amministratore di Orbila."_s;
    if (stato == 429)
        return u"Troppi tentativi sbagliati: aspetta qualche minuto e riprova."_s;
    if (stato >= 500)
        return u"Il server di Orbila ha un problema (%1): riprova fra poco."_s.arg(stato);
    if (!testo.isEmpty()) {
        // Trailing dots and spaces are stripped so that exactly one full stop ends the message:
        // "Utente assente.." becomes "Accesso non riuscito: Utente assente."
        static const QRegularExpression coda(u"[.\\s]+$"_s);
        return u"Accesso non riuscito: "_s + QString(testo).remove(coda) + u'.';
    }
    return u"Accesso non riuscito (%1)."_s.arg(stato);
}

std::optional<QString> controllaCredenziali(const QString &utente, const QString &password)
{
    // The user name is judged trimmed, as accedi sends it; the password is not, so one made of
    // spaces counts as filled in.
    const bool senzaUtente = utente.trimmed().isEmpty();
    if (senzaUtente && password.isEmpty())
        return u"Scrivi nome utente (o email) e password."_s;
    if (senzaUtente)
        return u"Scrivi il nome utente o l'email."_s;
    if (password.isEmpty())
        return u"Scrivi la password."_s;
    return std::nullopt;
}

Sso::Sso(QString baseUrl, QNetworkAccessManager &http, TempiSso tempi)
    : _base(std::move(baseUrl))
    , _http(http)
    , _tempi(tempi)
{
}

RichiestaHttp Sso::richiesta(QByteArray metodo, const char *percorso) const
{
    RichiestaHttp r;
    r.metodo = std::move(metodo);
    r.url = QUrl(_base + QString::fromLatin1(percorso));
    // The default limit; esci replaces it with its shorter one.
    r.limite = _tempi.richiesta;
    return r;
}

QCoro::Task<Sso::Accesso> Sso::accedi(QString utente, QString password, QNetworkAccessManager *client) const
{
    RichiestaHttp r = richiesta("POST", "/api/auth/login");
    r.intestazioni = {{"Content-Type", "application/json"}};
    // The password goes as typed: spaces may be part of it.
    r.corpo = json({{u"identifier"_s, utente.trimmed()}, {u"password"_s, password}});
    RispostaHttp risposta;
    try {
        // A caller may supply its own network manager for this request; it must stay alive until
        // the answer arrives.
        risposta = co_await inviaHttp(client ? *client : _http, std::move(r));
    } catch (const ServerIrraggiungibile &) {
        // Carries no HTTP status, which sets an unreachable server apart from a refusal.
        throw ErroreApi(u"Il server non risponde: controlla la connessione e riprova."_s);
    }
    // Read tolerantly, so a refusal whose body is not JSON still gets a message from its status.
    const QJsonObject o = mappa(risposta.corpo);
    if (risposta.stato != 200)
        throw ErroreApi(messaggioAccesso(risposta.stato, o.value(u"error")), risposta.stato);
    const QJsonValue token = o.value(u"token");
    // The token is indispensable, while the account record may be missing: sign-in then succeeds
    // with an empty `account`.
    if (!token.isString() || token.toString().isEmpty())
        throw ErroreApi(u"Risposta del server non valida: riprova."_s, 200);
    co_return Accesso{AccountOrbila::daJson(o), token.toString()};
}

QCoro::Task<Sso::Avvio> Sso::avvia() const
{
    const RispostaHttp risposta = co_await inviaHttp(_http, richiesta("POST", "/api/app-auth/start"));
    if (risposta.stato != 200)
        throw ErroreApi(u"Avvio dell'accesso non riuscito (%1)"_s.arg(risposta.stato), risposta.stato);
    const QJsonObject o = jsonRigoroso(risposta.corpo).toObject();
    co_return Avvio{testoRichiesto(o, u"code"), testoRichiesto(o, u"verifyUrl")};
}

QCoro::Task<Sso::Interrogazione> Sso::interroga(QString codice) const
{
    RichiestaHttp r = richiesta("POST", "/api/app-auth/poll");
    r.intestazioni = {{"Content-Type", "application/json"}};
    r.corpo = json({{u"code"_s, codice}});
    const RispostaHttp risposta = co_await inviaHttp(_http, std::move(r));
    if (risposta.stato != 200)
        throw ErroreApi(u"Verifica dell'accesso non riuscita (%1)"_s.arg(risposta.stato), risposta.stato);
    const QJsonObject o = jsonRigoroso(risposta.corpo).toObject();
    Interrogazione esito{testoRichiesto(o, u"status"), std::nullopt};
    const QJsonValue token = o.value(u"token");
    // Absent or null leaves the token unset, a normal answer while approval is pending; any other
    // type is a decoding error.
    if (token.isString())
        esito.token = token.toString();
    else if (!token.isUndefined() && !token.isNull())
        throw ErroreDecodifica::tipoErrato(u"token", u"un testo");
    co_return esito;
}

QCoro::Task<QString> Sso::nomeUtente(QString token) const
{
    RichiestaHttp r = richiesta("GET", "/api/auth/verify");
    r.intestazioni = {{"Authorization", "Bearer " + token.toUtf8()}};
    const RispostaHttp risposta = co_await inviaHttp(_http, std::move(r));
    if (risposta.stato != 200)
        throw ErroreApi(u"Token non valido"_s, risposta.stato);
    // Each missing level yields an empty object or value, so an incomplete answer gives an empty
    // name instead of an exception. nomeAccountDaMostrare treats that as unknown and turns to the
    // stored record.
    const QJsonValue nome = mappa(risposta.corpo).value(u"account").toObject().value(u"username");
    co_return nome.isString() ? nome.toString() : QString();
}

QCoro::Task<AccountOrbila> Sso::account(QString token) const
{
    RichiestaHttp r = richiesta("GET", "/api/auth/me");
    r.intestazioni = {{"Authorization", "Bearer " + token.toUtf8()}};
    const RispostaHttp risposta = co_await inviaHttp(_http, std::move(r));
    if (risposta.stato == 401)
        throw ErroreApi(u"Accesso scaduto: entra di nuovo"_s, 401);
    if (risposta.stato != 200)
        throw ErroreApi(u"Account non disponibile (%1)"_s.arg(risposta.stato), risposta.stato);
    const auto account = AccountOrbila::daJson(mappa(risposta.corpo));
    // Unlike accedi, an unusable record is an error here. Its status is 200, not 401, so
    // nomeAccountDaMostrare goes on to try nomeUtente.
    if (!account)
        throw ErroreApi(u"Risposta del server non valida"_s, 200);
    co_return *account;
}

QCoro::Task<> Sso::esci(QString token) const
{
    RichiestaHttp r = richiesta("POST", "/api/auth/logout");
    r.intestazioni = {{"Authorization", "Bearer " + token.toUtf8()}};
    r.limite = _tempi.uscita;
    try {
        co_await inviaHttp(_http, std::move(r));
    } catch (const asincrono::AttesaAnnullata &) {
        // A cancelled wait must still reach the caller, so it is rethrown before the handler that
        // swallows everything else.
        throw;
    } catch (...) {
        // Signing out locally never waits on the identity server.
    }
}
