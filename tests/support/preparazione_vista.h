#pragma once

#include "server_di_prova.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <memory>

class Applicazione;
class QNetworkAccessManager;
class QQmlEngine;

// The set-up of a Qt Quick test of the views, made once for the whole run:
// ondalia-server, the program signed in with its library, and the `Banco`
// object the tests call into. A test says which server and which `Banco`.
class PreparazioneVista : public QObject
{
    Q_OBJECT

public:
    PreparazioneVista();
    ~PreparazioneVista() override;

public slots:
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();

protected:
    virtual prova::ServerDiProva::Opzioni opzioniServer() { return {}; }
    virtual QProcessEnvironment ambiente() { return {}; }
    virtual std::unique_ptr<QObject> creaBanco(Applicazione &app, prova::ServerDiProva &server) = 0;
    // The program's folder: its settings file "impostazioni.json" and its data.
    const QTemporaryDir &cartella() const { return _dir; }

private:
    QTemporaryDir _dir;
    std::unique_ptr<prova::ServerDiProva> _server;
    std::unique_ptr<QNetworkAccessManager> _http;
    std::unique_ptr<Applicazione> _app;
    std::unique_ptr<QObject> _banco;
};
