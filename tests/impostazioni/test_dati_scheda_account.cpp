// The settings panel's account card against ondalia-server's identity side:
// the stored account at once, the fresh one after, offline lines, and an
// answer that comes after the panel closed.
#include "impostazioni/dati_scheda_account.h"

#include "api/api.h"
#include "api/sessione.h"
#include "segreti/archivio_ripiego.h"

#include "attese.h"
#include "server_di_prova.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::ServerDiProva;

namespace {

// A fresh card with its own session and storage, wired to the test server. The lambda captures
// this, so a bench has to stay where it was built.
struct Banco
{
    // Without conSessione the card still gets the server's address, but its client getter returns
    // null.
    explicit Banco(ServerDiProva &server, bool conSessione = true)
        : api(conSessione ? std::make_shared<const Api>(server.token(), server.url()) : nullptr)
        , scheda(DatiSchedaAccount::Servizi{sessione, Sso(server.url()), server.url(), [this] { return api; }})
    {
    }

    // Joins what the card shows into one string, so a single comparison covers name, second line,
    // network status and loading. An empty status leaves a trailing "| ", and " | …" follows only
    // while loading.
    QString righe() const
    {
        return u"%1 | %2 | %3%4"_s.arg(scheda.nome(), scheda.secondaRiga(), scheda.statoRete(),
                                      scheda.caricamento() ? u" | …"_s : QString());
    }
    bool finito() const { return !scheda.caricamento(); }

