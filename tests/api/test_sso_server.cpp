// Sign-in against the identity side of ondalia-server.
#include "api/errori.h"
#include "api/sso.h"

#include "attese.h"
#include "server_di_prova.h"

#include <httplib.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::ServerDiProva;

namespace {

// Waits for a sign-in that has to fail and returns its error by value, so status and message can
// be checked in one expression. Only ErroreApi is caught: an unrelated exception type goes on to
// the calling test.
ErroreApi rifiuto(QCoro::Task<Sso::Accesso> accesso)
{
    try {
        aspetta(std::move(accesso));
    } catch (const ErroreApi &e) {
        return e;
    }
    // ADD_FAILURE records the failure without returning, which FAIL() could not do in a function
    // that returns a value. The blank error then lets the caller's own checks run.
    ADD_FAILURE() << "accesso riuscito";
    return ErroreApi(QString());
}

TEST(SsoServer, AccessoConPassword)
{
    ServerDiProva server;
    const Sso sso(server.url());

    // The name goes in with spaces around it and the account still comes back as "mia": padding is
    // tolerated in the name but not in the password.
    const Sso::Accesso ok = aspetta(sso.accedi(u"  mia "_s, ServerDiProva::password()));
    EXPECT_FALSE(ok.token.isEmpty());
    ASSERT_TRUE(ok.account);
    EXPECT_EQ(ok.account->username, u"mia");
    EXPECT_EQ(ok.account->email, u"mia@prova.local");

    // The password is sent as typed, spaces included.
    EXPECT_EQ(rifiuto(sso.accedi(u"mia"_s, ServerDiProva::password() + u' ')).statoHttp(), 401);
    // Each row ties credentials to the status and the exact text the user reads. The two 403 rows
    // use the right password, so only the state of the account can refuse them.
    const struct
    {
        QString utente, password;
        int stato;
        QString messaggio;
    } casi[] = {
        {u"mia"_s, u"sbagliata"_s, 401, u"Nome utente o password non corretti."_s},
        {u"bloccata"_s, ServerDiProva::password(), 403, u"Questo account è bloccato: chiedi all'amministratore di Orbila."_s},
        {u"sospesa"_s, ServerDiProva::password(), 403, u"Questo account è sospeso: chiedi all'amministratore di Orbila."_s},
        {u""_s, u"x"_s, 400, u"Scrivi nome utente (o email) e password."_s},
    };
    for (const auto &c : casi) {
        const ErroreApi e = rifiuto(sso.accedi(c.utente, c.password));
        EXPECT_EQ(e.statoHttp(), c.stato) << c.utente.toStdString();
        EXPECT_EQ(e.messaggio(), c.messaggio);
    }
    // These failures add up with the earlier ones for "mia": one for the password with a trailing
    // space, one from the table, three here, five in all. Another wrong password sent above
    // changes that count.
    for (int i = 0; i < 3; ++i)
        rifiuto(sso.accedi(u"mia"_s, u"no"_s));
    // The right password is used on purpose: a refusal now can only come from the limit on
    // attempts.
    EXPECT_EQ(rifiuto(sso.accedi(u"mia"_s, ServerDiProva::password())).messaggio(),
              u"Troppi tentativi sbagliati: aspetta qualche minuto e riprova.");
}

TEST(SsoServer, RisposteStraneENessunServer)
{
    ServerDiProva server;
    const Sso sso(server.url());
    // Replaces the answer of the login path for one request ("volte" 1). Pair each call with
    // exactly one sign-in, or the fault is left over for the next step.
    const auto risponde = [&](int stato, const QString &corpo) {
        server.guasto({{u"prefisso"_s, u"/api/auth/login"_s}, {u"stato"_s, stato}, {u"corpo"_s, corpo}, {u"volte"_s, 1}});
    };

    // The error text in the body is not passed on for a 500: the user gets a general message with
    // the status.
    risponde(500, uR"({"error":"db giù"})"_s);
    ErroreApi e = rifiuto(sso.accedi(u"mia"_s, u"x"_s));
    EXPECT_EQ(e.messaggio(), u"Il server di Orbila ha un problema (500): riprova fra poco.");
    EXPECT_EQ(e.statoHttp(), 500);

    // The error keeps the 200 it came with, so a status of 200 in statoHttp() does not mean that
    // the sign-in worked.
    risponde(200, uR"({"token":""})"_s);
    e = rifiuto(sso.accedi(u"mia"_s, u"x"_s));
    EXPECT_EQ(e.messaggio(), u"Risposta del server non valida: riprova.");
    EXPECT_EQ(e.statoHttp(), 200);

    // A token is enough to succeed; the account is optional and callers must test it before use.
    risponde(200, uR"({"token":"abc"})"_s);
    const Sso::Accesso senzaAccount = aspetta(sso.accedi(u"mia"_s, u"x"_s));
    EXPECT_EQ(senzaAccount.token, u"abc");
    EXPECT_FALSE(senzaAccount.account);

    risponde(418, u"\xff non json"_s);
    EXPECT_EQ(rifiuto(sso.accedi(u"mia"_s, u"x"_s)).messaggio(), u"Accesso non riuscito (418).");

    // With the server gone, accedi reports an ErroreApi with a readable message and no status,
    // while avvia throws ConnessioneFallita. Callers of avvia have to handle that type too.
    server.ferma();
    e = rifiuto(sso.accedi(u"mia"_s, ServerDiProva::password()));
    EXPECT_EQ(e.messaggio(), u"Il server non risponde: controlla la connessione e riprova.");
    EXPECT_FALSE(e.statoHttp());
    EXPECT_THROW(aspetta(sso.avvia()), ConnessioneFallita);
}

TEST(SsoServer, AccessoDalBrowser)
{
    ServerDiProva server;
    const Sso sso(server.url());

    const Sso::Avvio avvio = aspetta(sso.avvia());
    EXPECT_EQ(avvio.codice.size(), 9);
    EXPECT_TRUE(avvio.url.startsWith(server.url() + u"/attiva"_s));
    EXPECT_EQ(aspetta(sso.interroga(avvio.codice)).stato, u"pending");
    EXPECT_FALSE(aspetta(sso.interroga(avvio.codice)).token);

    // The user approves in the browser.
    httplib::Client browser(QUrl(server.url()).host().toStdString(), QUrl(server.url()).port());
    // A plain HTTP client plays the browser. The code is all that links this form to avvia, and
    // the Sso side learns of the approval only by polling.
    auto r = browser.Post("/attiva", httplib::Params{{"code", avvio.codice.toStdString()},
                                                      {"identifier", "mia"},
                                                      {"password", ServerDiProva::password().toStdString()}});
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200);

