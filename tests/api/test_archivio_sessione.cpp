// The secure store (real keyring and the fallback), the stored session and
// the sign-out and account-name flows.
#include "api/errori.h"
#include "api/flussi_sessione.h"
#include "api/sessione.h"
#include "segreti/archivio_automatico.h"

#include "attese.h"
#include "server_di_prova.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;

namespace {

// These tests check where the program's sign-in data ends up and how it is removed. Two
// deliberately failing stores, the in-memory and file fallback, and a real keyring when one
// answers are all driven through the same interface. The session layer is then placed on top of a
// store, and the sign-out and account-name flows on top of the session and a local test server.
// Asynchronous calls are waited for one at a time, so the steps in a test depend on the state left
// by the earlier ones.
QString servizioDiProva()
{
    // A fresh 64-bit number in hexadecimal gives each call its own service name. The contract
    // check starts by expecting its key to be absent, which entries left by another run under a
    // shared name would break.
    return u"ondalia-prova-%1"_s.arg(QRandomGenerator::global()->generate64(), 0, 16);
}

// A keyring that is there but refuses every request.
class ArchivioGuasto : public ArchivioSicuro
{
public:
    // The unreachable co_return makes this a coroutine. The exception is therefore kept in the
    // task and rethrown to whoever awaits it, as a real asynchronous failure would be, instead of
    // escaping from the call itself.
    QCoro::Task<std::optional<QString>> leggi(QString) override { throw ErroreArchivio("guasto"); co_return {}; }
    QCoro::Task<> scrivi(QString, QString) override { throw ErroreArchivio("guasto"); co_return; }
    QCoro::Task<> rimuovi(QString) override { throw ErroreArchivio("guasto"); co_return; }
};

// A keyring that answers reads but stores nothing (no collection to write in).
class ArchivioSoloLettura : public ArchivioSicuro
{
public:
    // No value means "no such entry", which is a valid answer and not a failure, so a probe that
    // only reads finds this keyring working.
    QCoro::Task<std::optional<QString>> leggi(QString) override { co_return std::nullopt; }
    QCoro::Task<> scrivi(QString, QString) override { throw ErroreArchivio("nessuna raccolta"); co_return; }
    QCoro::Task<> rimuovi(QString) override { co_return; }
};

// Gives a store only after it has answered a probe. Null means there is no usable keyring here,
// and each caller decides whether to skip, fail or go on without it.
std::unique_ptr<ArchivioSicuro> portachiaviReale()
{
    auto p = std::make_unique<PortachiaviSistema>(servizioDiProva());
    if (aspetta(archivioRisponde(*p)))
        return p;
    return nullptr;
}

// Needs the key to be absent at the start and leaves it absent at the end, so one store can go
// through it for several keys in turn.
void verificaContratto(ArchivioSicuro &a, const QString &chiave)
{
    EXPECT_FALSE(aspetta(a.leggi(chiave)));
    aspetta(a.scrivi(chiave, u"primo"_s));
    // An empty optional never equals a string, so this comparison also proves that the entry
    // exists.
    EXPECT_EQ(aspetta(a.leggi(chiave)), u"primo");
    // The pattern is 10 UTF-16 units, the note taking two, so 500 repeats give 5000 units. It
    // mixes accents, a surrogate pair, quotes, braces and line breaks to expose encoding, escaping
    // or length trouble.
    const QString lungo = QString(u"àèì🎵 \"{}\n"_s).repeated(500);
    aspetta(a.scrivi(chiave, lungo));
    EXPECT_EQ(aspetta(a.leggi(chiave)), lungo);
    aspetta(a.scrivi(chiave, u""_s));
    EXPECT_EQ(aspetta(a.leggi(chiave)), u"");
    aspetta(a.rimuovi(chiave));
    EXPECT_FALSE(aspetta(a.leggi(chiave)));
    EXPECT_NO_THROW(aspetta(a.rimuovi(chiave))) << "removing an absent entry is fine";
}

TEST(ArchivioSicuro, ContrattoDelPortachiaviReale)
{
    auto p = portachiaviReale();
    if (!p) {
        // With this variable set, a missing keyring is a failure, so a run that is meant to have
        // one cannot pass by skipping.
        if (qEnvironmentVariableIsSet("ONDALIA_PORTACHIAVI_RICHIESTO"))
            FAIL() << "il portachiavi di prova non risponde";
        GTEST_SKIP() << "nessun portachiavi: scripts/test avvia quello di prova";
    }
    for (const QString &chiave : {u"token"_s, u"impostazioni"_s, u"dispositivo.nome"_s})
        verificaContratto(*p, chiave);
}

TEST(ArchivioSicuro, ContrattoDelRipiego)
{
    QTemporaryDir dir;
    // The config folder does not exist yet, so settings can only reach the disk if the store
    // creates it.
    const QString file = dir.filePath(u"config/impostazioni-locali.json"_s);
    ArchivioRipiego a(file, ArchivioRipiego::chiaviSegreteDelProgramma());
    for (const QString &chiave : {u"token"_s, u"impostazioni"_s, u"dispositivo.nome"_s})
        verificaContratto(a, chiave);

    // Settings survive a new run; secrets do not.
    aspetta(a.scrivi(u"impostazioni"_s, u"{\"volume\":40}"_s));
    aspetta(a.scrivi(u"token"_s, u"segreto"_s));
    // The second store shares nothing with the first but the file, so whatever it reads must have
    // come from disk.
    ArchivioRipiego nuovaEsecuzione(file, ArchivioRipiego::chiaviSegreteDelProgramma());
    EXPECT_EQ(aspetta(nuovaEsecuzione.leggi(u"impostazioni"_s)), u"{\"volume\":40}");
    EXPECT_FALSE(aspetta(nuovaEsecuzione.leggi(u"token"_s)));

    // A broken file reads as empty and is rewritten at the next save.
    QFile rotto(file);
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
    rotto.write("{non json");
    rotto.close();
    // This same object read the settings a moment ago. Finding none now shows that it looks at the
    // file again on each read.
    EXPECT_FALSE(aspetta(nuovaEsecuzione.leggi(u"impostazioni"_s)));
    aspetta(nuovaEsecuzione.scrivi(u"dispositivo"_s, u"abc"_s));
    EXPECT_EQ(aspetta(nuovaEsecuzione.leggi(u"dispositivo"_s)), u"abc");
}

TEST(ArchivioSicuro, NessunSegretoFinisceInUnFile)
{
    // A random token cannot match text left on disk by anything else, so a hit in the search below
    // comes from this run.
    const QString token = u"tok-%1"_s.arg(QRandomGenerator::global()->generate64(), 0, 16);
    // The fallback writes to the program's usual config folder, which is among the places searched
    // afterwards.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    std::vector<std::unique_ptr<ArchivioSicuro>> archivi;
    archivi.push_back(std::make_unique<ArchivioAutomatico>(
        std::make_unique<ArchivioGuasto>(),
        std::make_unique<ArchivioRipiego>(config + u"/impostazioni-locali.json"_s,
                                          ArchivioRipiego::chiaviSegreteDelProgramma())));
    if (auto reale = portachiaviReale())
        archivi.push_back(std::move(reale));

    for (auto &archivio : archivi) {
        Sessione sessione(*archivio);
        aspetta(sessione.salva(token));
        // The token is also put inside the e-mail, so the same search catches an account record
        // written to disk.
        aspetta(sessione.salvaAccount({u"mia"_s, token + u"@mail"_s, std::nullopt, std::nullopt}));
        aspetta(archivio->scrivi(u"impostazioni"_s, u"{}"_s));
        // Proves the token was really stored; otherwise the search would pass simply because there
        // was nothing to find.
        EXPECT_EQ(aspetta(sessione.token()), token);
    }
    for (const auto posto : {QStandardPaths::AppConfigLocation, QStandardPaths::AppDataLocation,
                             QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
                             QStandardPaths::CacheLocation, QStandardPaths::HomeLocation}) {
        const QString cartella = QStandardPaths::writableLocation(posto);
        for (QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            QFile f(it.next());
            // Stops the test at the first file that cannot be opened, since an unread file would
            // prove nothing.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_FALSE(f.readAll().contains(token.toUtf8())) << f.fileName().toStdString();
        }
    }
}

TEST(ArchivioSicuro, SceltaAutomatica)
{
    QTemporaryDir dir;
    ArchivioAutomatico senza(std::make_unique<ArchivioGuasto>(),
                             std::make_unique<ArchivioRipiego>(dir.filePath(u"f.json"_s),
                                                               ArchivioRipiego::chiaviSegreteDelProgramma()));
    aspetta(senza.scrivi(u"token"_s, u"t"_s));
    // The keyring is judged on first use: the write above met the failure and moved to the
    // fallback.
    EXPECT_TRUE(senza.senzaPortachiavi());
    EXPECT_EQ(aspetta(senza.leggi(u"token"_s)), u"t");
    EXPECT_FALSE(QFile::exists(dir.filePath(u"f.json"_s)));
}

TEST(ArchivioSicuro, UnPortachiaviCheNonSalvaTieneIlSegretoInMemoria)
{
    QTemporaryDir dir;
    ArchivioAutomatico archivio(std::make_unique<ArchivioSoloLettura>(),
                                std::make_unique<ArchivioRipiego>(dir.filePath(u"f.json"_s),
                                                                  ArchivioRipiego::chiaviSegreteDelProgramma()));
    EXPECT_FALSE(aspetta(archivio.leggi(u"token"_s)));
    // The read was answered, if only with "nothing", so the keyring still counts as present. Only
    // the failed write below changes that.
    EXPECT_FALSE(archivio.senzaPortachiavi());
    aspetta(archivio.scrivi(u"token"_s, u"t"_s));
    EXPECT_TRUE(archivio.senzaPortachiavi());
    EXPECT_EQ(aspetta(archivio.leggi(u"token"_s)), u"t");
    EXPECT_FALSE(QFile::exists(dir.filePath(u"f.json"_s)));
    // Only secrets move to memory when a write fails. For settings the error reaches the caller.
    EXPECT_THROW(aspetta(archivio.scrivi(u"impostazioni"_s, u"{}"_s)), ErroreArchivio) << "settings are no secret";
}

TEST(Sessione, IngressoUscitaEMarcaDellaCopia)
{
    QTemporaryDir dir;
    ArchivioRipiego archivio(dir.filePath(u"f.json"_s), ArchivioRipiego::chiaviSegreteDelProgramma());
    Sessione s(archivio);
    EXPECT_FALSE(aspetta(s.token()));
    EXPECT_FALSE(aspetta(s.account()));
    EXPECT_FALSE(aspetta(s.copiaEstranea()));

    aspetta(s.salva(u"t1"_s));
    aspetta(s.salvaAccount({u"mia"_s, u"m@x.it"_s, u"Mia"_s, u"/a.png"_s}));
    EXPECT_EQ(aspetta(s.token()), u"t1");
    EXPECT_EQ(aspetta(archivio.leggi(u"account"_s)),
              uR"({"username":"mia","email":"m@x.it","displayName":"Mia","avatarUrl":"/a.png"})"_s)
        << "stored in the account's own key order";
    // The optional is dereferenced unchecked, which relies on the record saved above being
    // readable.
    EXPECT_EQ(aspetta(s.account())->displayName, u"Mia");

    aspetta(s.esci());
    EXPECT_FALSE(aspetta(s.token()));
    EXPECT_FALSE(aspetta(s.account()));
    // Signing out removes the token and the account but sets this mark, which stays until
    // copiaRifatta clears it.
    EXPECT_TRUE(aspetta(s.copiaEstranea()));
    aspetta(s.copiaRifatta());
    EXPECT_FALSE(aspetta(s.copiaEstranea()));

    // An unreadable record reads as none.
    aspetta(archivio.scrivi(u"account"_s, u"{rotto"_s));
    EXPECT_FALSE(aspetta(s.account()));
    // A name made only of spaces counts as no account, even though the JSON is valid.
    aspetta(archivio.scrivi(u"account"_s, uR"({"username":"  "})"_s));
    EXPECT_FALSE(aspetta(s.account()));

    // A name that is only U+FEFF is still a name, as we write it and as it
    // was written before (unescaped).
    const QString feff(QChar(0xFEFF));
    aspetta(s.salvaAccount({feff, std::nullopt, feff + feff, std::nullopt}));
    // An assertion that stops the test, because the next lines dereference the optional.
    ASSERT_TRUE(aspetta(s.account()));
    EXPECT_EQ(aspetta(s.account())->username, feff);
    EXPECT_EQ(aspetta(s.account())->displayName, feff + feff);
    aspetta(archivio.scrivi(u"account"_s, u"{\"username\":\""_s + feff + u"\"}"_s));
    ASSERT_TRUE(aspetta(s.account()));
    EXPECT_EQ(aspetta(s.account())->username, feff);

    // A failing store: reading the account or the mark never fails.
    ArchivioGuasto guasto;
    Sessione rotta(guasto);
    EXPECT_FALSE(aspetta(rotta.account()));
    EXPECT_FALSE(aspetta(rotta.copiaEstranea()));
    // Unlike the two reads above, the token read lets the failure through, so a broken store is
    // not mistaken for being signed out.
    EXPECT_THROW(aspetta(rotta.token()), ErroreArchivio);
}

TEST(FlussiSessione, NomeDaMostrareEUscita)
{
    prova::ServerDiProva server;
    const Sso sso(server.url());
    QTemporaryDir dir;
    ArchivioRipiego archivio(dir.filePath(u"f.json"_s), ArchivioRipiego::chiaviSegreteDelProgramma());
    Sessione sessione(archivio);
    const QString token = server.token();
    // Answers "has the user signed out meanwhile?" with no, which allows the flow to store what it
    // fetched.
    const auto mai = [] { return false; };

    // Offline and nothing stored: keep the name already shown.
    EXPECT_FALSE(aspetta(nomeAccountDaMostrare(sso, sessione, token, false, mai)));
    // Online: the identity server's record, which is stored.
    EXPECT_EQ(aspetta(nomeAccountDaMostrare(sso, sessione, token, true, mai)), u"mia");
    EXPECT_EQ(aspetta(sessione.account())->email, u"mia@prova.local");
    // The account endpoint refuses (not 401): the token check names the user.
    aspetta(sessione.salvaAccount({u"vecchio"_s, std::nullopt, std::nullopt, std::nullopt}));
    // The fault is used up by one matching request, so the later steps meet a healthy server.
    server.guasto({{u"prefisso"_s, u"/api/auth/me"_s}, {u"stato"_s, 500}, {u"volte"_s, 1}});
    EXPECT_EQ(aspetta(nomeAccountDaMostrare(sso, sessione, token, true, mai)), u"mia");
    // 401 or unreachable: the stored record.
    EXPECT_EQ(aspetta(nomeAccountDaMostrare(sso, sessione, u"scaduto"_s, true, mai)), u"vecchio");
    // A sign-out while waiting: nothing is stored.
    EXPECT_EQ(aspetta(nomeAccountDaMostrare(sso, sessione, token, true, [] { return true; })), u"mia");
    // The fetched name was still returned, but the record is untouched because the callback
    // reported a sign-out.
    EXPECT_EQ(aspetta(sessione.account())->username, u"vecchio");

    // A token the server really knows is needed here, so that its refusal after the sign-out means
    // something.
    aspetta(sessione.salva(token));
    bool audioFermato = false;
    aspetta(sequenzaUscita(sessione, sso, [&]() -> QCoro::Task<> {
        audioFermato = true;
        co_return;
    }));
    EXPECT_TRUE(audioFermato);
    EXPECT_FALSE(aspetta(sessione.token()));
    EXPECT_FALSE(aspetta(sessione.account()));
    EXPECT_TRUE(aspetta(sessione.copiaEstranea()));
    // The identity server is told, without being waited for.
    EXPECT_TRUE(prova::aspettaFinche([&] {
        try {
            // Uses the test's own copy of the token, as the session has already dropped its one.
            // Success or any error other than 401 means asking again until the wait runs out.
            aspetta(sso.account(token));
            return false;
        } catch (const ErroreApi &e) {
            return e.statoHttp() == 401;
        }
    }));

    server.ferma();
    aspetta(sessione.salva(u"x"_s));
    // The empty last argument also shows that the sequence accepts having no audio to stop.
    EXPECT_NO_THROW(aspetta(sequenzaUscita(sessione, sso, {}))) << "signing out works offline";
    EXPECT_FALSE(aspetta(sessione.token()));
}

} // namespace
