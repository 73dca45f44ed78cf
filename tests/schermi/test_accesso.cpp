// The sign-in screen against ondalia-server: the password form, the browser
// sign-in approved through the server's own page, and what each state shows.
#include "schermi/accesso.h"

#include "banco_avvio.h"

#include <QUrlQuery>

#include <algorithm>

#include <httplib.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::ServerDiProva;

namespace {

using namespace std::chrono_literals;

// The first value is the pause between polls of the code, the second the limit for a whole
// attempt.
constexpr TempiAccesso tempiBrevi{50ms, 5s};

// The start-up screen signed out, and the sign-in screen open over it. The
// browser is ours: it records what it is asked to open and may refuse.
struct BancoAccesso : prova::Banco
{
    // An address is recorded even when browserFunziona makes the opening fail, so a refused
    // opening still counts.
    QStringList aperti;
    bool browserFunziona = true;
    std::unique_ptr<Accesso> accesso;
    std::vector<std::shared_ptr<prova::dettaglio::Esito<bool>>> tentativi;

    explicit BancoAccesso(bool tv = false, TempiAccesso tempi = tempiBrevi, ServerDiProva::Opzioni opzioni = {})
        : Banco(std::move(opzioni))
    {
        // The callbacks capture this, and accesso belongs to the derived part, so it is destroyed
        // before the session, client and start-up screen of Banco that it uses.
        accesso = std::make_unique<Accesso>(
            ServiziAccesso{Sso(server.url(), http), sessione, [this](QString t) { return avvio->tokenOttenuto(t); }, tv},
            tempi);
        accesso->apriNelBrowser = [this](const QUrl &url) {
            aperti.append(url.toString());
            return browserFunziona;
        };
        avvio->avvia();
        EXPECT_TRUE(fermo());
        accesso->apri();
    }
    ~BancoAccesso()
    {
        // Every attempt ends before its screen and client go.
        accesso->chiudi();
        // The coroutines need the event loop to run before they can finish, so closing is followed
        // by a wait. With no attempts the condition already holds.
        aspettaFinche([&] { return std::ranges::all_of(tentativi, [](auto &e) { return e->finito; }); });
    }

