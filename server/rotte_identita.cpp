// The identity server: password sign-in, browser-approved codes, token
// checks and sign-out, plus the page where a code is approved.
#include "contesto_richiesta.h"
#include "risposte.h"
#include "server_ondalia.h"

using namespace risposte;
using namespace Qt::StringLiterals;

namespace {

// The username is always there. The other fields are left out when empty, so a client finds a
// missing key and not an empty string.
QJsonObject accountJson(const AccountServer &a)
{
    QJsonObject o{{u"username"_s, q(a.username)}};
    if (!a.email.empty())
        o.insert(u"email", q(a.email));
    if (!a.displayName.empty())
        o.insert(u"displayName", q(a.displayName));
    if (!a.avatarUrl.empty())
        o.insert(u"avatarUrl", q(a.avatarUrl));
    return o;
}

// The refusal each outcome gets, as status and "error" text.
std::pair<int, std::string> rifiuto(Identita::Esito esito)
{
    // `ok` is no refusal and falls out to the 200 with no text; the callers look up a refusal only
    // once they know the outcome is another one.
    switch (esito) {
    case Identita::Esito::mancanti: return {400, "Nome utente e password sono obbligatori"};
    case Identita::Esito::errate: return {401, "Credenziali non valide"};
    case Identita::Esito::bloccato: return {403, "Account bloccato"};
    case Identita::Esito::sospeso: return {403, "Account sospeso"};
    case Identita::Esito::troppiTentativi: return {429, "Troppi tentativi falliti"};
    case Identita::Esito::ok: break;
    }
    return {200, ""};
}

// `corpo` goes in as it is, markup included. Text that comes from a request must pass through
// html() before it gets here.
std::string pagina(const std::string &corpo)
{
    return "<!doctype html><html lang=\"it\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>Orbila · Accedi a Ondalia</title><style>"
           "body{font-family:Inter,system-ui,sans-serif;background:#101014;color:#f2f2f5;display:flex;"
           "justify-content:center;padding-top:10vh}main{width:340px}input,button{width:100%;box-sizing:border-box;"
           "margin:6px 0;padding:10px;border-radius:8px;border:1px solid #333;background:#1c1c22;color:inherit}"
           "button{background:#7c5cff;border:none;font-weight:600}.errore{color:#ff453a}.ok{color:#30d158}"
           "code{font-size:1.4em;letter-spacing:.1em}</style></head><body><main>"
           + corpo + "</main></body></html>";
}

// The code appears twice: once for the user to compare, once in a hidden field that carries it to
// the POST on /attiva. Both are escaped, since the code comes back from the request. An empty
// message leaves out the error paragraph.
std::string modulo(const std::string &codice, const std::string &messaggio)
{
    return pagina("<h1>Accedi a Ondalia</h1><p>Codice: <code>" + html(codice) + "</code></p>"
                  + (messaggio.empty() ? "" : "<p class=\"errore\">" + html(messaggio) + "</p>")
                  + "<form method=\"post\" action=\"/attiva\"><input type=\"hidden\" name=\"code\" value=\""
                  + html(codice) + "\"><input name=\"identifier\" placeholder=\"Nome utente o email\" "
                  "autocomplete=\"username\" required><input name=\"password\" type=\"password\" "
                  "placeholder=\"Password\" autocomplete=\"current-password\" required>"
                  "<button type=\"submit\">Approva l'accesso</button></form>");
}

// Sent by both /attiva handlers when the code is not valid, in place of the form.
void codiceScaduto(httplib::Response &res)
{
    res.status = 410;
    res.set_content(pagina("<h1>Codice scaduto</h1><p>Chiedi a Ondalia un nuovo codice.</p>"), "text/html; charset=utf-8");
}

} // namespace

