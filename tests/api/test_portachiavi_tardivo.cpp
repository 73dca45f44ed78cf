// A keyring that answers only after the program started: this process gets
// its own session bus, and the secrets service on it starts after the
// store's first probe. Its own test program, because a process keeps the
// session bus it first connected to.
#include "api/sessione.h"
#include "segreti/archivio_automatico.h"

#include "attese.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;

namespace {

class BusConPortachiaviTardivo
{
public:
    BusConPortachiaviTardivo()
    {
        // No service directories: nothing is started on demand.
        QFile configurazione(_cartella.filePath(u"bus.conf"_s));
        configurazione.open(QIODevice::WriteOnly);
        configurazione.write(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:tmpdir=)" + _cartella.path().toUtf8() + R"(</listen>
<auth>EXTERNAL</auth><policy context="default"><allow send_destination="*" eavesdrop="true"/>
<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>)");
        configurazione.close();
        _bus.start(u"dbus-daemon"_s, {u"--config-file="_s + configurazione.fileName(), u"--nofork"_s, u"--print-address=1"_s});
        if (!_bus.waitForReadyRead(10000))
            throw std::runtime_error("dbus-daemon non è partito");
        indirizzo = QString::fromUtf8(_bus.readLine().trimmed());
        qputenv("DBUS_SESSION_BUS_ADDRESS", indirizzo.toUtf8());
    }

    ~BusConPortachiaviTardivo()
    {
        for (QProcess *p : {&_portachiavi, &_bus}) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(5000);
        }
    }

    // An unlocked gnome-keyring with its own folders, on this bus only.
    void avviaPortachiavi()
    {
        QDir(_cartella.path()).mkpath(u"run"_s);
        QFile::setPermissions(_cartella.filePath(u"run"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, indirizzo);
        ambiente.insert(u"XDG_RUNTIME_DIR"_s, _cartella.filePath(u"run"_s));
        ambiente.insert(u"XDG_DATA_HOME"_s, _cartella.filePath(u"dati"_s));
        _portachiavi.setProcessEnvironment(ambiente);
        _portachiavi.start(u"gnome-keyring-daemon"_s, {u"--foreground"_s, u"--unlock"_s, u"--components=secrets"_s});
        _portachiavi.write(QByteArray::number(QRandomGenerator::global()->generate64()));
        _portachiavi.closeWriteChannel();
        const bool pronto = prova::aspettaFinche(
            [&] {
                QProcess chiedi;
                chiedi.setProcessEnvironment(ambiente);
                chiedi.start(u"dbus-send"_s, {u"--session"_s, u"--print-reply"_s, u"--dest=org.freedesktop.DBus"_s,
                                              u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus.NameHasOwner"_s,
                                              u"string:org.freedesktop.secrets"_s});
                chiedi.waitForFinished(5000);
                return chiedi.readAll().contains("boolean true");
            },
            std::chrono::seconds(20));
        if (!pronto)
            throw std::runtime_error("gnome-keyring-daemon non risponde");
    }

    QString indirizzo;

private:
    QTemporaryDir _cartella;
    QProcess _bus;
    QProcess _portachiavi;
};

QString servizioDiProva()
{
    return u"ondalia-prova-%1"_s.arg(QRandomGenerator::global()->generate64(), 0, 16);
}

std::unique_ptr<ArchivioAutomatico> archivioDelProgramma(const QString &servizio, const QString &file)
{
    return std::make_unique<ArchivioAutomatico>(
        std::make_unique<PortachiaviSistema>(servizio),
        std::make_unique<ArchivioRipiego>(file, ArchivioRipiego::chiaviSegreteDelProgramma()));
}

TEST(PortachiaviTardivo, SiRiprovaPerISegretiEDopoLUscitaIlTokenNonResta)
{
    for (const char *programma : {"dbus-daemon", "dbus-send", "gnome-keyring-daemon"}) {
        if (!QStandardPaths::findExecutable(QString::fromLatin1(programma)).isEmpty())
            continue;
        if (qEnvironmentVariableIsSet("ONDALIA_PORTACHIAVI_RICHIESTO"))
            FAIL() << programma << " non installato";
        GTEST_SKIP() << programma << " non installato: scripts/setup lo installa";
    }
    BusConPortachiaviTardivo bus;
    QTemporaryDir cartella;
    const QString servizio = servizioDiProva(), altroServizio = servizioDiProva();
    auto archivio = archivioDelProgramma(servizio, cartella.filePath(u"a.json"_s));
    auto altro = archivioDelProgramma(altroServizio, cartella.filePath(u"b.json"_s));

    // At start no keyring answers: settings go to the file, secrets to memory.
    EXPECT_FALSE(aspetta(archivio->leggi(u"impostazioni"_s)));
    EXPECT_TRUE(archivio->senzaPortachiavi());
    EXPECT_FALSE(aspetta(altro->leggi(u"token"_s)));
    aspetta(altro->scrivi(u"impostazioni"_s, u"{}"_s));
    aspetta(altro->scrivi(u"token"_s, u"nuovo"_s)); // signed in meanwhile
    aspetta(altro->rimuovi(u"account"_s));          // ... after a sign-out

    // The keyring comes up, holding what earlier runs stored.
    bus.avviaPortachiavi();
    PortachiaviSistema portachiavi(servizio), altroPortachiavi(altroServizio);
    aspetta(portachiavi.scrivi(u"token"_s, u"salvato"_s));
    aspetta(altroPortachiavi.scrivi(u"token"_s, u"salvato"_s));
    aspetta(altroPortachiavi.scrivi(u"account"_s, u"{}"_s));

    // Reading the token asks the keyring again: the run is signed in.
    Sessione sessione(*archivio);
    EXPECT_EQ(aspetta(sessione.token()), u"salvato");
    EXPECT_FALSE(archivio->senzaPortachiavi());
    // Signing out removes it from the keyring.
    aspetta(sessione.esci());
    EXPECT_FALSE(aspetta(portachiavi.leggi(u"token"_s)));
    EXPECT_FALSE(aspetta(sessione.token()));

    // What changed in memory while the keyring was away reaches it.
    EXPECT_EQ(aspetta(altro->leggi(u"token"_s)), u"nuovo");
    EXPECT_EQ(aspetta(altroPortachiavi.leggi(u"token"_s)), u"nuovo");
    EXPECT_FALSE(aspetta(altroPortachiavi.leggi(u"account"_s)));
    // Settings stay where this run began.
    EXPECT_EQ(aspetta(altro->leggi(u"impostazioni"_s)), u"{}");
    EXPECT_FALSE(aspetta(altroPortachiavi.leggi(u"impostazioni"_s)));
}

} // namespace
