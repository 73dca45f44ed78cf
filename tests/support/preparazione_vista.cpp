/*
 * Builds the server, the program and the test object when the first QML engine appears, then
 * prepares each engine and gives it the same Banco.
 */
#include "preparazione_vista.h"

#include "applicazione.h"
#include "motore_qml.h"
#include "programma_di_prova.h"

#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QQmlEngine>

using namespace Qt::StringLiterals;

PreparazioneVista::PreparazioneVista() = default;

PreparazioneVista::~PreparazioneVista()
{
    // Covers a run where the slot was never called; after it, resetting the empty pointers does
    // nothing.
    cleanupTestCase();
}

void PreparazioneVista::qmlEngineAvailable(QQmlEngine *engine)
{
    if (!_app) {
        _server = std::make_unique<prova::ServerDiProva>(opzioniServer());
        _http = std::make_unique<QNetworkAccessManager>();
        _app = prova::applicazioneConLibreria(*_server, _dir, *_http, ambiente());
        _banco = creaBanco(*_app, *_server);
    }
    preparaMotoreQml(*engine);
    engine->rootContext()->setContextProperty(u"Banco"_s, _banco.get());
}

// The `Banco` and the program go before the server they talk to.
void PreparazioneVista::cleanupTestCase()
{
    _banco.reset();
    _app.reset();
    _http.reset();
    _server.reset();
}