// Registers two ways to a token. Login trades a password for one at once. The other starts a code,
// has it approved in the browser on /attiva, and hands the token over when the app polls. The
// verify, me and logout routes do no checking themselves: they rely on the request filter having
// run first, the first two for the account in the context and the last for the header's form.
void ServerOndalia::rotteIdentita()
{
    _http.Post("/api/auth/login", [this](const httplib::Request &req, httplib::Response &res) {
        const auto o = oggetto(req, res);
        if (!o)
            return;
        const QJsonValue id = o->value(u"identifier"), password = o->value(u"password");
        // A missing field is not a string either, so it gets the 400 here and never reaches the
        // password check.
        if (!id.isString() || !password.isString())
            return errore(res, 400, "Nome utente e password sono obbligatori");
        AccountServer account;
        // Only the identifier is trimmed: spaces around a name are typing slips, while in a
        // password they may be meant.
        const auto esito = _identita.verifica(id.toString().trimmed().toStdString(), password.toString().toStdString(),
                                              req.remote_addr, account);
        if (esito != Identita::Esito::ok) {
            const auto [stato, messaggio] = rifiuto(esito);
            return errore(res, stato, messaggio);
        }
        // The duration is rounded up to whole seconds: 1500 ms is told as 2, and a lifetime under
        // a second as 1 and not 0.
        json(res, 200, QJsonObject{{u"token"_s, q(_identita.nuovoToken(account.username))},
                                   {u"expiresIn"_s, qint64(std::chrono::ceil<std::chrono::seconds>(_identita.durataToken()).count())},
                                   {u"account"_s, accountJson(account)}});
    });

    _http.Post("/api/app-auth/start", [this](const httplib::Request &, httplib::Response &res) {
        // The code is not tied to an account yet; that happens when someone approves it on the
        // page `verifyUrl` leads to.
        const auto codice = _identita.avviaCodice();
        json(res, 200, QJsonObject{{u"code"_s, q(codice.codice)},
                                   {u"verifyUrl"_s, q(_opzioni.urlPubblico + "/attiva?code=" + codice.codice)},
                                   {u"expiresIn"_s, qint64(std::chrono::ceil<std::chrono::seconds>(codice.validita).count())}});
    });
    _http.Post("/api/app-auth/poll", [this](const httplib::Request &req, httplib::Response &res) {
        const auto o = oggetto(req, res);
        if (!o)
            return;
        if (!o->value(u"code").isString())
            return errore(res, 400, "Serve il codice");
        // Stays empty unless interroga fills it in, and then the answer has no "token" key. The
        // HTTP status is 200 whatever the state of the code, so the client must read "status".
        std::string token;
        const std::string stato = _identita.interroga(o->value(u"code").toString().toStdString(), token);
        QJsonObject risposta{{u"status"_s, q(stato)}};
        if (!token.empty())
            risposta.insert(u"token", q(token));
        json(res, 200, risposta);
    });

    _http.Get("/api/auth/verify", [](const httplib::Request &, httplib::Response &res) {
        // The context's account is dereferenced without a test, so this route must stay behind the
        // filter that sets it. The same holds for /api/auth/me.
        json(res, 200, QJsonObject{{u"valid"_s, true}, {u"account"_s, accountJson(*contesto().account)}});
    });
    _http.Get("/api/auth/me", [](const httplib::Request &, httplib::Response &res) {
        json(res, 200, accountJson(*contesto().account));
    });
    _http.Post("/api/auth/logout", [this](const httplib::Request &req, httplib::Response &res) {
        const std::string h = req.get_header_value("Authorization");
        // "Bearer " is 7 characters long, so "Bearer abc" leaves "abc". On a header shorter than
        // that substr would throw, which is why the filter's check has to come first.
        _identita.revoca(h.substr(7)); // the filter already checked "Bearer "
        res.status = 204;
    });
}

// The browser half of the code sign-in: GET shows the form and POST on the same path handles it.
// Both look at the code before anything else.
void ServerOndalia::paginaAttivazione()
{
    _http.Get("/attiva", [this](const httplib::Request &req, httplib::Response &res) {
        const std::string codice = req.get_param_value("code");
        // Checked before the form is shown, so nobody types a password for a code that can no
        // longer be approved.
        if (!_identita.codiceValido(codice))
            return codiceScaduto(res);
        res.set_content(modulo(codice, ""), "text/html; charset=utf-8");
    });
    _http.Post("/attiva", [this](const httplib::Request &req, httplib::Response &res) {
        const std::string codice = req.get_param_value("code");
        // Checked again because the form may have stayed open while the code ran out. It comes
        // before verifica, so a dead code ends here and the password is not tried.
        if (!_identita.codiceValido(codice))
            return codiceScaduto(res);
        AccountServer account;
        const auto esito = _identita.verifica(req.get_param_value("identifier"), req.get_param_value("password"),
                                              req.remote_addr, account);
        // The order counts: approva runs only once the password is accepted. It can still fail if
        // the code stopped being valid since the check above, and then `esito` is ok although the
        // sign-in did not go through.
        if (esito != Identita::Esito::ok || !_identita.approva(codice, account.username)) {
            // An outcome of ok here means the approval failed, hence 410. Otherwise the refusal
            // table decides: a wrong password gives 401 with "Credenziali non valide", and the
            // form comes back with the same code for another try.
            res.status = esito == Identita::Esito::ok ? 410 : rifiuto(esito).first;
            return res.set_content(modulo(codice, esito == Identita::Esito::ok ? "Codice scaduto" : rifiuto(esito).second),
                                   "text/html; charset=utf-8");
        }
        // The page carries no token: the app that started the code collects it through
        // /api/app-auth/poll.
        res.set_content(pagina("<h1 class=\"ok\">Accesso approvato</h1><p>Puoi tornare su Ondalia.</p>"),
                        "text/html; charset=utf-8");
    });
}
