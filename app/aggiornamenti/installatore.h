#pragma once

#include <QString>
#include <QStringList>

// This platform's installer: "Ondalia_<version>_x86_64-setup.run", an
// executable that installs the new version into the program's folder and
// starts it again. Its switches stand for the Windows installer's:
//   --silenzioso            /SILENT
//   --chiudi-programma=PID  /CLOSEAPPLICATIONS (waits for that process, ends it if it stays)
//   --riavvia               /RESTARTAPPLICATIONS
//   --cartella=DIR          where the program is installed (the registry's job on Windows)
namespace installatore {

QString nomeFile(const QString &versione);
QStringList argomenti(qint64 pid, const QString &cartellaProgramma);

// The version of the program installed in `cartella`: its package
// information "data/versione", written by the build and by the installer;
// without it, the version this build was made as.
QString versioneInstallata(const QString &cartella);

} // namespace installatore
