// The sleep inhibitor against the two services that give one. Neither runs
// here (no desktop portal, no logind on a test's bus), so each is a small
// fake on a bus of this test's own, answering as the real one does.
#include "figure/cache_figure.h"
#include "player/lettore.h"
#include "player/motore_mpv.h"
#include "sistema/desktop.h"
#include "sistema/inibizione_sonno.h"

#include "attese.h"
#include "bus_privato.h"
#include "file_audio_di_prova.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using prova::aspettaFinche;

namespace {

class RichiestaFinta : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    std::function<void()> chiusa;
public slots:
    void Close() { chiusa(); }
};

// org.freedesktop.portal.Inhibit: each inhibition is a request object,
// closed to let go.
class PortaleFinto : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")
    Q_PROPERTY(int Attive READ attive)
public:
    explicit PortaleFinto(QDBusConnection bus)
        : _bus(std::move(bus))
    {
    }
    int attive() const { return int(_richieste.size()); }
    uint bandiere = 0;
    QString motivo, chi;

public slots:
    QDBusObjectPath Inhibit(const QString &, uint flags, const QVariantMap &opzioni)
    {
        bandiere = flags;
        motivo = opzioni.value(u"reason"_s).toString();
        chi = message().service();
        const QString percorso = u"/org/freedesktop/portal/desktop/request/%1"_s.arg(++_numero);
        auto richiesta = std::make_unique<RichiestaFinta>();
        richiesta->chiusa = [this, percorso] {
            _bus.unregisterObject(percorso);
            _richieste.erase(percorso);
        };
        _bus.registerObject(percorso, richiesta.get(), QDBusConnection::ExportAllSlots);
        _richieste[percorso] = std::move(richiesta);
        return QDBusObjectPath(percorso);
    }

private:
    QDBusConnection _bus;
    std::map<QString, std::unique_ptr<RichiestaFinta>> _richieste;
    int _numero = 0;
};

// org.freedesktop.login1.Manager.Inhibit: the inhibition lasts as long as
// the caller keeps the descriptor open.
class LogindFinto : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    ~LogindFinto() override
    {
        for (int fd : letture)
            ::close(fd);
    }
    QStringList chiamate;
    QList<int> letture; // our ends of the pipes handed out

    // Every write end handed out is closed: nobody holds an inhibition.
    bool liberate() const
    {
        for (int fd : letture) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 0) != 1 || !(p.revents & POLLHUP))
                return false;
        }
        return true;
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString &cosa, const QString &chi, const QString &perche,
                                    const QString &modo)
    {
        chiamate << QStringList{cosa, chi, perche, modo}.join(u'|');
        int tubo[2];
        if (::pipe(tubo) != 0)
            return {};
        letture << tubo[0];
        QDBusUnixFileDescriptor scrittura(tubo[1]); // a copy of it
        ::close(tubo[1]);
        return scrittura;
    }
};