    const Sso::Interrogazione approvato = aspetta(sso.interroga(avvio.codice));
    EXPECT_EQ(approvato.stato, u"approved");
    ASSERT_TRUE(approvato.token);
    EXPECT_EQ(aspetta(sso.account(*approvato.token)).username, u"mia");
    EXPECT_EQ(aspetta(sso.nomeUtente(*approvato.token)), u"mia");

    server.guasto({{u"prefisso"_s, u"/api/app-auth/poll"_s}, {u"stato"_s, 502}, {u"volte"_s, 1}});
    try {
        aspetta(sso.interroga(avvio.codice));
        // FAIL() returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL();
    } catch (const ErroreApi &e) {
        EXPECT_EQ(e.messaggio(), u"Verifica dell'accesso non riuscita (502)");
    }
    server.guasto({{u"prefisso"_s, u"/api/app-auth/start"_s}, {u"stato"_s, 500}, {u"volte"_s, 1}});
    try {
        aspetta(sso.avvia());
        FAIL();
    } catch (const ErroreApi &e) {
        EXPECT_EQ(e.messaggio(), u"Avvio dell'accesso non riuscito (500)");
    }
}

TEST(SsoServer, CodiceScaduto)
{
    ServerDiProva::Opzioni opzioni;
    opzioni.durataCodice = 0.2;
    ServerDiProva server(opzioni);
    const Sso sso(server.url());
    const Sso::Avvio avvio = aspetta(sso.avvia());
    // The condition is never true, so this is just a 300 ms pause, longer than the 0.2 s the code
    // lasts.
    prova::aspettaFinche([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(aspetta(sso.interroga(avvio.codice)).stato, u"expired");
}

TEST(SsoServer, AccountVerificaEUscita)
{
    ServerDiProva server;
    const Sso sso(server.url());
    const QString token = server.token();

    const AccountOrbila a = aspetta(sso.account(token));
    EXPECT_EQ(a.displayName, u"Utente mia");

    server.guasto({{u"prefisso"_s, u"/api/auth/me"_s}, {u"stato"_s, 500}, {u"volte"_s, 1}});
    try {
        aspetta(sso.account(token));
        FAIL();
    } catch (const ErroreApi &e) {
        EXPECT_EQ(e.messaggio(), u"Account non disponibile (500)");
    }
    // Valid JSON of the wrong shape, an array where an object is expected, is refused even with
    // status 200.
    server.guasto({{u"prefisso"_s, u"/api/auth/me"_s}, {u"stato"_s, 200}, {u"corpo"_s, u"[]"_s}, {u"volte"_s, 1}});
    try {
        aspetta(sso.account(token));
        FAIL();
    } catch (const ErroreApi &e) {
        EXPECT_EQ(e.messaggio(), u"Risposta del server non valida");
        EXPECT_EQ(e.statoHttp(), 200);
    }

    // Once signed out, the same token gets a 401 from both calls, each with its own wording.
    aspetta(sso.esci(token));
    try {
        aspetta(sso.account(token));
        FAIL();
    } catch (const ErroreApi &e) {
        EXPECT_EQ(e.messaggio(), u"Accesso scaduto: entra di nuovo");
        EXPECT_EQ(e.statoHttp(), 401);
    }
    try {
        aspetta(sso.nomeUtente(token));
        FAIL();
    } catch (const ErroreApi &e) {
        EXPECT_EQ(e.messaggio(), u"Token non valido");
        EXPECT_EQ(e.statoHttp(), 401);
    }

    // Signing out never fails, even with nobody to tell.
    server.ferma();
    EXPECT_NO_THROW(aspetta(sso.esci(token)));
}

} // namespace
