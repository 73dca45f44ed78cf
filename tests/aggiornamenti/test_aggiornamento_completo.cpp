// The whole update path with the real program: a copy of `ondalia`
// installed in a folder of its own, signed in to ondalia-server, whose
// release site offers a newer version with the demo's installer. The
// self-test run checks, shows the offer and installs; the program ends with
// 0, the installer runs with the mapped switches and starts the new version,
// which finds itself up to date.
#include "aggiornamenti/installatore.h"

#include "attese.h"
#include "rilasci_di_prova.h"
#include "server_di_prova.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using prova::aspettaFinche;
using prova::ServerDiProva;

namespace {

// Runs the real executable as a child process and judges it from outside, by its exit code, its
// standard error and the files it leaves. The release and the server come first, because the
// environment passed to the program carries the server's address and the release's public key. The
// sign-in tool runs in that same environment, so the program finds the session it saved. The first
// run, the installer and the new version then follow one another in the same folders, and the test
// reads their logs and the version file.
QString leggi(const QString &file)
{
    QFile f(file);
    // A file that cannot be opened reads as an empty string, so the polling further down can start
    // before the log exists.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// ASSERT_TRUE returns from the function it stands in, so this has to be void; a failure is
// recorded but the calling test goes on.
void scrivi(const QString &file, const QByteArray &dati)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

TEST(AggiornamentoCompleto, ControlloOffertaInstallazioneRiavvio)
{
    QTemporaryDir dir;
    const QString rilasci = dir.filePath(u"rilasci"_s);
    const auto chiave = prova::creaChiaveRilascio(dir.filePath(u"chiave"_s));
    prova::pubblicaRilascio(rilasci, u"0.2.0"_s, QStringLiteral(ONDALIA_SORGENTI "/scripts/installatore-demo"), chiave,
                            u"https://ondalia.example/0.2.0"_s);
    ServerDiProva::Opzioni o;
    o.rilasci = rilasci;
    ServerDiProva server(o);

    // The program, installed as version 0.1.0.
    const QString cartella = dir.filePath(u"programma"_s);
    // mkpath creates the program's folder and its data folder in one call.
    ASSERT_TRUE(QDir().mkpath(cartella + u"/data"_s));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ONDALIA_ESEGUIBILE), cartella + u"/ondalia"_s));
    ASSERT_TRUE(QFile::link(QStringLiteral(ONDALIA_LIBRERIA), cartella + u"/data/app.so"_s));
    scrivi(cartella + u"/data/versione"_s, "0.1.0\n");

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Private folders keep both tools away from the settings of whoever runs the tests. The
    // owner-only permissions are what the XDG rules ask of the runtime folder.
    for (const char *v : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString d = dir.filePath(QString::fromLatin1(v));
        QDir().mkpath(d);
        QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ambiente.insert(QString::fromLatin1(v), d);
    }
    const QString cartellaProva = dir.filePath(u"prova"_s);
    ambiente.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // The checks below look for messages on standard error, so the info level of this category is
    // switched on explicitly.
    ambiente.insert(u"QT_LOGGING_RULES"_s, u"ondalia.aggiornamenti.info=true"_s);
    ambiente.insert(u"ONDALIA_SERVER_MUSICA"_s, server.url());
    ambiente.insert(u"ONDALIA_SERVER_IDENTITA"_s, server.url());
    ambiente.insert(u"ONDALIA_SITO_RILASCI"_s, server.url());
    ambiente.insert(u"ONDALIA_CHIAVE_RILASCI"_s, chiave.pubblica);
    ambiente.insert(u"ONDALIA_MUTO"_s, u"1"_s);
    ambiente.insert(u"ONDALIA_PROVA"_s, cartellaProva);
    ambiente.insert(u"ONDALIA_PROVA_PASSI"_s, u"attesa-1500,foto-offerta,aggiorna"_s);
    ambiente.insert(u"ONDALIA_PROVA_ESCI"_s, u"1"_s);
    // The environment starts as a copy of the caller's, which might have this variable set.
    ambiente.remove(u"ONDALIA_PROVA_REMOTO"_s);

    QProcess accesso;
    accesso.setProcessEnvironment(ambiente);
    accesso.start(QStringLiteral(ONDALIA_ACCEDI), {server.url(), ServerDiProva::utente()});
    // The password goes through standard input rather than the arguments. Closing the channel
    // afterwards gives the tool an end of file, so it cannot wait for more.
    accesso.write(ServerDiProva::password().toUtf8() + "\n");
    accesso.closeWriteChannel();
    ASSERT_TRUE(accesso.waitForFinished(30000));
    ASSERT_EQ(accesso.exitCode(), 0) << accesso.readAllStandardError().constData();

    QProcess programma;
    programma.setProcessEnvironment(ambiente);
    programma.start(cartella + u"/ondalia"_s);
    ASSERT_TRUE(programma.waitForStarted());
    // Taken while the program runs, since QProcess gives 0 once it has ended. The installer's
    // arguments and log are compared with it.
    const qint64 pid = programma.processId();
    ASSERT_TRUE(programma.waitForFinished(90000)) << "the program should end itself";
    const QByteArray errori = programma.readAllStandardError();
    // Read as soon as the first run ends, because the new version reports to the same path.
    const QString registroPrima = leggi(cartellaProva + u"/prova.log"_s);
    EXPECT_EQ(programma.exitStatus(), QProcess::NormalExit) << errori.constData();
    EXPECT_EQ(programma.exitCode(), 0) << errori.constData();
    EXPECT_TRUE(errori.contains("controllo: È disponibile Ondalia 0.2.0.")) << errori.constData();
    EXPECT_TRUE(registroPrima.contains(u"ok foto-offerta"_s)) << registroPrima.toStdString();
    EXPECT_TRUE(registroPrima.contains(u"aggiorna: attuale 0.1.0, disponibile 0.2.0"_s)) << registroPrima.toStdString();
    EXPECT_TRUE(errori.contains("installatore avviato:")) << errori.constData();
    // The temporary folder disappears with the test, so the picture is copied out when a
    // destination is given.
    if (const QString foto = qEnvironmentVariable("ONDALIA_FOTO"); !foto.isEmpty())
        QFile::copy(cartellaProva + u"/offerta.png"_s, foto + u"/offerta-aggiornamento.png"_s);

    // The installer, then the new version, which reports itself and ends.
    const QString registroInstallazione = cartella + u"/data/installazione.log"_s;
    // The installer is no child of this test, so there is no process to wait for and its log is
    // polled instead.
    ASSERT_TRUE(aspettaFinche([&] { return leggi(registroInstallazione).contains(u"riavviato"_s); }, 30s))
        << leggi(registroInstallazione).toStdString();
    const QString installazione = leggi(registroInstallazione);
    // The expected switches come from the program's own function, given the same process id and
    // folder.
    EXPECT_TRUE(installazione.contains(u"argomenti: "_s + installatore::argomenti(pid, cartella).join(u' ')))
        << installazione.toStdString();
    EXPECT_TRUE(installazione.contains(u"programma %1 chiuso"_s.arg(pid))) << installazione.toStdString();
    EXPECT_EQ(leggi(cartella + u"/data/versione"_s), u"0.2.0\n"_s);
    // Takes what follows the first "riavviato " as a number: "riavviato 4321" and a newline give
    // 4321. Other text after the number would make the conversion return 0, which the next line
    // catches.
    const qint64 nuovo = installazione.section(u"riavviato "_s, 1).trimmed().toLongLong();
    ASSERT_GT(nuovo, 0);
    // Signal 0 delivers nothing and just tells whether the process exists. Waiting until it is
    // gone as well keeps the temporary folder from being removed under a running program.
    const bool nuovaFinita = aspettaFinche(
        [&] { return leggi(cartellaProva + u"/prova.log"_s).contains(u"fine"_s) && ::kill(pid_t(nuovo), 0) != 0; },
        90s);
    // Nothing else would end a new version that hangs, so it is killed before the assertion leaves
    // the test.
    if (!nuovaFinita)
        ::kill(pid_t(nuovo), SIGKILL);
    ASSERT_TRUE(nuovaFinita);
    const QString registroDopo = leggi(cartellaProva + u"/prova.log"_s);
    EXPECT_TRUE(registroDopo.contains(u"aggiorna: attuale 0.2.0, disponibile null"_s)) << registroDopo.toStdString();
    EXPECT_TRUE(registroDopo.contains(u"aggiorna: Hai già l'ultima versione (0.2.0)."_s)) << registroDopo.toStdString();
}

} // namespace
