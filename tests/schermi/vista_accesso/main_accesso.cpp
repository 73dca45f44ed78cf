// The sign-in screen's view tests: real screens' states (a desktop whose
// browser opens, one whose browser does not, and a television) against
// ondalia-server. With
// ONDALIA_SCATTI set to a folder, the screenshots go there too.
#include "api/sessione.h"
#include "aspetto/aspetto.h"
#include "aspetto/tema.h"
#include "controlli/modo_fuoco.h"
#include "motore_qml.h"
#include "schermi/accesso.h"
#include "segreti/archivio_ripiego.h"
#include "servizi_qml.h"
#include "sistema/sistema.h"
#include "stato/riduci_trasparenza.h"

#include "server_di_prova.h"

#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

#include <memory>

using namespace Qt::StringLiterals;

// Qt Quick Test builds this object before the application exists and then calls its slots by name,
// so the names must stay as they are. The constructor therefore only registers plain members, and
// whatever needs a running application, such as the network, waits for applicationAvailable().
class Preparazione : public QObject
{
    Q_OBJECT
public:
    Preparazione()
    {
        Tema::registra(&_tema);
        serviziQml::istanza<Piattaforma> = &_piattaforma;
        serviziQml::istanza<RiduciTrasparenza> = &_trasparenza;
    }

public slots:
    void applicationAvailable()
    {
        // The order matters: the session keeps to the archive it is given, and schermo()
        // dereferences the server, the network manager and the session, so all of them must exist
        // before the first screen.
        _server = std::make_unique<prova::ServerDiProva>();
        _archivio = std::make_unique<ArchivioRipiego>(_dir.filePath(u"impostazioni.json"_s),
                                                      ArchivioRipiego::chiaviSegreteDelProgramma());
        _modoFuoco = std::make_unique<ModoFuoco>(); // watches the application's events
        serviziQml::istanza<ModoFuoco> = _modoFuoco.get();
        _sessione = std::make_unique<Sessione>(*_archivio);
        _http = std::make_unique<QNetworkAccessManager>();
        _desktop = schermo(false);
        // Replacing the opener fixes the outcome of each desktop state and keeps a real browser
        // from starting during the tests.
        _desktop->apriNelBrowser = [](const QUrl &) { return false; };
        _browser = schermo(false);
        _browser->apriNelBrowser = [](const QUrl &) { return true; };
        _tv = schermo(true);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        preparaMotoreQml(*engine);
        // The names the QML tests use for the three screens. The context does not take ownership:
        // the objects stay with the unique_ptr members.
        engine->rootContext()->setContextProperty(u"accessoDesktop"_s, _desktop.get());
        engine->rootContext()->setContextProperty(u"accessoBrowser"_s, _browser.get());
        engine->rootContext()->setContextProperty(u"accessoTv"_s, _tv.get());
        engine->rootContext()->setContextProperty(u"cartellaScatti"_s, qEnvironmentVariable("ONDALIA_SCATTI"));
    }
    void cleanupTestCase()
    {
        // Screens go first, because they were built on the session and the network manager. The
        // manager goes before the server it talks to.
        _desktop.reset();
        _browser.reset();
        _tv.reset();
        _http.reset();
        _server.reset();
    }

private:
    std::unique_ptr<Accesso> schermo(bool tv)
    {
        // The callback ends at once, so a completed sign-in leads nowhere: no library is loaded
        // and the screen's own state is all there is to test.
        return std::make_unique<Accesso>(ServiziAccesso{Sso(_server->url(), *_http), *_sessione,
                                                        [](QString) -> QCoro::Task<> { co_return; }, tv});
    }

    Aspetto _aspetto;
    // Built from _aspetto, so it must stay declared after it.
    Tema _tema{_aspetto};
    Piattaforma _piattaforma{QProcessEnvironment()};
    RiduciTrasparenza _trasparenza;
    std::unique_ptr<ModoFuoco> _modoFuoco;
    QTemporaryDir _dir;
    std::unique_ptr<QNetworkAccessManager> _http;
    std::unique_ptr<prova::ServerDiProva> _server;
    std::unique_ptr<ArchivioRipiego> _archivio;
    std::unique_ptr<Sessione> _sessione;
    std::unique_ptr<Accesso> _desktop; // its browser does not open
    std::unique_ptr<Accesso> _browser;
    std::unique_ptr<Accesso> _tv;
};

QUICK_TEST_MAIN_WITH_SETUP(accesso, Preparazione)

#include "main_accesso.moc"
