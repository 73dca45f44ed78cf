#pragma once

#include <QString>

// The release side of ondalia-server, through its own commands: key pairs
// and signed, published installers.
namespace prova {

struct ChiaveRilascio
{
    QString segreta;  // the file with the secret half
    QString pubblica; // base64
};

// A new key pair, the secret half in `file`.
ChiaveRilascio creaChiaveRilascio(const QString &file);

// Publishes `installatore` as `versione` into the release folder, signed with `chiave`.
void pubblicaRilascio(const QString &cartella, const QString &versione, const QString &installatore,
                      const ChiaveRilascio &chiave, const QString &pagina = {});

// The published installer and its signature.
QString fileInstallatore(const QString &cartella, const QString &versione);

// A shell script that writes its arguments, one a line, into `traccia`.
QString scriviInstallatore(const QString &file, const QString &traccia, int byteInPiu = 0);

} // namespace prova
