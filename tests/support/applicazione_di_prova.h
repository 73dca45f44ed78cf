#pragma once

#include "server_di_prova.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <memory>

class Applicazione;

namespace prova {

// The composition root signed in to its own ondalia-server, the player on
// libmpv's null output, the library loaded: what view tests drive for real.
// Device presence stays off (its waiting heartbeat would outlive the test).
struct ApplicazioneDiProva
{
    explicit ApplicazioneDiProva(ServerDiProva::Opzioni opzioni = {});
    ~ApplicazioneDiProva();

    QTemporaryDir dir;
    std::unique_ptr<ServerDiProva> server;
    std::unique_ptr<QNetworkAccessManager> http;
    std::unique_ptr<Applicazione> app;
};

} // namespace prova
