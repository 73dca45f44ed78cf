// The update service against ondalia-server's release site: checks, signed
// installers started for real (a script that writes down its arguments),
// and every way an installer can be unfit, which must end in the browser
// with nothing started.
#include "aggiornamenti/aggiornamenti.h"
#include "aggiornamenti/controllo_all_avvio.h"
#include "aggiornamenti/firma_installatore.h"
#include "aggiornamenti/installatore.h"
#include "aggiornamenti/versioni.h"
#include "avvisi/stato_avvisi.h"
#include "impostazioni/scelte_aggiornamenti.h"
#include "moduli/chiavi_preferenze.h"
#include "moduli/moduli.h"
#include "versione.h"

#include "attese.h"
#include "rilasci_di_prova.h"
#include "server_di_prova.h"
#include "stato_di_prova.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::ServerDiProva;

namespace {

const QString paginaSito = u"https://ondalia.example/scarica"_s;
const QString paginaVersione = u"https://ondalia.example/note/2.0"_s;

prova::ServerDiProva::Opzioni conRilasci(const QString &cartella)
{
    ServerDiProva::Opzioni o;
    o.rilasci = cartella;
    return o;
}

// A release site with its key, and services that record what they were asked.
struct Sito
{
    // The order of these members matters: the paths come from dir, and the server is given
    // rilasci. Destruction runs backwards, so the server is gone before its folder is deleted.
    QTemporaryDir dir;
    QString rilasci = dir.filePath(u"rilasci"_s);
    prova::ChiaveRilascio chiave = prova::creaChiaveRilascio(dir.filePath(u"chiave"_s));
    ServerDiProva server{conRilasci(rilasci)};
    QNetworkAccessManager http;
    QString traccia = dir.filePath(u"avviato.txt"_s); // written by the installer when it runs
    QString privata = dir.filePath(u"dati/aggiornamenti"_s);
    // One entry for each start: the program's path first, then its arguments.
    QList<QStringList> avviati;
    // Exit codes the service asked for, noted here so that the test process itself goes on.
    QList<int> uscite;
    // Pages the service wanted to open, noted instead of reaching a browser.
    QList<QUrl> pagine;

