// The identity side of ondalia-server: sign-in, refusals, codes, tokens.
#include "cliente_http.h"
#include "server_di_prova.h"

#include "attese.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::ServerDiProva;

namespace {

// Returns the answer as it is and leaves the client's token alone, so signing in here does not
// authenticate later calls on c.
Risposta accedi(ClienteHttp &c, const QString &utente, const QString &password)
{
    return c.postJson("/api/auth/login", {{u"identifier"_s, utente}, {u"password"_s, password}});
}

TEST(ServerIdentita, AccessoEsitiERifiuti)
{
    ServerDiProva server;
    ClienteHttp c(server.url());

    // Surrounding spaces and capitals in the identifier are ignored: "  MIA " signs in as mia. The
    // email address works in its place.
    const Risposta ok = accedi(c, u"  MIA "_s, ServerDiProva::password());
    ASSERT_EQ(ok.stato, 200) << ok.corpo;
    EXPECT_EQ(ok.oggetto().value(u"token").toString().size(), 64);
    EXPECT_EQ(ok.oggetto().value(u"account").toObject().value(u"username"), u"mia"_s);
    EXPECT_EQ(accedi(c, u"mia@prova.local"_s, ServerDiProva::password()).stato, 200);

    struct Caso
    {
        std::string corpo;
        int stato;
        QString errore; // a word the "error" text must hold
    };
    // The bodies are raw text because some are not JSON or not an object, which postJson() could
    // not send. Where errore is left empty only the status counts, since every string contains the
    // empty one. A wrong password and an unknown name both give 401.
    const Caso casi[] = {
        {R"({"identifier":"mia","password":"sbagliata"})", 401, {}},
        {R"({"identifier":"nessuno","password":"x"})", 401, {}},
        {R"({"identifier":"mia"})", 400, {}},
        {R"({"identifier":"","password":"x"})", 400, {}},
        {R"({"identifier":3,"password":"x"})", 400, {}},
        {R"(non json)", 400, {}},
        {R"([1])", 400, {}},
        {R"({"identifier":"bloccata","password":"parola di prova è lunga"})", 403, u"bloccato"_s},
        {R"({"identifier":"sospesa","password":"parola di prova è lunga"})", 403, u"sospeso"_s},
    };
    for (const Caso &caso : casi) {
        const Risposta r = c.post("/api/auth/login", caso.corpo);
        EXPECT_EQ(r.stato, caso.stato) << caso.corpo;
        EXPECT_TRUE(r.oggetto().value(u"error").toString().toLower().contains(caso.errore)) << r.corpo;
    }
}

TEST(ServerIdentita, TroppiTentativiDanno429AncheConLaPasswordGiusta)
{
    ServerDiProva server;
    ClienteHttp c(server.url());
    // Five failures are still answered 401. The sixth attempt has the right password and gets 429,
    // so the limit is applied before the password can help.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(accedi(c, u"mia"_s, u"no"_s).stato, 401);
    EXPECT_EQ(accedi(c, u"mia"_s, ServerDiProva::password()).stato, 429);
    // Other accounts are not held back by someone else's failures.
    EXPECT_EQ(accedi(c, u"bloccata"_s, ServerDiProva::password()).stato, 403);
}

TEST(ServerIdentita, TokenVerificaAccountEUscita)
{
    ServerDiProva server;
    const QString token = server.token();
    ClienteHttp c(server.url(), token);

    const Risposta verifica = c.get("/api/auth/verify");
    ASSERT_EQ(verifica.stato, 200);
    EXPECT_EQ(verifica.oggetto().value(u"account").toObject().value(u"username"), u"mia"_s);
    const Risposta me = c.get("/api/auth/me");
    ASSERT_EQ(me.stato, 200);
    EXPECT_EQ(me.oggetto().value(u"email"), u"mia@prova.local"_s);
    EXPECT_EQ(me.oggetto().value(u"displayName"), u"Utente mia"_s);

    // From here on the token in hand is a revoked one, which the loop below uses as its first
    // case.
    EXPECT_EQ(c.post("/api/auth/logout", {}).stato, 204);
    // A revoked, wrong or missing token is refused on every path that needs one.
    const std::pair<const char *, const char *> percorsi[] = {
        {"GET", "/api/auth/verify"}, {"GET", "/api/auth/me"}, {"POST", "/api/auth/logout"},
        {"GET", "/api/library/tracks"}, {"GET", "/api/library/stream/x"}, {"GET", "/api/me/stats"},
        {"GET", "/api/me/favorites"}, {"PUT", "/api/me/favorites/x"}, {"GET", "/api/playlists"},
        {"POST", "/api/playlists"}, {"GET", "/api/me/history?limit=5"}, {"DELETE", "/api/me/history"},
        {"POST", "/api/library/upload"}, {"POST", "/api/library/fetch"},
    };
    // Three tokens on 14 paths make 42 requests: the one just revoked, a wrong one, and an empty
    // one, for which the client sends no header. Ids such as x and the bare {} bodies do not
    // matter, because the refusal has to come before the request is looked at.
    for (const QString &rifiutato : {token, u"sbagliato"_s, QString()}) {
        ClienteHttp altro(server.url(), rifiutato);
        for (const auto &[metodo, percorso] : percorsi) {
            const std::string m = metodo;
            const Risposta r = m == "GET" ? altro.get(percorso) : m == "PUT" ? altro.put(percorso)
                               : m == "DELETE"                   ? altro.del(percorso)
                                                                 : altro.post(percorso, "{}");
            EXPECT_EQ(r.stato, 401) << metodo << " " << percorso;
        }
    }
}

TEST(ServerIdentita, AccessoDalBrowserConCodice)
{
    ServerDiProva server;
    ClienteHttp c(server.url());

    const Risposta avvio = c.post("/api/app-auth/start", {});
    ASSERT_EQ(avvio.stato, 200);
    const QString codice = avvio.oggetto().value(u"code").toString();
    const QUrl pagina(avvio.oggetto().value(u"verifyUrl").toString());
    // Two groups of four, made of capitals and the digits 2 to 9, so 0 and 1 never appear in a
    // code.
    EXPECT_TRUE(QRegularExpression(u"^[A-Z2-9]{4}-[A-Z2-9]{4}$"_s).match(codice).hasMatch()) << codice.toStdString();
    EXPECT_EQ(pagina.toString(QUrl::RemoveQuery), server.url() + u"/attiva"_s);

    // Asks again at every call, with a client that has no token: the code alone identifies the
    // waiting device.
    const auto interroga = [&] { return c.postJson("/api/app-auth/poll", {{u"code"_s, codice}}).oggetto(); };
    EXPECT_EQ(interroga().value(u"status"), u"pending"_s);

    // The client already knows the host, so only the path and query of the address are passed on.
    const Risposta html = c.get((pagina.path() + u'?' + pagina.query()).toStdString());
    ASSERT_EQ(html.stato, 200);
    EXPECT_NE(html.corpo.find(codice.toStdString()), std::string::npos);

    // Sends the form as the browser page would, field by field and not as JSON. It gives 0 when no
    // answer comes, like Risposta.
    const auto approva = [&](const QString &password) {
        httplib::Params campi{{"code", codice.toStdString()}, {"identifier", "mia"}, {"password", password.toStdString()}};
        auto r = c.client().Post("/attiva", campi);
        return r ? r->status : 0;
    };
    EXPECT_EQ(approva(u"sbagliata"_s), 401);
    // A wrong password does not use up the code, so the approval can be tried again.
    EXPECT_EQ(interroga().value(u"status"), u"pending"_s);
    EXPECT_EQ(approva(ServerDiProva::password()), 200);

    // The answer is kept in a variable because this poll spends the code: asking once more for the
    // token would only find "expired".
    const QJsonObject approvato = interroga();
    EXPECT_EQ(approvato.value(u"status"), u"approved"_s);
    ClienteHttp conToken(server.url(), approvato.value(u"token").toString());
    EXPECT_EQ(conToken.get("/api/auth/me").stato, 200);
    // The token is handed out once; the code is then spent.
    EXPECT_EQ(interroga().value(u"status"), u"expired"_s);
    // An unknown code is answered like a spent one, while a request with no code at all is
    // malformed and gets 400.
    EXPECT_EQ(c.postJson("/api/app-auth/poll", {{u"code"_s, u"ZZZZ-ZZZZ"_s}}).oggetto().value(u"status"), u"expired"_s);
    EXPECT_EQ(c.post("/api/app-auth/poll", "{}").stato, 400);
}

TEST(ServerIdentita, CodiceScaduto)
{
    ServerDiProva::Opzioni opzioni;
    // A fifth of a second, so that the 300 ms wait below outlasts the code by about 100 ms.
    opzioni.durataCodice = 0.2;
    ServerDiProva server(opzioni);
    ClienteHttp c(server.url());
    const QString codice = c.post("/api/app-auth/start", {}).oggetto().value(u"code").toString();
    // The condition never holds, so this is a plain pause that keeps events running.
    prova::aspettaFinche([] { return false; }, std::chrono::milliseconds(300));
    // The two sides report expiry differently: the poll in the status field of its JSON, the page
    // with HTTP 410.
    EXPECT_EQ(c.postJson("/api/app-auth/poll", {{u"code"_s, codice}}).oggetto().value(u"status"), u"expired"_s);
    EXPECT_EQ(c.get(("/attiva?code=" + codice).toStdString()).stato, 410);
}

} // namespace