    // Declaration order matters: the archive's path needs dir, the session needs the archive, and
    // the card is built from the session. Destruction runs in reverse, so the card goes first and
    // the directory last.
    QTemporaryDir dir;
    ArchivioRipiego archivio{dir.filePath(u"f.json"_s), ArchivioRipiego::chiaviSegreteDelProgramma()};
    Sessione sessione{archivio};
    std::shared_ptr<const Api> api;
    DatiSchedaAccount scheda;
};

// Has no email, so the second line falls back to the username. The display name differs from the
// server's "Utente mia", which shows which account is on display.
AccountOrbila vecchio()
{
    AccountOrbila a;
    a.username = u"mia"_s;
    a.displayName = u"Nome di ieri"_s;
    return a;
}

TEST(DatiSchedaAccount, FrescoDalServerEConservato)
{
    ServerDiProva server;
    Banco b(server);
    b.scheda.apri();
    EXPECT_EQ(b.righe(), u"… |  |  | …"_s) << "nothing known yet: the name is empty, shown as …";
    ASSERT_TRUE(aspettaFinche([&] { return b.finito(); }));
    EXPECT_EQ(b.righe(), u"Utente mia | mia@prova.local | "_s);
    EXPECT_EQ(b.scheda.iniziale(), u"U");
    // Read back through the session: the fresh account must be stored as well as shown.
    const std::optional<AccountOrbila> conservato = aspetta(b.sessione.account());
    ASSERT_TRUE(conservato);
    EXPECT_EQ(conservato->displayName, u"Utente mia");
}

TEST(DatiSchedaAccount, SenzaRete)
{
    ServerDiProva server;
    {
        // The stored one shows while the request runs, and stays on show.
        Banco b(server);
        // Waits for the save to finish, so that apri() finds the account already stored.
        aspetta(b.sessione.salvaAccount(vecchio()));
        server.guasto({{u"prefisso"_s, u"/api/auth/me"_s}, {u"stato"_s, 503}});
        b.scheda.apri();
        // The stored name arrives asynchronously, so it is waited for; loading must still be on at
        // that point.
        ASSERT_TRUE(aspettaFinche([&] { return b.scheda.nome() == u"Nome di ieri"; }));
        EXPECT_TRUE(b.scheda.caricamento());
        ASSERT_TRUE(aspettaFinche([&] { return b.finito(); }));
        EXPECT_EQ(b.righe(), u"Nome di ieri | mia | Senza rete: dati dell'ultimo accesso"_s);
        server.togliGuasti();
    }
    {
        // A new bench has a new directory, so the account saved above is not there: the name falls
        // back to the generic one and the status line drops its mention of earlier data.
        Banco b(server);
        server.ferma();
        b.scheda.apri();
        ASSERT_TRUE(aspettaFinche([&] { return b.finito(); }));
        EXPECT_EQ(b.righe(), u"Account Orbila |  | Senza rete"_s);
        EXPECT_EQ(b.scheda.iniziale(), u"") << "the person icon";
    }
}

// A null client ends in the same lines as a failed request with a stored account.
TEST(DatiSchedaAccount, SenzaClientNessunaRichiesta)
{
    ServerDiProva server;
    Banco b(server, false);
    aspetta(b.sessione.salvaAccount(vecchio()));
    b.scheda.apri();
    ASSERT_TRUE(aspettaFinche([&] { return b.finito(); }));
    EXPECT_EQ(b.righe(), u"Nome di ieri | mia | Senza rete: dati dell'ultimo accesso"_s);
}

TEST(DatiSchedaAccount, RispostaDopoLaChiusuraScartata)
{
    ServerDiProva server;
    Banco b(server);
    server.guasto({{u"prefisso"_s, u"/api/auth/me"_s}, {u"trattieni"_s, true}});
    // apri() returns a number for this opening, and chiudi() takes it back to say which opening is
    // ending.
    const quint64 apertura = b.scheda.apri(); // the request is on its way, held
    b.scheda.chiudi(apertura);
    server.togliGuasti();
    // Released with it: once another request has its answer, the held one has had time to come back.
    aspetta(Sso(server.url()).account(b.api->token()));
    // The condition is never true, so this just lets 300 ms of events run; its result is ignored
    // on purpose.
    aspettaFinche([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(b.scheda.caricamento()) << "the closed panel's card is left as it was";
    EXPECT_FALSE(aspetta(b.sessione.account())) << "nor is the late account stored: a sign-out may have closed it";

    // A new opening loads again, and an older panel closing late leaves it alone.
    b.scheda.apri();
    // The number belongs to the first opening. If it closed the second one, loading would stay on,
    // as above, and the wait below would fail.
    b.scheda.chiudi(apertura);
    ASSERT_TRUE(aspettaFinche([&] { return b.finito(); }));
    EXPECT_EQ(b.righe(), u"Utente mia | mia@prova.local | "_s);
}

TEST(DatiSchedaAccount, NomeSecondaRigaEIniziale)
{
    // The name is the display name, or the username if that is missing or empty. The second line
    // is the email, else the username, but stays blank when the username is already the name.
    // Upper-casing can lengthen the initial: ß gives SS.
    const struct
    {
        QString username;
        std::optional<QString> displayName, email;
        QString nome, seconda, iniziale;
    } casi[] = {
        {u"mia"_s, u"Anna Rossi"_s, u"a@x.it"_s, u"Anna Rossi"_s, u"a@x.it"_s, u"A"_s},
        {u"mia"_s, u"Anna"_s, std::nullopt, u"Anna"_s, u"mia"_s, u"A"_s},
        {u"mia"_s, std::nullopt, std::nullopt, u"mia"_s, u""_s, u"M"_s},
        {u"mia"_s, u""_s, u""_s, u"mia"_s, u""_s, u"M"_s},
        // A letter written as two code points, and an emoji, stay whole.
        {u"e\u0301mile"_s, std::nullopt, std::nullopt, u"e\u0301mile"_s, u""_s, u"E\u0301"_s},
        {u"\U0001F3B5 band"_s, std::nullopt, std::nullopt, u"\U0001F3B5 band"_s, u""_s, u"\U0001F3B5"_s},
        {u"ßara"_s, std::nullopt, std::nullopt, u"ßara"_s, u""_s, u"SS"_s},
    };
    ServerDiProva server;
    for (const auto &c : casi) {
        // With no client, no server answer can replace the account stored for the case.
        Banco b(server, false);
        AccountOrbila a;
        a.username = c.username;
        a.displayName = c.displayName;
        a.email = c.email;
        aspetta(b.sessione.salvaAccount(a));
        b.scheda.apri();
        ASSERT_TRUE(aspettaFinche([&] { return b.finito(); }));
        EXPECT_EQ(b.scheda.nome(), c.nome);
        EXPECT_EQ(b.scheda.secondaRiga(), c.seconda) << c.username.toStdString();
        EXPECT_EQ(b.scheda.iniziale(), c.iniziale) << c.username.toStdString();
    }
}

} // namespace