    // A new service with a state of its own, while the recordings above are shared by all services
    // of this site. The callbacks capture this, so a service must not outlive its Sito. An empty
    // base means the test server.
    std::unique_ptr<Aggiornamenti> servizio(const QString &attuale = u"1.0"_s, const QString &base = {})
    {
        Aggiornamenti::Servizi s{http,
                                 base.isEmpty() ? server.url() : base,
                                 paginaSito,
                                 *firmaInstallatore::chiavePubblica(chiave.pubblica),
                                 privata,
                                 dir.filePath(u"programma"_s),
                                 [attuale] { return attuale; },
                                 [this](const QString &programma, const QStringList &argomenti) {
                                     avviati.append(QStringList{programma} + argomenti);
                                     // The installer really starts, as a process of its own that
                                     // the test does not wait for here.
                                     return QProcess::startDetached(programma, argomenti);
                                 },
                                 [this](int codice) { uscite.append(codice); },
                                 [this](const QUrl &url) { pagine.append(url); }};
        // Kept below the waits of 5 to 20 seconds used in the tests, so that a stalled request
        // fails before the test gives up.
        Aggiornamenti::Tempi tempi;
        tempi.testa = 3s;
        tempi.silenzio = 3s;
        tempi.controllo = 3s;
        auto a = std::make_unique<Aggiornamenti>(std::move(s), tempi);
        a->apri();
        return a;
    }
    // Writes a script, then publishes it signed with the site's own key. Whatever the version, the
    // scripts write to the same traccia, so that file existing means some installer ran.
    void pubblica(const QString &versione, const QString &pagina = paginaVersione, int byteInPiu = 0)
    {
        const QString file = prova::scriviInstallatore(dir.filePath(u"installatore-"_s + versione), traccia, byteInPiu);
        prova::pubblicaRilascio(rilasci, versione, file, chiave, pagina);
    }
    std::optional<Versione> controlla(Aggiornamenti &a) { return aspetta(a.controlla()); }
    // Hidden files are listed too, so a leftover whose name starts with a dot also counts.
    QStringList filePrivati() const { return QDir(privata).entryList(QDir::Files | QDir::Hidden); }
};

TEST(Aggiornamenti, ConfrontaVersioni)
{
    // The cases fix the rules. '.', '-' and '+' all separate parts, so 1+5 equals 1.5, and 1.-1
    // reads as 1, empty, 1, equal to 1.0.1. Missing parts and parts that are not numbers count as
    // 0, which makes 2.0-beta equal to 2.0 and v2 lower than 1. Parts compare as numbers, so 1.10
    // is above 1.9, and a fifth part is ignored.
    const struct
    {
        const char *a, *b;
        int atteso;
    } casi[] = {
        {"2.0.1", "2.0", 1},         {"2.0", "2.0.0", 0},      {"2.0-beta", "2.0", 0}, {"1.2.3.4.9", "1.2.3.4", 0},
        {"1.10", "1.9", 1},          {"1.9", "1.10", -1},      {"1.2", "1.2.0.0", 0},  {"", "0", 0},
        {"0.1.0", "", 1},            {"1+5", "1.5", 0},        {"v2", "1", -1},        {"2.0.0.1", "2.0.0.0.9", 1},
        {"10.0", "9.99.99.99", 1},   {"1.2.3", "1.2.4", -1},   {"3", "2.9.9", 1},      {"1.-1", "1.0.1", 0},
    };
    for (const auto &c : casi)
        EXPECT_EQ(confrontaVersioni(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.atteso) << c.a << " / " << c.b;
}

TEST(Aggiornamenti, InstallatoreDiQuestaPiattaforma)
{
    EXPECT_EQ(installatore::nomeFile(u"2.1"_s), u"Ondalia_2.1_x86_64-setup.run"_s);
    EXPECT_EQ(installatore::argomenti(4242, u"/opt/ondalia"_s),
              (QStringList{u"--silenzioso"_s, u"--chiudi-programma=4242"_s, u"--riavvia"_s, u"--cartella=/opt/ondalia"_s}));
    QTemporaryDir dir;
    EXPECT_EQ(installatore::versioneInstallata(dir.path()), QString::fromLatin1(ondaliaVersione)) << "the build's own";
    // A data/versione file in the program's folder takes over from the version built in, and the
    // line break at its end is not part of the version.
    QDir(dir.path()).mkdir(u"data"_s);
    QFile f(dir.filePath(u"data/versione"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0.2.0\n");
    f.close();
    EXPECT_EQ(installatore::versioneInstallata(dir.path()), u"0.2.0"_s);
}

// Newer, equal and older published versions against the running one; an
// unknown running version is never offered anything.
TEST(Aggiornamenti, ControllaTrovaSoloUnaVersionePiuNuova)
{
    Sito sito;
    sito.pubblica(u"2.0"_s);
    // 2.0-beta compares equal to 2.0, so it is offered nothing. The empty version needs a rule of
    // its own: by comparison alone it counts as 0, and 2.0 would be newer.
    const struct
    {
        QString attuale;
        bool trovata;
        QString messaggio;
    } casi[] = {
        {u"1.9.9"_s, true, u"È disponibile Ondalia 2.0."_s},
        {u"2.0.0"_s, false, u"Hai già l'ultima versione (2.0.0)."_s},
        {u"2.0-beta"_s, false, u"Hai già l'ultima versione (2.0-beta)."_s},
        {u"2.1"_s, false, u"Hai già l'ultima versione (2.1)."_s},
        {QString(), false, u"Hai già l'ultima versione ()."_s},
    };
    for (const auto &c : casi) {
        auto a = sito.servizio(c.attuale);
        int cambi = 0;
        // Counts the notifications of a single check: one when it begins and one with its result,
        // so the interface is told of both.
        QObject::connect(a.get(), &Aggiornamenti::cambiato, [&] { ++cambi; });
        const auto trovata = sito.controlla(*a);
        EXPECT_EQ(trovata.has_value(), c.trovata) << c.attuale.toStdString();
        EXPECT_EQ(a->disponibile().has_value(), c.trovata);
        EXPECT_EQ(a->messaggio(), c.messaggio);
        EXPECT_FALSE(a->controllando());
        EXPECT_EQ(cambi, 2) << "checking, then the outcome";
        if (trovata) {
            EXPECT_EQ(trovata->versione, u"2.0"_s);
            EXPECT_EQ(trovata->pagina, paginaVersione);
        }
    }
}

// Without "url" (or with one that is no web page) the site's download page.
TEST(Aggiornamenti, SenzaUrlLaPaginaDelSito)
{
    Sito sito;
    // With an empty page, pubblicaRilascio() leaves out the --pagina option.
    sito.pubblica(u"2.0"_s, QString());
    auto a = sito.servizio();
    EXPECT_EQ(sito.controlla(*a)->pagina, paginaSito);

    // The fault answers in place of the release route: a newer version, but with a file: address,
    // which must not be handed to the browser.
    sito.server.guasto({{u"prefisso"_s, u"/api/releases/"_s}, {u"stato"_s, 200},
                        {u"corpo"_s, u"{\"version\":\"2.0\",\"url\":\"file:///etc/passwd\"}"_s}});
    EXPECT_EQ(sito.controlla(*a)->pagina, paginaSito);
}

// Down, refusing, answering what is no release: the same message, and the
// version found before stays.
TEST(Aggiornamenti, SitoIrraggiungibileORispostaInutile)
{
    Sito sito;
    sito.pubblica(u"2.0"_s);
    auto a = sito.servizio();
    // This check succeeds and leaves 2.0 known, which the faults below must not erase.
    ASSERT_TRUE(sito.controlla(*a));
    // Each object is sent as it stands to the fault switchboard. The answers with status 200
    // matter most, as only their content shows that they are no release. The version becomes part
    // of the installer's file name, so "../../2.0" has to be refused.
    const QJsonObject guasti[] = {
        {{u"prefisso"_s, u"/api/releases/"_s}, {u"stato"_s, 500}},
        {{u"prefisso"_s, u"/api/releases/"_s}, {u"stato"_s, 404}},
        {{u"prefisso"_s, u"/api/releases/"_s}, {u"stato"_s, 200}, {u"corpo"_s, u"<html>manutenzione</html>"_s}},
        {{u"prefisso"_s, u"/api/releases/"_s}, {u"stato"_s, 200}, {u"corpo"_s, u"[\"2.0\"]"_s}},
        {{u"prefisso"_s, u"/api/releases/"_s}, {u"stato"_s, 200}, {u"corpo"_s, u"{\"version\":\"../../2.0\"}"_s}},
        // A line break after the version, and a number (2.10 would read as 2.1).
        {{u"prefisso"_s, u"/api/releases/"_s}, {u"stato"_s, 200}, {u"corpo"_s, u"{\"version\":\"3.0\\n\"}"_s}},
        {{u"prefisso"_s, u"/api/releases/"_s}, {u"stato"_s, 200}, {u"corpo"_s, u"{\"version\":3.1}"_s}},
        {{u"prefisso"_s, u"/api/releases/"_s}, {u"chiudi"_s, true}},
    };
    for (const QJsonObject &g : guasti) {
        // The previous fault goes first, so that each round meets only its own.
        sito.server.togliGuasti();
        sito.server.guasto(g);
        const auto trovata = sito.controlla(*a);
        EXPECT_EQ(a->messaggio(), u"Non riesco a contattare il sito: riprova più tardi."_s)
            << QJsonDocument(g).toJson().constData();
        ASSERT_TRUE(trovata) << "the earlier version stays";
        EXPECT_EQ(trovata->versione, u"2.0"_s);
        EXPECT_FALSE(a->controllando());
    }

    // Listening and closing again yields a local port where nobody answers, so the connection is
    // refused at once. The number has to be read before close().
    QTcpServer chiuso;
    ASSERT_TRUE(chiuso.listen(QHostAddress::LocalHost));
    const QString nessuno = u"http://127.0.0.1:%1"_s.arg(chiuso.serverPort());
    chiuso.close();
    // A new service has no earlier version to keep, so here the failed check returns nothing.
    auto b = sito.servizio(u"1.0"_s, nessuno);
    EXPECT_FALSE(sito.controlla(*b));
    EXPECT_EQ(b->messaggio(), u"Non riesco a contattare il sito: riprova più tardi."_s);
}

// The signed installer is downloaded into our private folder, made
// executable, started with the mapped switches, and the program ends with 0.
TEST(Aggiornamenti, InstallaAvviaLInstallatoreEEsce)
{
    Sito sito;
    // The 300000 extra bytes make the download long enough to report progress in steps.
    sito.pubblica(u"2.0"_s, paginaVersione, 300000);
    auto a = sito.servizio();
    ASSERT_TRUE(sito.controlla(*a));
    QList<double> progressi;
    // Gathers the progress at every notification; further down it must begin at 0.0, end at 1.0
    // and never go back.
    QObject::connect(a.get(), &Aggiornamenti::cambiato, [&] {
        if (a->progresso())
            progressi.append(*a->progresso());
    });
    a->installa();
    // The request to exit is awaited, not the start, since it is the sign that the installation
    // got through. Comparing with a list of one 0 also shows that it was asked for once.
    ASSERT_TRUE(aspettaFinche([&] { return !sito.uscite.isEmpty(); }, 20s)) << a->messaggio().toStdString();
    EXPECT_EQ(sito.uscite, QList<int>{0});
    ASSERT_EQ(sito.avviati.size(), 1);
    // In a folder of this download's own inside the private one.
    const QString percorso = sito.avviati[0].value(0);
    EXPECT_EQ(QFileInfo(percorso).fileName(), u"Ondalia_2.0_x86_64-setup.run"_s);
    // Going up twice, from the file to the download's own folder and from there to its parent,
    // must lead to the private folder.
    EXPECT_EQ(QFileInfo(QFileInfo(percorso).path()).path(), QFileInfo(sito.privata).absoluteFilePath());
    // Qt gives each class of users one hexadecimal digit: user 0x0700, group 0x0070, others
    // 0x0007. The mask drops the separate owner bits, so equality means full access for the user
    // and none for group and others, 0700 in Unix terms.
    EXPECT_EQ(QFileInfo(QFileInfo(percorso).path()).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    // The service runs inside the test, so the process id is the test's own. The script only
    // writes the switch down, so nothing gets closed.
    const QStringList argomenti = installatore::argomenti(QCoreApplication::applicationPid(), sito.dir.filePath(u"programma"_s));
    EXPECT_EQ(sito.avviati[0].mid(1), argomenti);
    // The installer runs detached and may write its file after the exit was recorded, so the test
    // waits for content before reading.
    ASSERT_TRUE(aspettaFinche([&] { return QFileInfo(sito.traccia).size() > 0; }, 10s)) << "the installer ran";
    QFile traccia(sito.traccia);
    ASSERT_TRUE(traccia.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(traccia.readAll()).split(u'\n', Qt::SkipEmptyParts), argomenti);
    EXPECT_EQ(QFileInfo(sito.privata).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)
        << "nobody else reads or swaps it";
    EXPECT_TRUE(QFileInfo(percorso).permissions() & QFile::ExeOwner);
    ASSERT_FALSE(progressi.isEmpty());
    EXPECT_EQ(progressi.first(), 0.0);
    EXPECT_EQ(progressi.last(), 1.0);
    EXPECT_TRUE(std::is_sorted(progressi.begin(), progressi.end()));
    EXPECT_TRUE(sito.pagine.isEmpty());
}

// A second tap while the installer downloads does nothing; nor does one
// with no version known.
// What was left in the private folder, a link named like the installer
// above all, is gone before a download: nothing is written through it.
TEST(Aggiornamenti, UnCollegamentoNellaCartellaNonVieneSeguito)
{
    Sito sito;
    sito.pubblica(u"2.0"_s);
    auto a = sito.servizio();
    ASSERT_TRUE(sito.controlla(*a));
    QDir().mkpath(sito.privata);
    // The link's target does not exist yet. Writing through the link would create it, so its
    // absence at the end shows that the link was not followed.
    const QString fuori = sito.dir.filePath(u"fuori.run"_s);
    ASSERT_TRUE(QFile::link(fuori, QDir(sito.privata).filePath(u"Ondalia_2.0_x86_64-setup.run"_s)));
    a->installa();
    // Either outcome ends the wait, an installer started or the page opened, as this test is only
    // about the link.
    ASSERT_TRUE(aspettaFinche([&] { return !sito.uscite.isEmpty() || !sito.pagine.isEmpty(); }, 20s));
    EXPECT_FALSE(QFileInfo::exists(fuori)) << "written through the link";
    EXPECT_FALSE(QFileInfo(QDir(sito.privata).filePath(u"Ondalia_2.0_x86_64-setup.run"_s)).isSymLink());
}

TEST(Aggiornamenti, UnSoloDownloadAllaVolta)
{
    Sito sito;
    sito.pubblica(u"2.0"_s, paginaVersione, 200000);
    auto a = sito.servizio();
    // No check has run, so there is no version to install and the call must leave the progress
    // empty.
    a->installa();
    EXPECT_FALSE(a->progresso()) << "nothing to install yet";
    ASSERT_TRUE(sito.controlla(*a));
    // Pauses of 40 ms while the body is sent, for one request, keep the download running long
    // enough to be caught between 0.2 and 1.0.
    sito.server.guasto({{u"prefisso"_s, u"/dl/"_s}, {u"ritardoCorpoMs"_s, 40}, {u"volte"_s, 1}});
    a->installa();
    ASSERT_TRUE(aspettaFinche([&] { return a->progresso().value_or(0) > 0.2; }, 10s));
    EXPECT_LT(*a->progresso(), 1.0);
    // Two more calls in the middle of the download; both must be ignored, leaving one start and
    // one exit.
    a->installa();
    a->installa();
    ASSERT_TRUE(aspettaFinche([&] { return !sito.uscite.isEmpty(); }, 20s));
    aspettaFinche([] { return false; }, 300ms); // time for a second start, were there one
    EXPECT_EQ(sito.avviati.size(), 1);
    EXPECT_EQ(sito.uscite, QList<int>{0});
}

// Whatever makes an installer unfit: it is deleted, nothing is started, the
// program stays, and the browser opens the version's page.
TEST(Aggiornamenti, InstallatoreInadattoTornaAlSito)
{
    enum class Guasto { unByte, senzaFirma, altraChiave, tagliato, rifiutato, firmaTroncata };
    const std::pair<Guasto, const char *> casi[] = {
        {Guasto::unByte, "un byte cambiato"},     {Guasto::senzaFirma, "senza firma"},
        {Guasto::altraChiave, "un'altra chiave"}, {Guasto::tagliato, "download tagliato"},
        {Guasto::rifiutato, "rifiutato"},         {Guasto::firmaTroncata, "firma troncata"},
    };
    // Each case builds its own site, so no damaged file, fault or recording carries over to the
    // next.
    for (const auto &[guasto, nome] : casi) {
        SCOPED_TRACE(nome);
        Sito sito;
        sito.pubblica(u"2.0"_s, paginaVersione, 100000);
        const QString pubblicato = prova::fileInstallatore(sito.rilasci, u"2.0"_s);
        switch (guasto) {
        // Byte 50000 falls in the filler comment, so an x becomes a y while the size stays the
        // same and the script would still run. Only the signature can tell the difference.
        case Guasto::unByte: {
            QFile f(pubblicato);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(50000);
            f.write("y");
            break;
        }
        case Guasto::senzaFirma:
            ASSERT_TRUE(QFile::remove(pubblicato + u".sig"_s));
            break;
        // The same version is published again with a second key. Its signature is sound, but it
        // does not match the public key the service was given.
        case Guasto::altraChiave: {
            const auto altra = prova::creaChiaveRilascio(sito.dir.filePath(u"altra"_s));
            const QString file = prova::scriviInstallatore(sito.dir.filePath(u"altro"_s), sito.traccia, 100000);
            prova::pubblicaRilascio(sito.rilasci, u"2.0"_s, file, altra, paginaVersione);
            break;
        }
        // The connection ends after 60000 bytes of a file of more than 100000.
        case Guasto::tagliato:
            sito.server.guasto({{u"prefisso"_s, u"/dl/"_s}, {u"tagliaDopo"_s, 60000}});
            break;
        case Guasto::rifiutato:
            sito.server.guasto({{u"prefisso"_s, u"/dl/"_s}, {u"stato"_s, 503}});
            break;
        // The signature file is still there to be fetched, but cut to 63 bytes it can no longer
        // verify.
        case Guasto::firmaTroncata: {
            QFile f(pubblicato + u".sig"_s);
            ASSERT_TRUE(f.resize(63));
            break;
        }
        }
        auto a = sito.servizio();
        // The check must succeed in every case: the damage touches only the installer, its
        // signature or the /dl/ path, not the answer that announces the version.
        ASSERT_TRUE(sito.controlla(*a));
        a->installa();
        // Opening the page is the sign that the attempt was given up; what follows checks that
        // nothing else is left of it.
        ASSERT_TRUE(aspettaFinche([&] { return !sito.pagine.isEmpty(); }, 20s));
        EXPECT_EQ(sito.pagine, QList<QUrl>{QUrl(paginaVersione)});
        EXPECT_EQ(a->messaggio(), u"Download non riuscito: apro il sito."_s);
        EXPECT_FALSE(a->progresso());
        EXPECT_TRUE(sito.avviati.isEmpty());
        EXPECT_TRUE(sito.uscite.isEmpty());
        EXPECT_TRUE(sito.filePrivati().isEmpty()) << sito.filePrivati().join(u' ').toStdString();
        EXPECT_FALSE(QFile::exists(sito.traccia)) << "no process ran";
        EXPECT_TRUE(a->disponibile()) << "the version can be tried again";
    }
}

// The check after start runs only while update notices are on, and the
// notices offer a version only then; the settings group still installs it.
TEST(Aggiornamenti, AvvisiSpentiNessunControlloNeOfferta)
{
    Sito sito;
    sito.pubblica(u"2.0"_s);
    // The same steps with notices off and then on, each round with fresh settings, service and
    // notices.
    for (const bool avvisi : {false, true}) {
        StatoDiProva s;
        aspetta(s.stato.caricaImpostazioni());
        // Written before the service and the notices exist, so that the check at start already
        // finds the choice.
        s.stato.scrivi(preferenze::aggiornamentiAvvisi.chiave.toString(), avvisi);
        auto a = sito.servizio();
        StatoAvvisi strato;
        strato.impostaStato(&s.stato);
        strato.impostaAggiornamenti(a.get());
        ScelteAggiornamenti scelte(s.stato, *a);
        controllaAllAvvio(*a, s.stato, 10ms);
        // With notices on, the wait ends as soon as the check leaves a message, within 5 seconds.
        // With them off, it must run its whole 300 ms without one: the delay is 10 ms, so a check
        // would have begun by then.
        EXPECT_EQ(aspettaFinche([&] { return !a->messaggio().isEmpty(); }, avvisi ? 5s : 300ms), avvisi);
        EXPECT_EQ(a->disponibile().has_value(), avvisi);
        EXPECT_EQ(strato.offerta(), avvisi);

        // A check by hand finds the version in both rounds, but with notices off the offer stays
        // hidden while the settings group can install it.
        sito.controlla(*a); // the settings group's button still works
        EXPECT_TRUE(a->disponibile());
        EXPECT_EQ(strato.offerta(), avvisi);
        EXPECT_EQ(strato.testoOfferta(), avvisi ? u"Ondalia 2.0 è disponibile · Installa"_s : QString());
        EXPECT_TRUE(scelte.installabile());
        EXPECT_EQ(scelte.testoInstalla(), u"Installa Ondalia 2.0"_s);
        EXPECT_EQ(scelte.avvisi(), avvisi);
    }
}

// The settings group's texts follow the service through a check and a download.
TEST(Aggiornamenti, TestiDelGruppo)
{
    Sito sito;
    sito.pubblica(u"2.0"_s, paginaVersione, 200000);
    StatoDiProva s;
    aspetta(s.stato.caricaImpostazioni());
    // An empty running version, which the group must show as a dash.
    auto a = sito.servizio(QString());
    ScelteAggiornamenti scelte(s.stato, *a);
    EXPECT_EQ(scelte.versione(), u"—"_s);
    a = sito.servizio(u"1.0"_s);
    ScelteAggiornamenti g(s.stato, *a);
    EXPECT_EQ(g.versione(), u"1.0"_s);
    EXPECT_FALSE(g.conNuova());
    EXPECT_EQ(g.testoControlla(), u"Controlla aggiornamenti"_s);
    EXPECT_TRUE(g.avvisi()) << "absent means on";
    // The release answer is held back, so the check stays open while its text and the disabled
    // button are looked at.
    sito.server.guasto({{u"prefisso"_s, u"/api/releases/"_s}, {u"trattieni"_s, true}});
    g.controlla();
    EXPECT_EQ(g.testoControlla(), u"Controllo…"_s);
    EXPECT_FALSE(g.controllabile());
    // Removing the faults also lets the held request go, and the check then finds the version.
    sito.server.togliGuasti();
    ASSERT_TRUE(aspettaFinche([&] { return g.conNuova(); }, 5s));
    EXPECT_EQ(g.nota(), u"È disponibile Ondalia 2.0."_s);
    // Slows the download so that the percentage can be read before it finishes.
    sito.server.guasto({{u"prefisso"_s, u"/dl/"_s}, {u"ritardoCorpoMs"_s, 40}});
    g.installa();
    ASSERT_TRUE(aspettaFinche([&] { return a->progresso().value_or(0) > 0.1; }, 10s));
    EXPECT_TRUE(g.testoInstalla().startsWith(u"Scarico… "_s)) << g.testoInstalla().toStdString();
    EXPECT_TRUE(g.testoInstalla().endsWith(u'%'));
    EXPECT_FALSE(g.installabile());
    // Turned off during the download: the choice must reach the stored preference at once, without
    // stopping the installation already under way.
    g.impostaAvvisi(false);
    EXPECT_FALSE(g.avvisi());
    EXPECT_FALSE(moduli::valore(s.stato, preferenze::aggiornamentiAvvisi));
    // Waits for the download to end, so that the service is not destroyed in the middle of it.
    ASSERT_TRUE(aspettaFinche([&] { return !sito.uscite.isEmpty(); }, 20s));
}

} // namespace
