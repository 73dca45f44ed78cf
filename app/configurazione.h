#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The addresses the program talks to. Built-in defaults, then the file
// "configurazione.json" in the config folder, then environment variables:
// each layer overrides the one before, key by key. Holds no secret: the
// release key is the public half.
class Configurazione
{
public:
    QString baseMusica;    // music server
    QString baseIdentita;  // identity server
    QString baseRilasci;   // release site
    QString baseTesti;     // lyrics service
    QString paginaProdotto;
    QString paginaDownload; // opened when an installer cannot be used
    // The public key (base64, Ed25519) that signs the installers; the
    // default is the project's release key.
    QString chiaveRilasci;

    static Configurazione predefinita();
    // `avvisi` collects what was ignored (unreadable file, malformed URL) so
    // the caller can log it; loading itself never fails.
    static Configurazione carica(const QString &cartellaConfig,
                                 const QProcessEnvironment &ambiente,
                                 QStringList *avvisi = nullptr);

    static constexpr auto nomeFile = "configurazione.json";
};
