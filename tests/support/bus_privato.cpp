/*
 * Starts a session bus configured in a temporary folder and runs command-line tools against it.
 * The constructor writes the daemon's configuration, launches it and keeps the address it prints;
 * ambiente puts that address in a tool's environment, and esegui runs the tool there. The
 * destructor stops the daemon.
 */
#include "bus_privato.h"

#include "attese.h"

#include <QFile>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace prova {

BusPrivato::BusPrivato()
{
    QFile configurazione(_cartella.filePath(u"bus.conf"_s));
    if (!configurazione.open(QIODevice::WriteOnly))
        throw std::runtime_error("configurazione del bus non scritta");
    configurazione.write(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:tmpdir=)" + _cartella.path().toUtf8() + R"(</listen>
<auth>EXTERNAL</auth><policy context="default"><allow send_destination="*" eavesdrop="true"/>
<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>)");
    configurazione.close();
    // Without forking, the daemon stays the child that _demone holds, so the destructor can stop
    // it. It prints its address on standard output, the channel read below.
    _demone.start(u"dbus-daemon"_s, {u"--config-file="_s + configurazione.fileName(), u"--nofork"_s,
                                      u"--print-address=1"_s});
    if (!_demone.waitForReadyRead(10000))
        throw std::runtime_error("dbus-daemon non è partito");
    _indirizzo = QString::fromUtf8(_demone.readLine().trimmed());
}

BusPrivato::~BusPrivato()
{
    _demone.terminate();
    if (!_demone.waitForFinished(5000))
        _demone.kill();
    _demone.waitForFinished(5000);
}

QProcessEnvironment BusPrivato::ambiente() const
{
    QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
    a.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, _indirizzo);
    return a;
}

QString BusPrivato::esegui(const QString &programma, const QStringList &argomenti, int *codice) const
{
    QProcess p;
    p.setProcessEnvironment(ambiente());
    p.start(programma, argomenti);
    if (!aspettaFinche([&] { return p.state() == QProcess::NotRunning; }, 20s)) {
        p.kill();
        p.waitForFinished();
    }
    // A tool that crashed or was killed at the 20 s limit reports -1, so it can't be taken for a
    // normal exit.
    if (codice)
        *codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace prova
