#pragma once

#include "aggiornamenti/aggiornamenti.h"
#include "aggiunte/aggiunte.h"
#include "api/sessione.h"
#include "ascolto/ascolto.h"
#include "archivio/archivio.h"
#include "archivio/in_linea.h"
#include "aspetto/aspetto.h"
#include "aspetto/tema.h"
#include "configurazione.h"
#include "controlli/modo_fuoco.h"
#include "figure/cache_figure.h"
#include "locali/locali.h"
#include "menu/azioni_brano.h"
#include "pagine/ordini_anticipati.h"
#include "player/lettore.h"
#include "impostazioni/assistenza.h"
#include "impostazioni/scelte_aggiornamenti.h"
#include "impostazioni/qualita_streaming.h"
#include "impostazioni/scelte_aspetto.h"
#include "impostazioni/scelte_locali.h"
#include "impostazioni/scelte_senza_rete.h"
#include "impostazioni/scelte_suono.h"
#include "impostazioni/dati_scheda_account.h"
#include "prova/ganci_guscio.h"
#include "radio/radio.h"
#include "schermi/accesso.h"
#include "schermi/avvio.h"
#include "segreti/archivio_sicuro.h"
#include "sistema/sistema.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"
#include "telecomando/telecomando.h"
#include "tv/frecce_tv.h"
#include "tv/notte_tv.h"
#include "testi/testi.h"

#include <QObject>
#include <QProcessEnvironment>

#include <memory>

class IntegrazioneDesktop;
class Prova;
class QNetworkAccessManager;
class QQuickWindow;
class QWindow;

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

    // Media keys, the sleep inhibitor and files opened from outside, for
    // the program's window; on the session and system buses.
    void avviaDesktop(QWindow &finestra);
    IntegrazioneDesktop *desktop() { return _desktop.get(); }

    // The self-test run in `finestra` when the environment asks for one.
    void avviaProva(QQuickWindow &finestra, const QProcessEnvironment &ambiente);

    Stato &stato() { return _stato; }
    Sessione &sessione() { return _sessione; }
    Lettore &lettore() { return _lettore; }
    Archivio &archivio() { return _archivio; }
    InLinea &inLinea() { return _inLinea; }
    Locali &locali() { return _locali; }
    Avvio &avvio() { return _avvio; }
    Aspetto &aspetto() { return _aspetto; }
    RiduciTrasparenza &riduciTrasparenza() { return _trasparenza; }
    Piattaforma &piattaforma() { return _piattaforma; }
    Accesso &accesso() { return _accesso; }
    Telecomando &telecomando() { return _telecomando; }
    Radio &radio() { return _radio; }
    Testi &testi() { return _testi; }
    Ascolto &ascolto() { return _ascolto; }
    GanciGuscio &ganciGuscio() { return _ganciGuscio; }
    CacheFigure &figure() { return _figure; }
    AzioniBrano &azioniBrano() { return _azioniBrano; }
    ScelteLocali &scelteLocali() { return _scelteLocali; }
    DatiSchedaAccount &datiSchedaAccount() { return _datiSchedaAccount; }
    Aggiornamenti &aggiornamenti() { return _aggiornamenti; }
    Aggiunte &aggiunte() { return _aggiunte; }
    FrecceTv &frecceTv() { return _frecceTv; }
    NotteTv &notteTv() { return _notteTv; }
    // The process's test trace slot: empty unless a self-test run is active,
    // which points it at its report. The television navigation traces its
    // focus moves through it.
    std::function<void(const QString &)> &tracciaProva() { return _tracciaProva; }

private:
    void collega();
    ServiziNotte serviziNotte();

    std::unique_ptr<ArchivioSicuro> _archivioSicuro;
    QNetworkAccessManager &_http;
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
    Accesso _accesso;
    Radio _radio;
    Testi _testi;
    Telecomando _telecomando;
    Ascolto _ascolto;
    GanciGuscio _ganciGuscio;
    CacheFigure _figure;
    AzioniBrano _azioniBrano;
    Assistenza _assistenza;
    QualitaStreaming _qualita{_stato};
    ScelteAspetto _scelteAspetto{_aspetto, _trasparenza, _stato};
    ScelteSuono _scelteSuono{_stato, _lettore};
    ScelteSenzaRete _scelteSenzaRete{_stato, _archivio, _lettore};
    ScelteLocali _scelteLocali;
    DatiSchedaAccount _datiSchedaAccount;
    Aggiornamenti _aggiornamenti;
    ScelteAggiornamenti _scelteAggiornamenti{_stato, _aggiornamenti};
    OrdiniAnticipati _ordini{_stato};
    Aggiunte _aggiunte{_stato};
    std::function<void(const QString &)> _tracciaProva;
    FrecceTv _frecceTv{_tracciaProva};
    NotteTv _notteTv;
    std::unique_ptr<IntegrazioneDesktop> _desktop; // goes before the player it follows
    std::unique_ptr<Prova> _prova; // goes first: it empties the trace slot
};
