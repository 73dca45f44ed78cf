/*
 * Runs the ondalia-server program as a child process to make keys and publish releases, and writes
 * the shell scripts used as installers. Failures throw std::runtime_error, so a test stops at its
 * preparation instead of failing later for an unclear reason.
 */
#include "rilasci_di_prova.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace prova {

namespace {

// A program that cannot start, takes over 20 seconds or exits with a code other than 0 throws,
// with its stderr in the message.
QByteArray esegui(const QStringList &argomenti)
{
    QProcess p;
    p.start(QStringLiteral(ONDALIA_SERVER), argomenti);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        throw std::runtime_error("ondalia-server " + argomenti.join(u' ').toStdString() + ": "
                                 + p.readAllStandardError().toStdString());
    return p.readAllStandardOutput();
}

} // namespace

ChiaveRilascio creaChiaveRilascio(const QString &file)
{
    return {file, QString::fromLatin1(esegui({u"chiave-rilascio"_s, file}).trimmed())};
}

void pubblicaRilascio(const QString &cartella, const QString &versione, const QString &installatore,
                      const ChiaveRilascio &chiave, const QString &pagina)
{
    QStringList argomenti{u"pubblica"_s, cartella, versione, installatore, u"--chiave"_s, chiave.segreta};
    if (!pagina.isEmpty())
        argomenti << u"--pagina"_s << pagina;
    esegui(argomenti);
}

QString fileInstallatore(const QString &cartella, const QString &versione)
{
    return QDir(cartella).filePath(u"ondalia/"_s + versione + u"/Ondalia_"_s + versione + u"_x86_64-setup.run"_s);
}

QString scriviInstallatore(const QString &file, const QString &traccia, int byteInPiu)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("installatore di prova non scritto");
    // The quoted "$@" keeps an argument with spaces on one line. The path sits in single quotes,
    // so it must contain none.
    f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + traccia.toUtf8() + "'\nexit 0\n");
    // A body long enough to arrive in several pieces.
    if (byteInPiu > 0)
        f.write("# " + QByteArray(byteInPiu, 'x') + "\n");
    return file;
}

} // namespace prova
