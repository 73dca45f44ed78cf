#pragma once

#include "api/sessione.h"
#include "archivio/archivio.h"
#include "archivio/in_linea.h"
#include "aspetto/aspetto.h"
#include "aspetto/tema.h"
#include "configurazione.h"
#include "controlli/modo_fuoco.h"
#include "locali/locali.h"
#include "player/lettore.h"
#include "radio/radio.h"
#include "schermi/avvio.h"
#include "schermi/modulo_credenziali.h"
#include "segreti/archivio_sicuro.h"
#include "sistema/sistema.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"
#include "telecomando/telecomando.h"
#include "testi/testi.h"

#include <QObject>
#include <QProcessEnvironment>

#include <memory>

class QNetworkAccessManager;

// Where the program's single instances are made and wired together. Each
// service gets its dependencies here and nowhere else; QML sees them as
// singletons that are these very objects. Tests build their own services.
class Applicazione : public QObject
{
    Q_OBJECT

public:
    // `cartellaDati`: the app data folder (downloads, caches, local index).
    // `motore` makes the player's engine: libmpv with the system's audio
    // output unless given.
    Applicazione(std::unique_ptr<ArchivioSicuro> archivioSicuro, const QString &cartellaDati, Configurazione configurazione,
                 QNetworkAccessManager &http, QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment(),
                 QObject *parent = nullptr, std::function<std::unique_ptr<Motore>()> motore = {});
    ~Applicazione() override;

    // What closing the window waits for (at most 3 seconds): device presence
    // says goodbye.
    QCoro::Task<> fermaPresenza();

    // The instances QML reaches as Ondalia singletons; before any engine
    // asks for them.
    void registraQml();

    Stato &stato() { return _stato; }
    Lettore &lettore() { return _lettore; }
    Archivio &archivio() { return _archivio; }
    InLinea &inLinea() { return _inLinea; }
    Locali &locali() { return _locali; }
    Avvio &avvio() { return _avvio; }
    Aspetto &aspetto() { return _aspetto; }
    Piattaforma &piattaforma() { return _piattaforma; }
    ModuloCredenziali &moduloCredenziali() { return _moduloCredenziali; }
    Telecomando &telecomando() { return _telecomando; }
    Radio &radio() { return _radio; }
    Testi &testi() { return _testi; }

private:
    void collega();

    std::unique_ptr<ArchivioSicuro> _archivioSicuro;
    Configurazione _configurazione;
    Piattaforma _piattaforma;
    ModoFuoco _modoFuoco;
    Aspetto _aspetto;
    RiduciTrasparenza _trasparenza;
    Tema _tema;
    Stato _stato;
    Sessione _sessione;
    Lettore _lettore;
    InLinea _inLinea;
    Archivio _archivio;
    Locali _locali;
    Avvio _avvio;
    ModuloCredenziali _moduloCredenziali;
    Radio _radio;
    Testi _testi;
    Telecomando _telecomando;
};
