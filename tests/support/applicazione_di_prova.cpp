/*
 * Brings an Applicazione up against a test server it owns and takes it down again in dependency
 * order. The constructor stores the server's token through a Sessione, hands that same archive to
 * the program, then starts it and blocks until the library is there, so a test can use `app`
 * straight away.
 */
#include "applicazione_di_prova.h"

#include "api/sessione.h"
#include "applicazione.h"
#include "attese.h"
#include "player/motore_mpv.h"
#include "segreti/archivio_ripiego.h"

using namespace Qt::StringLiterals;

namespace prova {

ApplicazioneDiProva::ApplicazioneDiProva(ServerDiProva::Opzioni opzioni)
    : server(std::make_unique<ServerDiProva>(std::move(opzioni)))
    , http(std::make_unique<QNetworkAccessManager>())
{
    Configurazione configurazione = Configurazione::predefinita();
    configurazione.baseMusica = server->url();
    configurazione.baseIdentita = server->url();
    auto archivio = std::make_unique<ArchivioRipiego>(dir.filePath(u"impostazioni.json"_s),
                                                      ArchivioRipiego::chiaviSegreteDelProgramma());
    {
        // The block ends the Sessione, which works on *archivio, before the archive is moved into
        // the program.
        Sessione sessione(*archivio);
        aspetta(sessione.salva(server->token()));
    }
    app = std::make_unique<Applicazione>(std::move(archivio), dir.filePath(u"dati"_s), configurazione, *http,
                                         QProcessEnvironment(), nullptr, [] {
                                             return std::make_unique<MotoreMpv>(
                                                 QList<std::pair<QString, QString>>{{u"ao"_s, u"null"_s}});
                                         });
    app->registraQml();
    // Set before avvia(), so that the start-up already finds the empty function.
    app->avvio().avviaPresenza = [](std::shared_ptr<const Api>) {};
    aspetta(app->stato().caricaImpostazioni());
    app->avvio().avvia();
    // A missing library aborts the whole run through qFatal, since a constructor has no result to
    // report.
    if (!aspettaFinche([this] { return app->stato().libreria() != nullptr; }, std::chrono::seconds(20)))
        qFatal("la libreria non è arrivata dal server di prova");
}

ApplicazioneDiProva::~ApplicazioneDiProva()
{
    // The program was given *http by reference and talks to the server, so it goes first and the
    // server last.
    app.reset();
    http.reset();
    server.reset();
}

} // namespace prova
