#pragma once

// The start-up screen with its real services against ondalia-server, for the
// tests of the load and of the sign-in screen.
#include "api/sessione.h"
#include "archivio/archivio.h"
#include "archivio/in_linea.h"
#include "aspetto/aspetto.h"
#include "locali/locali.h"
#include "player/lettore.h"
#include "player/motore_mpv.h"
#include "schermi/avvio.h"
#include "segreti/archivio_ripiego.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"

#include "attese.h"
#include "server_di_prova.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

namespace prova {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Requests nobody waits for any more still finish before the test's client
// goes, so their coroutines end instead of staying suspended.
inline void lasciaFinireLeRichieste()
{
    aspettaFinche([] { return false; }, 500ms);
}

struct Banco
{
    ServerDiProva server;
    QTemporaryDir dir;
    QString dati = dir.filePath(u"dati"_s);
    QString musicaLocale = dir.filePath(u"musica"_s);
    ArchivioRipiego archivioSicuro{dir.filePath(u"impostazioni.json"_s), ArchivioRipiego::chiaviSegreteDelProgramma()};
    Aspetto aspetto;
    RiduciTrasparenza trasparenza;
    Stato stato{archivioSicuro, aspetto, trasparenza};
    Sessione sessione{archivioSicuro};
    Lettore lettore{[] { return std::make_unique<MotoreMpv>(QList<std::pair<QString, QString>>{{u"ao"_s, u"null"_s}}); }};
    QNetworkAccessManager http;
    InLinea inLinea;
    Archivio archivio{dati, inLinea, http};
    QProcessEnvironment ambiente = [this] {
        QProcessEnvironment e;
        e.insert(u"ONDALIA_LOCALI_PROVA"_s, musicaLocale);
        return e;
    }();
    Locali locali{dati, ambiente};
    std::unique_ptr<Avvio> avvio;

    explicit Banco(ServerDiProva::Opzioni opzioni = {})
        : server(std::move(opzioni))
    {
        QDir().mkpath(dati);
        QDir().mkpath(musicaLocale);
        nuovoAvvio();
    }
    void nuovoAvvio(QProcessEnvironment extra = {})
    {
        QProcessEnvironment e = ambiente;
        e.insert(extra);
        avvio = std::make_unique<Avvio>(
            ServiziAvvio{sessione, Sso(server.url(), http), stato, lettore, archivio, inLinea, locali, http, server.url()},
            e, TempiAvvio{1s, 3s, 200ms});
    }
    void accedi() { aspetta(sessione.salva(server.token())); }
    bool pronta() { return aspettaFinche([&] { return avvio->pronta(); }, 10s); }
    bool fermo() { return aspettaFinche([&] { return !avvio->caricamento(); }, 10s); }
    // The cache is written after the library shows, and then is this account's.
    bool cacheSalvata()
    {
        return aspettaFinche([&] { return archivio.esisteLibreria(); }) && aspettaFinche([&] {
                   return !aspetta(sessione.copiaEstranea());
               });
    }
};

} // namespace prova
