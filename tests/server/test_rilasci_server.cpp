// The release site: what `pubblica` leaves in the folder is what the routes
// serve, signature beside the installer; nothing outside the folder is reachable.
#include "cliente_http.h"
#include "server_di_prova.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::ServerDiProva;

namespace {

// Runs the server binary once as a command and returns its exit code, which the tests read as done
// (0) or refused. Standard output is collected only when the caller passes a place for it. The
// wait is bounded at 20 seconds.
int esegui(const QStringList &argomenti, QByteArray *uscita = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(ONDALIA_SERVER), argomenti);
    p.waitForFinished(20000);
    if (uscita)
        *uscita = p.readAllStandardOutput();
    return p.exitCode();
}

TEST(ServerRilasci, PubblicaEServeInstallatoreEFirma)
{
    QTemporaryDir dir;
    const QString rilasci = dir.filePath(u"rilasci"_s), chiave = dir.filePath(u"chiave"_s);
    QByteArray pubblica;
    ASSERT_EQ(esegui({u"chiave-rilascio"_s, chiave}, &pubblica), 0);
    // The command prints the public half in base64, 32 bytes once decoded; the secret half goes to
    // the file.
    EXPECT_EQ(QByteArray::fromBase64(pubblica.trimmed()).size(), 32);
    // Qt reports the owner's rights twice, as Owner (0x7000) and User (0x0700) bits. The mask
    // drops the first set, so the comparison says read and write for us and nothing for group or
    // others.
    EXPECT_EQ(QFileInfo(chiave).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser) << "the secret half is ours";
    EXPECT_NE(esegui({u"chiave-rilascio"_s, chiave}), 0) << "an existing key is never overwritten";

    ServerDiProva::Opzioni o;
    o.rilasci = rilasci;
    ServerDiProva server(o);
    ClienteHttp c(server.url()); // no token: the site is public
    EXPECT_EQ(c.get("/api/releases/ondalia/latest").stato, 404) << "nothing published yet";

    QFile installatore(dir.filePath(u"setup"_s));
    ASSERT_TRUE(installatore.open(QIODevice::WriteOnly));
    installatore.write(QByteArray(100000, 'a'));
    installatore.close();
    // Published while the server is already running: the same instance that answered 404 must now
    // find the release without a restart.
    ASSERT_EQ(esegui({u"pubblica"_s, rilasci, u"2.1"_s, installatore.fileName(), u"--chiave"_s, chiave,
                      u"--pagina"_s, u"https://ondalia.example/2.1"_s}),
              0);
    Risposta ultima = c.get("/api/releases/ondalia/latest");
    EXPECT_EQ(ultima.stato, 200);
    EXPECT_EQ(ultima.oggetto(), (QJsonObject{{u"version"_s, u"2.1"_s}, {u"url"_s, u"https://ondalia.example/2.1"_s}}));
    // The served name is built from the version, not from the "setup" file that was passed in.
    const Risposta file = c.get("/dl/ondalia/2.1/Ondalia_2.1_x86_64-setup.run");
    EXPECT_EQ(file.stato, 200);
    EXPECT_EQ(file.corpo, std::string(100000, 'a'));
    EXPECT_EQ(c.get("/dl/ondalia/2.1/Ondalia_2.1_x86_64-setup.run.sig").corpo.size(), 64u);

    ASSERT_EQ(esegui({u"pubblica"_s, rilasci, u"2.2"_s, installatore.fileName(), u"--chiave"_s, chiave}), 0);
    // The whole object is compared, so without --pagina the "url" key must be missing, not empty
    // or left over from 2.1.
    EXPECT_EQ(c.get("/api/releases/ondalia/latest").oggetto(), (QJsonObject{{u"version"_s, u"2.2"_s}}))
        << "the newest published, without a page of its own";
    // The version becomes part of a path, so one that climbs out of the folder is refused.
    EXPECT_NE(esegui({u"pubblica"_s, rilasci, u"../2.3"_s, installatore.fileName(), u"--chiave"_s, chiave}), 0);
    EXPECT_NE(esegui({u"pubblica"_s, rilasci, u"2.3"_s, installatore.fileName(), u"--chiave"_s, dir.filePath(u"setup"_s)}), 0)
        << "no secret key in that file";

    // The key lies beside the release folder, and the first two paths try to climb to it with
    // encoded slashes. The others ask for a hidden name, a file that was not published and a bare
    // folder. All look the same from outside: 404.
    for (const char *fuori : {"/dl/ondalia/2.1/..%2F..%2Fchiave", "/dl/ondalia/..%2F..%2F/chiave", "/dl/ondalia/2.1/.hidden",
                              "/dl/ondalia/2.1/Ondalia_9_x86_64-setup.run", "/dl/ondalia/2.1"})
        EXPECT_EQ(c.get(fuori).stato, 404) << fuori;
}

// Faults for the player's tests: refusal, a body cut short, a slow body.
TEST(ServerRilasci, Guasti)
{
    QTemporaryDir dir;
    const QString rilasci = dir.filePath(u"rilasci"_s), chiave = dir.filePath(u"chiave"_s);
    ASSERT_EQ(esegui({u"chiave-rilascio"_s, chiave}), 0);
    QFile installatore(dir.filePath(u"setup"_s));
    ASSERT_TRUE(installatore.open(QIODevice::WriteOnly));
    installatore.write(QByteArray(80000, 'b'));
    installatore.close();
    ASSERT_EQ(esegui({u"pubblica"_s, rilasci, u"3.0"_s, installatore.fileName(), u"--chiave"_s, chiave}), 0);
    ServerDiProva::Opzioni o;
    o.rilasci = rilasci;
    ServerDiProva server(o);
    ClienteHttp c(server.url());
    const std::string percorso = "/dl/ondalia/3.0/Ondalia_3.0_x86_64-setup.run";

    // With "volte" at 1 a fault is spent by one matching request, so each download below meets
    // just the fault armed before it.
    server.guasto({{u"prefisso"_s, u"/dl/"_s}, {u"stato"_s, 503}, {u"volte"_s, 1}});
    EXPECT_EQ(c.get(percorso).stato, 503);
    server.guasto({{u"prefisso"_s, u"/dl/"_s}, {u"tagliaDopo"_s, 1000}, {u"volte"_s, 1}});
    const Risposta tagliata = c.get(percorso);
    // A client may report a broken transfer as no answer at all (0) or as a short body; either one
    // shows the cut.
    EXPECT_TRUE(tagliata.stato == 0 || tagliata.corpo.size() < 80000u);
    server.guasto({{u"prefisso"_s, u"/dl/"_s}, {u"ritardoCorpoMs"_s, 50}, {u"volte"_s, 1}});
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(c.get(percorso).corpo.size(), 80000u);
    // 80000 bytes over 16384 make 4.9, so five pieces and about 250 ms of waits at 50 ms each; 200
    // leaves some slack.
    EXPECT_GE(t.elapsed(), 200) << "five pieces of 16 KiB, each after a wait";
}

} // namespace
