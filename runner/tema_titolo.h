#pragma once

// The title bar follows the desktop's light or dark preference, best effort:
// the preference comes from the desktop portal ("org.freedesktop.appearance"
// "color-scheme"), and X11 window managers draw the bar the way the
// window's _GTK_THEME_VARIANT asks. Anywhere else nothing changes.
#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

#include <optional>

class QWindow;

// The portal's value: 1 dark, 2 light, 0 (no preference) or anything else
// leaves the bar as it is.
std::optional<bool> titoloScuro(quint32 schemaColori);

// Reads the preference once and then follows its changes.
class PreferenzaColori : public QObject
{
    Q_OBJECT
public:
    PreferenzaColori(const QDBusConnection &bus, QObject *parent = nullptr);
    void leggi();

signals:
    void scuro(bool scuro);

private slots:
    void cambiata(const QString &spazio, const QString &chiave, const QDBusVariant &valore);

private:
    void applica(QVariant valore);

    QDBusConnection _bus;
};

// Never waits: without X11 or a session bus it does nothing.
void seguiTemaTitolo(QWindow *finestra);
