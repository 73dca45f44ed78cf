/*
 * Carries the desktop's colour preference from a D-Bus reply to a property on an X11 window.
 * seguiTemaTitolo checks the platform and the bus, ties a PreferenzaColori to the window and
 * starts leggi. The reply and the later change signals both end in applica, which unwraps the
 * number and emits scuro, and the handler connected there writes the property through xcb. The
 * D-Bus call is asynchronous, so the window keeps its own look until the event loop delivers an
 * answer.
 */
#include "tema_titolo.h"

#include "registro_runner.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

const QString servizio = u"org.freedesktop.portal.Desktop"_s;
const QString percorso = u"/org/freedesktop/portal/desktop"_s;
const QString interfaccia = u"org.freedesktop.portal.Settings"_s;
const QString spazioAspetto = u"org.freedesktop.appearance"_s;
const QString chiaveSchema = u"color-scheme"_s;

// Costs one round trip to the X server. The 0 asks the server to create the atom if it does not
// exist yet, so XCB_ATOM_NONE here means that no reply came.
xcb_atom_t atomo(xcb_connection_t *connessione, const char *nome)
{
    const auto richiesta = xcb_intern_atom(connessione, 0, uint16_t(std::strlen(nome)), nome);
    xcb_intern_atom_reply_t *risposta = xcb_intern_atom_reply(connessione, richiesta, nullptr);
    const xcb_atom_t a = risposta ? risposta->atom : xcb_atom_t(XCB_ATOM_NONE);
    // The caller owns an xcb reply and frees it with free, which also accepts the null of a failed
    // request.
    std::free(risposta);
    return a;
}

void applicaSuX11(QWindow *finestra, bool scuro)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t *connessione = x11->connection();
    const xcb_atom_t variante = atomo(connessione, "_GTK_THEME_VARIANT");
    const xcb_atom_t utf8 = atomo(connessione, "UTF8_STRING");
    if (variante == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    const QByteArray valore = scuro ? "dark" : "light";
    // Format 8 makes the length a count of bytes, 4 for "dark" and 5 for "light". Replace mode
    // overwrites the value of an earlier change.
    xcb_change_property(connessione, XCB_PROP_MODE_REPLACE, xcb_window_t(finestra->winId()), variante, utf8, 8,
                        uint32_t(valore.size()), valore.constData());
    // xcb queues requests, so without the flush the change could wait until something else sends
    // the queue.
    xcb_flush(connessione);
}

} // namespace

std::optional<bool> titoloScuro(quint32 schemaColori)
{
    switch (schemaColori) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

PreferenzaColori::PreferenzaColori(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , _bus(bus)
{
}

void PreferenzaColori::leggi()
{
    QDBusMessage messaggio = QDBusMessage::createMethodCall(servizio, percorso, interfaccia, u"Read"_s);
    messaggio << spazioAspetto << chiaveSchema;
    // The watcher is a child of this object, so destroying the object also drops a call still
    // waiting. The timeout is two seconds.
    auto *attesa = new QDBusPendingCallWatcher(_bus.asyncCall(messaggio, 2000), this);
    connect(attesa, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *attesa) {
        attesa->deleteLater();
        const QDBusPendingReply<QDBusVariant> risposta = *attesa;
        if (risposta.isError())
            return;
        applica(risposta.value().variant());
        // Followed only where a portal answered.
        _bus.connect(servizio, percorso, interfaccia, u"SettingChanged"_s, this,
                     SLOT(cambiata(QString, QString, QDBusVariant)));
    });
}

void PreferenzaColori::cambiata(const QString &spazio, const QString &chiave, const QDBusVariant &valore)
{
    if (spazio == spazioAspetto && chiave == chiaveSchema)
        applica(valore.variant());
}

void PreferenzaColori::applica(QVariant valore)
{
    // "Read" wraps the value in one variant more than the signal does.
    while (valore.metaType() == QMetaType::fromType<QDBusVariant>())
        valore = valore.value<QDBusVariant>().variant();
    // The flag tells a value that cannot be converted from a real 0, so such a value is dropped.
    bool numero = false;
    const quint32 schema = valore.toUInt(&numero);
    if (!numero)
        return;
    if (const auto s = titoloScuro(schema))
        emit scuro(*s);
}

void seguiTemaTitolo(QWindow *finestra)
{
    // Without an address the bus library might start a bus of its own.
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
        || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The window is parent and receiver, so the preference object and the captured pointer do not
    // outlive it.
    auto *preferenza = new PreferenzaColori(bus, finestra);
    QObject::connect(preferenza, &PreferenzaColori::scuro, finestra, [finestra](bool scuro) {
        qCInfo(logRunner) << "barra del titolo" << (scuro ? "scura" : "chiara");
        applicaSuX11(finestra, scuro);
    });
    preferenza->leggi();
}
