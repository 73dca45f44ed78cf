#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace prova {

// A D-Bus daemon of this test's own, so that names taken here (the player's,
// a fake portal's) meet nobody else's. Nothing is started on demand.
class BusPrivato
{
public:
    BusPrivato();
    ~BusPrivato();

    const QString &indirizzo() const { return _indirizzo; }
    // The environment of a tool (playerctl, dbus-send) that talks on this bus.
    QProcessEnvironment ambiente() const;
    // Runs the tool with the event loop turning, so that services of this
    // process answer it; its standard output, trimmed. Empty on failure.
    QString esegui(const QString &programma, const QStringList &argomenti, int *codice = nullptr) const;

private:
    QTemporaryDir _cartella;
    QProcess _demone;
    QString _indirizzo;
};

} // namespace prova
