// The colour preference read through a stand-in for the desktop portal on the
// test's own session bus (scripts/con-portachiavi starts one).
#include "attese.h"
#include "tema_titolo.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Answers on the bus as the portal would. The class info sets the interface name under which the
// exported slot is reached; without it Qt would derive one from the class, and calls naming the
// portal's interface would not match.
class PortaleDiProva : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    quint32 schema = 1;

public slots:
    // Like the real portal, "Read" wraps the value in one variant more.
    QDBusVariant Read(const QString &spazio, const QString &chiave)
    {
        // Other settings get an empty variant, so a client that asks for the wrong namespace or
        // key never sees the colour value.
        if (spazio != u"org.freedesktop.appearance"_s || chiave != u"color-scheme"_s)
            return {};
        // fromValue is what makes the second layer: building a QDBusVariant straight from another
        // one would merely copy it.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(schema)));
    }
};

TEST(PreferenzaColori, LeggeESegueIlPortale)
{
    // Service and client are two separately named connections in one process, so the reads and
    // signals pass between them over the bus.
    QDBusConnection servizio = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"portale-di-prova"_s);
    if (!servizio.isConnected())
        GTEST_SKIP() << "nessun bus di sessione";
    PortaleDiProva portale;
    ASSERT_TRUE(servizio.registerObject(u"/org/freedesktop/portal/desktop"_s, &portale,
                                        QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(servizio.registerService(u"org.freedesktop.portal.Desktop"_s));

    QDBusConnection cliente = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"cliente-di-prova"_s);
    PreferenzaColori preferenza(cliente);
    QSignalSpy scuro(&preferenza, &PreferenzaColori::scuro);
    preferenza.leggi();
    ASSERT_TRUE(prova::aspettaFinche([&] { return scuro.size() == 1; }));
    EXPECT_TRUE(scuro.at(0).at(0).toBool());

    // The signal carries its value in a single variant, unlike the reply of Read, so the client
    // has to unwrap both shapes.
    const auto cambia = [&](quint32 valore) {
        QDBusMessage segnale = QDBusMessage::createSignal(u"/org/freedesktop/portal/desktop"_s,
                                                          u"org.freedesktop.portal.Settings"_s, u"SettingChanged"_s);
        segnale << u"org.freedesktop.appearance"_s << u"color-scheme"_s
                << QVariant::fromValue(QDBusVariant(valore));
        ASSERT_TRUE(servizio.send(segnale));
    };
    cambia(2);
    ASSERT_TRUE(prova::aspettaFinche([&] { return scuro.size() == 2; }));
    EXPECT_FALSE(scuro.at(1).at(0).toBool());
    // No preference leaves the bar alone; the next real one still counts.
    cambia(0);
    // Messages from one connection arrive in order, so by the time 1 is heard 0 has been handled.
    // Had 0 emitted anything, it would have taken the third place checked below.
    cambia(1);
    ASSERT_TRUE(prova::aspettaFinche([&] { return scuro.size() == 3; }));
    EXPECT_TRUE(scuro.at(2).at(0).toBool());

    servizio.unregisterService(u"org.freedesktop.portal.Desktop"_s);
    // A connection stays registered under its name after the local objects go, so both are closed
    // by name.
    QDBusConnection::disconnectFromBus(u"cliente-di-prova"_s);
    QDBusConnection::disconnectFromBus(u"portale-di-prova"_s);
}

} // namespace

#include "test_tema_titolo.moc"
