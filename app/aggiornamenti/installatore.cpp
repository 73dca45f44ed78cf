/*
 * Builds the installer's file name and switches, and reads which version is installed in a folder.
 */
#include "aggiornamenti/installatore.h"

#include "versione.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace installatore {

QString nomeFile(const QString &versione)
{
    // "2.1.0" gives "Ondalia_2.1.0_x86_64-setup.run", the name the signature covers too.
    return u"Ondalia_"_s + versione + u"_x86_64-setup.run"_s;
}

QStringList argomenti(qint64 pid, const QString &cartellaProgramma)
{
    return {u"--silenzioso"_s, u"--chiudi-programma="_s + QString::number(pid), u"--riavvia"_s,
            u"--cartella="_s + cartellaProgramma};
}

QString versioneInstallata(const QString &cartella)
{
    QFile file(QDir(cartella).filePath(u"data/versione"_s));
    if (file.open(QIODevice::ReadOnly)) {
        // A blank file counts like a missing one and falls back to the built-in version.
        const QString letta = QString::fromUtf8(file.read(256)).trimmed();
        if (!letta.isEmpty())
            return letta;
    }
    return QString::fromLatin1(ondaliaVersione);
}

} // namespace installatore
