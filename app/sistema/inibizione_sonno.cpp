#include "sistema/inibizione_sonno.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(logInibizione, "ondalia.inibizione")

namespace {
constexpr uint sospensione = 4; // the portal's flag for suspending the machine
}

InibizioneSonno::InibizioneSonno(QDBusConnection sessione, QDBusConnection sistema, QObject *parent)
    : QObject(parent)
    , _sessione(std::move(sessione))
    , _sistema(std::move(sistema))
{
}

InibizioneSonno::~InibizioneSonno()
{
    // The portal also lets go when our connection closes; logind when the
    // descriptor does.
    _serve = false;
    lascia(false);
}

void InibizioneSonno::imposta(bool serve)
{
    if (serve == _serve)
        return;
    _serve = serve;
    // An answer still on its way is judged when it arrives.
    if (_inAttesa)
        return;
    if (_serve && !attiva())
        chiediPortale();
    else if (!_serve && attiva())
        lascia();
}

// Calls never block: the answer comes to the event loop, and a test's own
// service on the same thread can give it.
void InibizioneSonno::chiediPortale()
{
    _inAttesa = true;
    QDBusMessage chiamata = QDBusMessage::createMethodCall(u"org.freedesktop.portal.Desktop"_s,
                                                           u"/org/freedesktop/portal/desktop"_s,
                                                           u"org.freedesktop.portal.Inhibit"_s, u"Inhibit"_s);
    chiamata << QString() << sospensione << QVariantMap{{u"reason"_s, QString::fromLatin1(motivo)}};
    auto *attesa = new QDBusPendingCallWatcher(_sessione.asyncCall(chiamata), this);
    connect(attesa, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> risposta = *w;
        if (risposta.isError()) {
            qCInfo(logInibizione).noquote() << "portale non disponibile:" << risposta.error().message();
            chiediLogind();
            return;
        }
        _richiesta = risposta.value().path();
        ottenuta();
    });
}

void InibizioneSonno::chiediLogind()
{
    QDBusMessage chiamata = QDBusMessage::createMethodCall(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s,
                                                           u"org.freedesktop.login1.Manager"_s, u"Inhibit"_s);
    // "idle" holds off sleeping on idle without refusing a suspend the user asks for.
    chiamata << u"idle"_s << u"Ondalia"_s << QString::fromLatin1(motivo) << u"block"_s;
    auto *attesa = new QDBusPendingCallWatcher(_sistema.asyncCall(chiamata), this);
    connect(attesa, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusUnixFileDescriptor> risposta = *w;
        if (risposta.isError()) {
            qCWarning(logInibizione).noquote() << "il computer potrebbe sospendersi durante l'ascolto:"
                                               << risposta.error().message();
            _inAttesa = false;
            return;
        }
        _descrittore = risposta.value();
        ottenuta();
    });
}

void InibizioneSonno::ottenuta()
{
    _inAttesa = false;
    emit cambiata();
    if (!_serve)
        lascia();
}

void InibizioneSonno::lascia(bool avvisa)
{
    if (_richiesta) {
        QDBusMessage chiusura = QDBusMessage::createMethodCall(u"org.freedesktop.portal.Desktop"_s, *_richiesta,
                                                               u"org.freedesktop.portal.Request"_s, u"Close"_s);
        _sessione.send(chiusura);
        _richiesta.reset();
    }
    _descrittore = QDBusUnixFileDescriptor();
    if (avvisa)
        emit cambiata();
}
