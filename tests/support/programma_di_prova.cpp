/*
 * Builds the whole program against a test server in two ways: avviaProgramma shows it in a window
 * with Main.qml loaded, while applicazioneConLibreria has no window and returns once the library
 * has arrived. Both point the music, identity and release addresses at that server, keep settings
 * and data under the given folder, and give mpv a null audio output. Order matters: the session is
 * saved, the store is handed to Applicazione, the settings are loaded, then avvio starts.
 */
#include "programma_di_prova.h"

#include "applicazione.h"
#include "motore_qml.h"
#include "player/motore_mpv.h"
#include "segreti/archivio_ripiego.h"

#include "attese.h"
#include "server_di_prova.h"

#include <QQuickWindow>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace prova {

Programma avviaProgramma(ServerDiProva &server, const QTemporaryDir &dir, QNetworkAccessManager &http,
                        QQuickWindow &finestra, bool conSessione, const QProcessEnvironment &ambiente)
{
    Configurazione configurazione = Configurazione::predefinita();
    configurazione.baseMusica = server.url();
    configurazione.baseIdentita = server.url();
    configurazione.baseRilasci = server.url();
    auto archivio = std::make_unique<ArchivioRipiego>(dir.filePath(u"impostazioni.json"_s),
                                                      ArchivioRipiego::chiaviSegreteDelProgramma());
    // With conSessione false the store is left as the folder has it. The token goes in now because
    // the store is moved into Applicazione below.
    if (conSessione) {
        Sessione sessione(*archivio);
        aspetta(sessione.salva(server.token()));
    }
    auto *vista = new VistaFinestra(&finestra);
    auto *app = new Applicazione(std::move(archivio), dir.filePath(u"dati"_s), configurazione, http, ambiente,
                                 &finestra, [] {
                                     return std::make_unique<MotoreMpv>(
                                         QList<std::pair<QString, QString>>{{u"ao"_s, u"null"_s}});
                                 });
    app->aggiornamenti().impostaApriPagina([](const QUrl &) {});
    app->registraQml();
    // When the QML fails to load, the first member is null and the caller must check it; the
    // settings and start-up steps are skipped.
    if (!vista->carica(QUrl(u"qrc:/Ondalia/qml/Main.qml"_s)))
        return {nullptr, vista};
    finestra.show();
    aspetta(app->stato().caricaImpostazioni());
    app->avvio().avvia();
    return {app, vista};
}

std::unique_ptr<Applicazione> applicazioneConLibreria(ServerDiProva &server, const QTemporaryDir &dir,
                                                      QNetworkAccessManager &http, const QProcessEnvironment &ambiente)
{
    Configurazione configurazione = Configurazione::predefinita();
    configurazione.baseMusica = server.url();
    configurazione.baseIdentita = server.url();
    configurazione.baseRilasci = server.url();
    auto archivio = std::make_unique<ArchivioRipiego>(dir.filePath(u"impostazioni.json"_s),
                                                      ArchivioRipiego::chiaviSegreteDelProgramma());
    {
        // The inner scope ends the session, which is built on the store, before the store is moved
        // away.
        Sessione sessione(*archivio);
        aspetta(sessione.salva(server.token()));
    }
    auto app = std::make_unique<Applicazione>(std::move(archivio), dir.filePath(u"dati"_s), configurazione, http,
                                              ambiente, nullptr, [] {
                                                  return std::make_unique<MotoreMpv>(
                                                      QList<std::pair<QString, QString>>{{u"ao"_s, u"null"_s}});
                                              });
    app->aggiornamenti().impostaApriPagina([](const QUrl &) {});
    app->aggiornamenti().apri();
    app->registraQml();
    // No device presence: its pending heartbeat would outlive the test.
    app->avvio().avviaPresenza = [](std::shared_ptr<const Api>) {};
    aspetta(app->stato().caricaImpostazioni());
    app->avvio().avvia();
    // The library comes in asynchronously after avvia, so callers get a program whose libreria is
    // already set; after 20 s without it the run aborts.
    if (!aspettaFinche([&] { return app->stato().libreria() != nullptr; }, std::chrono::seconds(20)))
        qFatal("la libreria non è arrivata dal server di prova");
    return app;
}

} // namespace prova