    // Runs `_accedi` as the button does, keeping track of it.
    void accedi()
    {
        // This method hides Banco::accedi, which saves a token directly. The outcome is stored
        // before the attempt starts, and the call returns without waiting for the end, so a test
        // can look at the screen while the attempt runs.
        tentativi.push_back(std::make_shared<prova::dettaglio::Esito<bool>>());
        prova::dettaglio::completa<void, bool>(accesso->accediDalBrowser(), tentativi.back());
    }
    bool inAttesaDelCodice()
    {
        // inAttesa turns true as soon as an attempt starts, before the server has given a code, so
        // an address must have appeared too. aperti keeps the addresses of earlier attempts, so a
        // second attempt has to wait on its size instead.
        return aspettaFinche([&] { return accesso->inAttesa() && (!aperti.isEmpty() || !accesso->indirizzoQr().isEmpty()); });
    }
    QString codice() const
    {
        // The QR address comes first because a refused opening leaves its page in aperti as well.
        // One of the two must be filled, so wait with inAttesaDelCodice before this call.
        const QString pagina = accesso->indirizzoQr().isEmpty() ? aperti.last() : accesso->indirizzoQr();
        return QUrlQuery(QUrl(pagina)).queryItemValue(u"code"_s);
    }
    // The user approves the code on the server's page, as the browser posts it.
    int approva(const QString &codice)
    {
        httplib::Client browser(QUrl(server.url()).host().toStdString(), QUrl(server.url()).port());
        const auto r = browser.Post("/attiva", httplib::Params{{"code", codice.toStdString()},
                                                                {"identifier", ServerDiProva::utente().toStdString()},
                                                                {"password", ServerDiProva::password().toStdString()}});
        // No reply at all becomes 0, which fails a check for 200 without reading an empty result.
        return r ? r->status : 0;
    }
    // True for any end of the attempt: approval, expiry, time limit or a failed connection. The
    // callers tell them apart by avvisoAccesso.
    bool fine() { return aspettaFinche([&] { return !accesso->inAttesa(); }); }
};

ModuloCredenziali &compila(Accesso &accesso, const QString &utente, const QString &password)
{
    ModuloCredenziali &modulo = *accesso.credenziali();
    modulo.setUtente(utente);
    modulo.setPassword(password);
    return modulo;
}

TEST(Accesso, LaPasswordGiustaEntraSalvaLAccountESvuotaLaPassword)
{
    BancoAccesso b;
    b.accesso->apriModulo();
    ModuloCredenziali &modulo = compila(*b.accesso, u"  mia "_s, ServerDiProva::password());
    EXPECT_TRUE(aspetta(modulo.entra(), 20s));
    EXPECT_TRUE(b.avvio->pronta());
    EXPECT_EQ(modulo.password(), u"");
    EXPECT_EQ(modulo.erroreModulo(), u"");
    EXPECT_FALSE(modulo.invio());
    const auto account = aspetta(b.sessione.account());
    ASSERT_TRUE(account);
    EXPECT_EQ(account->username, ServerDiProva::utente());
}

TEST(Accesso, UnRifiutoRestaNelModuloConLaPassword)
{
    BancoAccesso b;
    b.accesso->apriModulo();
    ModuloCredenziali &modulo = *b.accesso->credenziali();
    bool inviato = false;
    // invio is false again once entra has finished, so a check afterwards could not tell whether a
    // request was ever under way. Every change is watched instead, and inviato stays true once it
    // has seen one.
    QObject::connect(&modulo, &ModuloCredenziali::cambiato, [&] { inviato = inviato || modulo.invio(); });
    const QString giusta = ServerDiProva::password();
    const struct
    {
        QString utente, password, messaggio;
        bool richiesta;
    } casi[] = {
        {u""_s, u""_s, u"Scrivi nome utente (o email) e password."_s, false},
        {u"mia"_s, u""_s, u"Scrivi la password."_s, false},
        {u"mia"_s, u"sbagliata"_s, u"Nome utente o password non corretti."_s, true},
        // Sent as typed: trimmed, the server would have said it was missing.
        {u"altra"_s, u"   "_s, u"Nome utente o password non corretti."_s, true},
        {u"bloccata"_s, giusta, u"Questo account è bloccato: chiedi all'amministratore di Orbila."_s, true},
        {u"sospesa"_s, giusta, u"Questo account è sospeso: chiedi all'amministratore di Orbila."_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.utente.toStdString() + " / '" + c.password.toStdString() + "'");
        inviato = false;
        compila(*b.accesso, c.utente, c.password);
        EXPECT_FALSE(aspetta(modulo.entra(), 20s));
        EXPECT_EQ(modulo.erroreModulo(), c.messaggio);
        EXPECT_EQ(inviato, c.richiesta);
        EXPECT_EQ(modulo.password(), c.password);
        EXPECT_FALSE(modulo.invio());
    }
    EXPECT_FALSE(b.avvio->pronta());
    EXPECT_FALSE(aspetta(b.sessione.account()));

    b.server.ferma();
    // The credentials are the right ones, so the message must blame the connection and not the
    // name or password.
    compila(*b.accesso, u"mia"_s, giusta);
    EXPECT_FALSE(aspetta(modulo.entra(), 20s));
    EXPECT_EQ(modulo.erroreModulo(), u"Il server non risponde: controlla la connessione e riprova.");
}

TEST(Accesso, DalBrowserConLaPaginaDiApprovazione)
{
    BancoAccesso b;
    b.accedi();
    ASSERT_TRUE(b.inAttesaDelCodice());
    ASSERT_EQ(b.aperti.size(), 1);
    EXPECT_TRUE(b.aperti.first().startsWith(b.server.url() + u"/attiva?code="_s));
    EXPECT_EQ(b.accesso->indirizzoQr(), u"");
    EXPECT_EQ(b.accesso->rigaScelte(), u"Conferma l'accesso nella pagina che si e' aperta nel browser.");
    EXPECT_EQ(b.accesso->linkModulo(), u"Usa nome utente e password");

    ASSERT_EQ(b.approva(b.codice()), 200);
    // Approval reaches the screen by polling: a later poll brings the token, which goes to
    // tokenOttenuto of the start-up screen. The library and the end of the attempt are waited for
    // separately.
    ASSERT_TRUE(b.pronta());
    EXPECT_EQ(b.avvio->nomeMostrato(), ServerDiProva::utente());
    ASSERT_TRUE(b.fine());
    EXPECT_EQ(b.accesso->avvisoAccesso(), u"");
}

TEST(Accesso, IlCodiceQrQuandoIlBrowserNonSiApreESullaTv)
{
    // Two ways to the same QR code: a television does not ask the browser, so aperti stays empty,
    // while a desktop asks, is refused and has one entry.
    for (const bool tv : {false, true}) {
        SCOPED_TRACE(tv ? "tv" : "browser rotto");
        BancoAccesso b(tv);
        b.browserFunziona = false;
        b.accedi();
        ASSERT_TRUE(b.inAttesaDelCodice());
        EXPECT_EQ(b.aperti.size(), tv ? 0 : 1);
        EXPECT_TRUE(b.accesso->indirizzoQr().startsWith(b.server.url() + u"/attiva?code="_s));
        EXPECT_EQ(b.accesso->rigaScelte(), u"Inquadra il codice col telefono e conferma l'accesso: la TV entra da sola.");
        EXPECT_EQ(b.accesso->impaginazione(), tv ? u"tvQr" : u"scheda");

        b.accesso->annulla();
        EXPECT_FALSE(b.accesso->inAttesa());
        EXPECT_EQ(b.accesso->indirizzoQr(), u"");
        EXPECT_EQ(b.accesso->rigaScelte(), u"Accedi con il tuo account Orbila per ascoltare la libreria.");
        // Four poll intervals of 50 ms give the cancelled attempt time to run on; it must end
        // without leaving a message.
        aspettaFinche([] { return false; }, 200ms);
        EXPECT_EQ(b.accesso->avvisoAccesso(), u"");
    }
}

TEST(Accesso, CodiceScadutoETempoScaduto)
{
    {
        ServerDiProva::Opzioni breve;
        // The code runs out well before the 5 s limit of tempiBrevi, so expiry and not the time
        // limit ends the attempt.
        breve.durataCodice = 0.3;
        BancoAccesso b(false, tempiBrevi, breve);
        b.accedi();
        ASSERT_TRUE(b.inAttesaDelCodice());
        ASSERT_TRUE(b.fine());
        EXPECT_EQ(b.accesso->avvisoAccesso(), u"Il codice e' scaduto: riprova.");
        EXPECT_EQ(b.accesso->daMostrare(), u"Il codice e' scaduto: riprova.");
    }
    {
        // Here it is the other way round: the attempt stops after 300 ms, about six polls, while
        // the code is still good.
        BancoAccesso b(false, TempiAccesso{50ms, 300ms});
        b.accedi();
        ASSERT_TRUE(b.inAttesaDelCodice());
        ASSERT_TRUE(b.fine());
        EXPECT_EQ(b.accesso->avvisoAccesso(), u"Tempo scaduto: riprova.");
        // A new attempt starts clean.
        b.accedi();
        // No wait comes before this check, so the old message has to go as soon as accedi is
        // called.
        EXPECT_EQ(b.accesso->avvisoAccesso(), u"");
    }
}

TEST(Accesso, DopoAnnullaUnCodiceNuovoEIlVecchioNonSiInterrogaPiu)
{
    BancoAccesso b;
    b.accedi();
    ASSERT_TRUE(b.inAttesaDelCodice());
    const QString vecchio = b.codice();
    b.accesso->annulla();
    b.accedi();
    // The first address is still in aperti, so only a size of 2 shows that the second code has
    // arrived.
    ASSERT_TRUE(aspettaFinche([&] { return b.aperti.size() == 2; }));
    const QString nuovo = b.codice();
    EXPECT_NE(nuovo, vecchio);

    // The server still accepts the old code, so the start-up screen stays signed out only because
    // nothing polls that code any more.
    ASSERT_EQ(b.approva(vecchio), 200);
    aspettaFinche([] { return false; }, 500ms); // ten polls of the new code
    EXPECT_FALSE(b.avvio->pronta());
    EXPECT_TRUE(b.accesso->inAttesa());

    ASSERT_EQ(b.approva(nuovo), 200);
    EXPECT_TRUE(b.pronta());
}

TEST(Accesso, AprireIlModuloFermaLAttesaCheNonMostraPiuNiente)
{
    BancoAccesso b(false, TempiAccesso{50ms, 300ms});
    b.accedi();
    ASSERT_TRUE(b.inAttesaDelCodice());
    b.accesso->apriModulo();
    EXPECT_FALSE(b.accesso->inAttesa());
    EXPECT_TRUE(b.accesso->modulo());
    EXPECT_EQ(b.accesso->vista(), u"modulo");
    aspettaFinche([] { return false; }, 600ms); // past the attempt's time limit
    // An attempt still running would have put its "Tempo scaduto" message here after 300 ms.
    EXPECT_EQ(b.accesso->avvisoAccesso(), u"");
    EXPECT_TRUE(b.accesso->modulo());
}

TEST(Accesso, ServerGiuOPaginaNonWeb)
{
    BancoAccesso b;
    // The identity server names a page that is not a web page: nothing opens.
    b.server.guasto({{u"prefisso"_s, u"/api/app-auth/start"_s}, {u"stato"_s, 200}, {u"volte"_s, 1},
                     {u"corpo"_s, uR"({"code":"ABC","verifyUrl":"file:///etc/passwd"})"_s}});
    b.accedi();
    // The start answers 200 with a code, so the refusal comes from the file scheme of verifyUrl.
    // The wait is for a message because no address will appear.
    ASSERT_TRUE(aspettaFinche([&] { return !b.accesso->avvisoAccesso().isEmpty(); }));
    EXPECT_TRUE(b.aperti.isEmpty());

    b.server.ferma();
    b.accedi();
    // This check and the next run before the event loop turns again, so the failed connection
    // cannot have been reported yet.
    EXPECT_EQ(b.accesso->avvisoAccesso(), u"") << "a new attempt clears the old message";
    EXPECT_TRUE(b.accesso->inAttesa());
    ASSERT_TRUE(b.fine());
    EXPECT_EQ(b.accesso->avvisoAccesso(), u"Accesso non riuscito: controlla la connessione e riprova.");
    EXPECT_EQ(b.accesso->indirizzoQr(), u"");
    EXPECT_TRUE(b.aperti.isEmpty());
}

// What the screen shows comes from these rules alone: no server needed.
struct Schermata
{
    // Declaration order matters: archivio needs a path inside dir, sessione needs archivio, and
    // accesso, which uses the session and the client, comes last and so is destroyed first.
    QTemporaryDir dir;
    ArchivioRipiego archivio{dir.filePath(u"impostazioni.json"_s), ArchivioRipiego::chiaviSegreteDelProgramma()};
    Sessione sessione{archivio};
    QNetworkAccessManager http;
    Accesso accesso;

    // The token callback is a coroutine that ends at once, as no test here gets as far as a token.
    explicit Schermata(bool tv)
        : accesso(ServiziAccesso{Sso(u"http://127.0.0.1:9"_s, http), sessione,
                                 [](QString) -> QCoro::Task<> { co_return; }, tv})
    {
    }
};

TEST(Accesso, CosaMostraLoSchermo)
{
    Schermata s(false);
    Accesso &a = s.accesso;
    a.apri();
    EXPECT_EQ(a.vista(), u"scelte");
    EXPECT_EQ(a.linkModulo(), u"Accedi con nome utente e password");
    EXPECT_EQ(a.linkBrowser(), u"Accedi con Orbila dal browser");
    a.setPerche(u"perché"_s);
    EXPECT_EQ(a.daMostrare(), u"perché");
    // A fault takes the place of the choices, and loading goes before a fault: with both set the
    // view is "caricamento".
    a.setErrore(u"guasto"_s);
    EXPECT_EQ(a.vista(), u"errore");
    a.setCaricamento(true);
    EXPECT_EQ(a.vista(), u"caricamento");
    a.setCaricamento(false);
    a.setErrore(QString());

    // The other account, asked for while the screen shows, opens the form.
    a.setAltro(true);
    EXPECT_EQ(a.vista(), u"modulo");
    EXPECT_EQ(a.istruzioneModulo(), u"Scrivi nome utente (o email) e password dell'altro account: il browser potrebbe "
                                    u"essere ancora entrato con quello di prima.");
    a.setAltro(false);
    EXPECT_EQ(a.istruzioneModulo(), u"Scrivi nome utente (o email) e password del tuo account Orbila.");

    // The eye, and a form that comes back starts afresh.
    ModuloCredenziali &modulo = compila(a, u""_s, u"x"_s);
    modulo.cambiaVedi();
    EXPECT_TRUE(modulo.vedi());
    EXPECT_EQ(modulo.etichettaVedi(), u"Nascondi la password");
    EXPECT_EQ(modulo.iconaVedi(), u"occhio-barrato");
    EXPECT_FALSE(aspetta(modulo.entra()));
    EXPECT_EQ(modulo.erroreModulo(), u"Scrivi il nome utente o l'email.");
    a.annulla(); // nothing to cancel: the form stays
    EXPECT_EQ(a.vista(), u"modulo");
    a.accedi(); // the browser link; the start fails at once on a closed port
    // accedi must leave the form before the event loop runs, so the view is already back on the
    // choices here.
    EXPECT_EQ(a.vista(), u"scelte");
    a.apriModulo();
    aspettaFinche([] { return false; }, 100ms); // the refused start ends unseen
    // apriModulo keeps the same form object and resets it, so the reference taken earlier still
    // holds and shows the error, password and visibility cleared.
    EXPECT_EQ(modulo.erroreModulo(), u"");
    EXPECT_EQ(modulo.password(), u"");
    EXPECT_FALSE(modulo.vedi());
    EXPECT_EQ(modulo.etichettaVedi(), u"Mostra la password");
    EXPECT_EQ(a.avvisoAccesso(), u"");

    // Opened for another account: the form on a desktop, the choices on a television.
    for (const bool tv : {false, true}) {
        Schermata altra(tv);
        altra.accesso.setAltro(true);
        altra.accesso.apri();
        EXPECT_EQ(altra.accesso.vista(), tv ? u"scelte" : u"modulo");
        // "tvQr" and "tvModulo" are for the QR code and the form; a television showing just the
        // choices has the same layout as a desktop.
        EXPECT_EQ(altra.accesso.impaginazione(), u"scheda");
    }
    Schermata tv(true);
    tv.accesso.apri();
    tv.accesso.apriModulo();
    EXPECT_EQ(tv.accesso.impaginazione(), u"tvModulo");
    EXPECT_EQ(tv.accesso.linkBrowser(), u"Usa il codice QR");
    tv.accesso.setAltro(false);
    EXPECT_EQ(tv.accesso.istruzioneModulo(),
              u"Scrivi nome utente (o email) e password del tuo account Orbila con la tastiera sullo schermo.");
}

} // namespace