class Inibizione : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = QDBusConnection::connectToBus(_bus.indirizzo(), u"app-inibizione"_s);
        servizi = QDBusConnection::connectToBus(_bus.indirizzo(), u"servizi-inibizione"_s);
        ASSERT_TRUE(app.isConnected() && servizi.isConnected());
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(u"app-inibizione"_s);
        QDBusConnection::disconnectFromBus(u"servizi-inibizione"_s);
    }
    void offriPortale()
    {
        portale = std::make_unique<PortaleFinto>(servizi);
        ASSERT_TRUE(servizi.registerObject(u"/org/freedesktop/portal/desktop"_s, portale.get(),
                                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(servizi.registerService(u"org.freedesktop.portal.Desktop"_s));
    }
    void offriLogind()
    {
        logind = std::make_unique<LogindFinto>();
        ASSERT_TRUE(servizi.registerObject(u"/org/freedesktop/login1"_s, logind.get(), QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(servizi.registerService(u"org.freedesktop.login1"_s));
    }
    // What the portal holds, asked over the bus as any client would.
    int attiveSulBus()
    {
        const QString r = _bus.esegui(u"dbus-send"_s, {u"--session"_s, u"--print-reply=literal"_s,
                                                       u"--dest=org.freedesktop.portal.Desktop"_s,
                                                       u"/org/freedesktop/portal/desktop"_s,
                                                       u"org.freedesktop.DBus.Properties.Get"_s,
                                                       u"string:org.freedesktop.portal.Inhibit"_s, u"string:Attive"_s});
        return r.isEmpty() ? -1 : r.section(u' ', -1).toInt();
    }

    prova::BusPrivato _bus;
    QDBusConnection app{u""_s};
    QDBusConnection servizi{u""_s};
    std::unique_ptr<PortaleFinto> portale;
    std::unique_ptr<LogindFinto> logind;
};

// A real player playing a file: held while it plays, let go on pause, held
// again on play, let go when the program goes.
TEST_F(Inibizione, TenutaMentreSuonaLasciataInPausaEAllUscita)
{
    offriPortale();
    QTemporaryDir dir;
    prova::TagDiProva tag;
    tag.titolo = u"Lungo"_s;
    tag.secondi = 60;
    const QString brano = dir.filePath(u"lungo.flac"_s);
    ASSERT_TRUE(prova::creaFileAudio(brano, tag));
    Lettore lettore(
        [] { return std::make_unique<MotoreMpv>(QList<std::pair<QString, QString>>{{u"ao"_s, u"null"_s}}); });
    QNetworkAccessManager http;
    CacheFigure figure(dir.filePath(u"figure"_s), http, [] { return nullptr; });
    auto desktop = std::make_unique<IntegrazioneDesktop>(
        IntegrazioneDesktop::Servizi{lettore, figure, {}, dir.filePath(u"copertine"_s), {}, {}}, app, app);
    EXPECT_EQ(attiveSulBus(), 0);

    prova::aspetta(desktop->apri({brano}), 20s);
    ASSERT_TRUE(aspettaFinche([&] { return lettore.staSuonando(); }, 10s));
    EXPECT_TRUE(aspettaFinche([&] { return attiveSulBus() == 1; }, 10s));
    EXPECT_EQ(portale->bandiere, 4u) << "suspend only: the screen may still lock";
    EXPECT_EQ(portale->motivo, u"Riproduzione in corso");
    EXPECT_EQ(portale->chi, app.baseService());

    lettore.pausa();
    EXPECT_TRUE(aspettaFinche([&] { return attiveSulBus() == 0; }, 10s));
    EXPECT_FALSE(desktop->inibizione().attiva());
    lettore.playPausa();
    EXPECT_TRUE(aspettaFinche([&] { return attiveSulBus() == 1; }, 10s));

    desktop.reset();
    EXPECT_TRUE(aspettaFinche([&] { return attiveSulBus() == 0; }, 10s));
    prova::aspetta(lettore.svuota());
}

// Without a portal, logind: the descriptor it gives is the inhibition, and
// one asked for and no longer wanted by the time it comes is let go at once.
TEST_F(Inibizione, SenzaPortaleLogind)
{
    offriLogind();
    InibizioneSonno inibizione(app, app);
    inibizione.imposta(true);
    ASSERT_TRUE(aspettaFinche([&] { return inibizione.attiva(); }, 10s));
    EXPECT_EQ(logind->chiamate, QStringList{u"idle|Ondalia|Riproduzione in corso|block"_s});
    EXPECT_FALSE(logind->liberate());
    inibizione.imposta(false);
    EXPECT_FALSE(inibizione.attiva());
    EXPECT_TRUE(logind->liberate());

    inibizione.imposta(true);
    inibizione.imposta(false);
    ASSERT_TRUE(aspettaFinche([&] { return logind->chiamate.size() == 2 && logind->letture.size() == 2; }, 10s));
    EXPECT_TRUE(aspettaFinche([&] { return logind->liberate(); }, 10s));
    EXPECT_FALSE(inibizione.attiva());
}

// Neither service: playing goes on, nothing is held.
TEST_F(Inibizione, SenzaServiziNonSiFermaNulla)
{
    InibizioneSonno inibizione(app, app);
    int cambi = 0;
    QObject::connect(&inibizione, &InibizioneSonno::cambiata, [&] { ++cambi; });
    inibizione.imposta(true);
    aspettaFinche([] { return false; }, 300ms);
    EXPECT_FALSE(inibizione.attiva());
    EXPECT_EQ(cambi, 0);
}

} // namespace

#include "test_inibizione_sonno.moc"
