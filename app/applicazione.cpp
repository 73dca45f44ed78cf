/*
 * Builds the program's long-lived services, hands each one the references and callbacks it works
 * through, and owns them all as members. The constructor makes them in dependency order, then
 * collega() adds the links that cannot be constructor arguments because one of the two sides does
 * not exist yet. registraQml() publishes the addresses of the same members to QML. avviaDesktop()
 * and avviaProva() add the two parts that need a window and so cannot be made with the rest.
 */
#include "applicazione.h"

#include "aggiornamenti/firma_installatore.h"
#include "aggiornamenti/installatore.h"
#include "api/sso.h"
#include "moduli/moduli.h"
#include "player/motore_mpv.h"
#include "player/segui_preferenze.h"
#include "prova/prova.h"
#include "moduli/chiavi_preferenze.h"
#include "registro/registro.h"
#include "ricerca/indice_ricerca.h"
#include "sistema/desktop.h"

#include "ascolto/ascolto_qml.h"
#include "servizi_qml.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

#include <chrono>

namespace {

// Reduces the result of a check to its version text, nullopt when none was found. A free coroutine
// gets its pointer copied into its own frame; a capturing lambda written as a coroutine would read
// its captures from the lambda object, which may be gone when the wait ends. `aggiornamenti`
// itself has to outlive the wait.
QCoro::Task<std::optional<QString>> versioneTrovata(Aggiornamenti *aggiornamenti)
{
    const std::optional<Versione> trovata = co_await aggiornamenti->controlla();
    co_return trovata ? std::optional<QString>(trovata->versione) : std::nullopt;
}

} // namespace

// Members are built in the order the header declares them, whatever the order here, and many
// receive references to others: `_inLinea` must stay declared above `_archivio`, and `_sessione`,
// `_stato`, `_lettore`, `_archivio` and `_locali` above `_avvio`. `archivioSicuro` and
// `configurazione` are moved from at the start, so the later initialisers read the members
// `_archivioSicuro` and `_configurazione`, not the parameters. Destruction runs the other way
// round, so a service goes before those it refers to.
Applicazione::Applicazione(std::unique_ptr<ArchivioSicuro> archivioSicuro, const QString &cartellaDati,
                           Configurazione configurazione, QNetworkAccessManager &http, QProcessEnvironment ambiente,
                           QObject *parent, std::function<std::unique_ptr<Motore>()> motore)
    : QObject(parent)
    , _archivioSicuro(std::move(archivioSicuro))
    , _http(http)
    , _configurazione(std::move(configurazione))
    , _piattaforma(ambiente)
    , _tema(_aspetto)
    , _stato(*_archivioSicuro, _aspetto, _trasparenza)
    , _sessione(*_archivioSicuro)
    , _lettore(motore ? std::move(motore) : [] { return std::unique_ptr<Motore>(std::make_unique<MotoreMpv>()); })
    , _archivio(cartellaDati, _inLinea, http)
    , _locali(cartellaDati, ambiente)
    , _avvio(ServiziAvvio{_sessione, Sso(_configurazione.baseIdentita, http), _stato, _lettore, _archivio, _inLinea,
                          _locali, http, _configurazione.baseMusica},
             ambiente)
    , _accesso(ServiziAccesso{Sso(_configurazione.baseIdentita, http), _sessione,
                              [this](QString token) { return _avvio.tokenOttenuto(std::move(token)); },
                              _piattaforma.tv()})
    , _radio(_lettore, [this] { return _stato.libreria(); })
    , _testi(cartellaDati, _configurazione.baseTesti, http)
    , _telecomando(ServiziTelecomando{*_archivioSicuro, _lettore, [this](const QString &id) { return _stato.brano(id); },
                                      [this] { return _inLinea.valore(); },
                                      [this](const QString &testo) { _stato.mostraAvviso(testo); },
                                      [this] { return _radio.casualeORadio(); }, _piattaforma.tv()})
    , _ascolto(_lettore, _stato, _testi, [] {
        // The steady clock does not jump when the system time is changed. Its zero point is
        // arbitrary, so only the difference between two of these values means anything.
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count());
    })
    , _figure(QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("figure")),
              http, [this] { return _stato.api(); })
    , _azioniBrano(ServiziAzioni{_lettore, _stato, _archivio, _inLinea, _radio, _configurazione.paginaProdotto,
                                 &Piattaforma::condividi})
    , _assistenza(Assistenza::Servizi{&testoRegistro, &Piattaforma::condividi,
                                      [this](const QString &testo) { _stato.mostraAvviso(testo); }})
    , _scelteLocali(_stato, _locali, ambiente)
    , _datiSchedaAccount(DatiSchedaAccount::Servizi{_sessione, Sso(_configurazione.baseIdentita, http),
                                            _configurazione.baseIdentita, [this] { return _stato.api(); }})
    , _aggiornamenti(Aggiornamenti::Servizi{
          http, _configurazione.baseRilasci, _configurazione.paginaDownload,
          firmaInstallatore::chiavePubblica(_configurazione.chiaveRilasci).value_or(QByteArray()),
          QDir(cartellaDati).filePath(QStringLiteral("aggiornamenti")), QCoreApplication::applicationDirPath(),
          [] { return installatore::versioneInstallata(QCoreApplication::applicationDirPath()); },
          [](const QString &programma, const QStringList &argomenti) {
              // Detached, so that the started program survives this process when the next callback
              // ends the event loop. The result says whether it could be started at all.
              return QProcess::startDetached(programma, argomenti);
          },
          [](int codice) { QCoreApplication::exit(codice); }, [](const QUrl &url) { QDesktopServices::openUrl(url); }})
    , _notteTv(serviziNotte())
{
    // Left to the body, when all members exist and the callbacks may name whichever they need.
    collega();
}

// The slot is cleared only while it still holds this object's cache: if a second instance has
// registered its own since, that one stays. The body runs before the members are destroyed, so the
// cache is withdrawn while it is still alive.
Applicazione::~Applicazione()
{
    // Picture requests queued by views that outlive us find no cache, not a dead one.
    if (serviziQml::istanza<CacheFigure> == &_figure)
        serviziQml::istanza<CacheFigure> = nullptr;
}

// Gives the night mode its way to the player, the screen and the stored minutes. It is called from
// the initialiser list for `_notteTv`, by which time `_lettore` and `_stato` are already built;
// the lambdas hold only `this` and look the services up when they run.
ServiziNotte Applicazione::serviziNotte()
{
    return {[this](notte::Media m) {
                // There is no default branch on purpose of the type: with each value named, a
                // compiler can warn here when Media gains a new one.
                switch (m) {
                case notte::Media::playPausa: _lettore.playPausa(); break;
                case notte::Media::riprendi: _lettore.riprendi(); break;
                case notte::Media::pausa: _lettore.pausa(); break;
                case notte::Media::avanti: _lettore.avanti(); break;
                case notte::Media::indietro: _lettore.indietro(); break;
                case notte::Media::nessuna: break;
                }
            },
            &sistema::schermoTcl,
            [this]() -> std::optional<qint64> {
                // A missing preference is passed on as nullopt and not as 0, so the receiver can
                // tell "not set" from zero minutes. The callback after this one writes the same
                // key as a qint64, the type that toLongLong() reads back here; the two must go on
                // using one key and one type.
                const auto v = _stato.leggi(preferenze::notteMinuti.chiave.toString(), TipoPreferenza::intero);
                return v ? std::optional(v->toLongLong()) : std::nullopt;
            },
            [this](int minuti) { _stato.scrivi(preferenze::notteMinuti.chiave.toString(), qint64(minuti)); }};
}

// Called once, from the constructor. The links made here run against the order of construction:
// the player is built before the archive it asks for files, the archive before the radio it calls,
// and the start-up service before the remote control it starts and stops.
void Applicazione::collega()
{
    seguiPreferenze(_stato, _lettore);
    // A remote control has no pointer to hide the focus highlight with.
    _modoFuoco.impostaSempre(_piattaforma.tv());

    // The player plays downloaded copies and skips what cannot play offline.
    _lettore.inLinea = [this] { return _inLinea.valore(); };
    // Gives the path of the copy, or nullopt when the archive has none for that track.
    _lettore.fileScaricato = [this](const QString &id) { return _archivio.file(id); };
    // The list starts with the track now playing: the archive skips that one when it downloads
    // ahead, and passes it to the radio.
    _lettore.alCambioBrano = [this](const QList<BranoRef> &daQui) { _archivio.suCambioBrano(daQui); };

    // Second half of the path of a track change: the player tells the archive, which first queues
    // the coming tracks and then calls the radio through this.
    _archivio.radioSuBrano = [this](const BranoRef &brano) { _radio.radioSuBrano(brano); };
    // Asked when a download starts, so a quality changed in the meantime counts from the next
    // track and not for the one in progress.
    _archivio.qualita = [this] { return _lettore.qualita; };
    _archivio.finestraAttiva = [this] { return moduli::finestraAttiva(_stato); };
    connect(&_archivio, &Archivio::avviso, &_stato, &Stato::mostraAvviso);

    // Every library installed gets its search index on a worker, so that no
    // keystroke waits for it.
    connect(&_stato, &Stato::cambiato, this, [this] {
        // With no library present there is nothing to index, and the signal passes without effect.
        if (const auto &libreria = _stato.libreria())
            ricerca::IndiceRicerca::prepara(*libreria);
    });

    // The start-up service decides when presence begins and ends, but knows the remote control
    // only through these two callbacks.
    _avvio.avviaPresenza = [this](std::shared_ptr<const Api> api) { _telecomando.avvia(std::move(api)); };
    _avvio.fermaPresenza = [this] { _telecomando.ferma(); };

    // The sign-in screen follows the start-up screen's state.
    const auto ingressiAccesso = [this] {
        _accesso.setCaricamento(_avvio.caricamento());
        _accesso.setErrore(_avvio.errore());
        _accesso.setPerche(_avvio.perche());
        _accesso.setAltro(_avvio.altro());
    };
    // `_accesso` is the context object, so the connection ends with it and the lambda cannot run
    // on a sign-in screen already destroyed.
    connect(&_avvio, &Avvio::cambiato, &_accesso, ingressiAccesso);
    // Run once by hand too: the signal tells of later changes only, and the state present now
    // would otherwise stay unseen until the next one.
    ingressiAccesso();
}

// Not a coroutine itself: the remote control's own task goes straight to the caller, who awaits
// it.
QCoro::Task<> Applicazione::fermaPresenza()
{
    return _telecomando.ferma();
}

// The slots hold plain pointers, one for each type, and ownership stays with this object.
// Registering another instance overwrites them all, so the last one registered is the one QML
// finds. A new service that QML needs takes both a member and a line here; the theme alone goes
// through its own registration function.
void Applicazione::registraQml()
{
    Tema::registra(&_tema);
    serviziQml::istanza<Lettore> = &_lettore;
    serviziQml::istanza<Stato> = &_stato;
    serviziQml::istanza<Archivio> = &_archivio;
    serviziQml::istanza<InLinea> = &_inLinea;
    serviziQml::istanza<Locali> = &_locali;
    serviziQml::istanza<Avvio> = &_avvio;
    serviziQml::istanza<Aspetto> = &_aspetto;
    serviziQml::istanza<Piattaforma> = &_piattaforma;
    serviziQml::istanza<ModoFuoco> = &_modoFuoco;
    serviziQml::istanza<RiduciTrasparenza> = &_trasparenza;
    serviziQml::istanza<Accesso> = &_accesso;
    serviziQml::istanza<Telecomando> = &_telecomando;
    serviziQml::istanza<Radio> = &_radio;
    serviziQml::istanza<GanciGuscio> = &_ganciGuscio;
    serviziQml::istanza<Ascolto> = &_ascolto;
    serviziQml::istanza<CacheFigure> = &_figure;
    serviziQml::istanza<AzioniBrano> = &_azioniBrano;
    serviziQml::istanza<Assistenza> = &_assistenza;
    serviziQml::istanza<QualitaStreaming> = &_qualita;
    serviziQml::istanza<ScelteAspetto> = &_scelteAspetto;
    serviziQml::istanza<ScelteSuono> = &_scelteSuono;
    serviziQml::istanza<ScelteSenzaRete> = &_scelteSenzaRete;
    serviziQml::istanza<ScelteLocali> = &_scelteLocali;
    serviziQml::istanza<DatiSchedaAccount> = &_datiSchedaAccount;
    serviziQml::istanza<Aggiunte> = &_aggiunte;
    serviziQml::istanza<Aggiornamenti> = &_aggiornamenti;
    serviziQml::istanza<ScelteAggiornamenti> = &_scelteAggiornamenti;
    serviziQml::istanza<FrecceTv> = &_frecceTv;
    serviziQml::istanza<NotteTv> = &_notteTv;
}

// Both callbacks capture the window by reference, so it must live as long as the integration can
// call them. A second call replaces the integration, and the new one is built before the old one
// is destroyed.
void Applicazione::avviaDesktop(QWindow &finestra)
{
    const auto alza = [&finestra] {
        if (finestra.windowStates() & Qt::WindowMinimized)
            finestra.showNormal();
        else
            finestra.show();
        // Showing is not enough for a window that is already visible behind others: raise() puts
        // it on top, and requestActivate() asks the window system for the focus, which may be
        // refused.
        finestra.raise();
        finestra.requestActivate();
    };
    // Through the window's own close path, which says goodbye to the other devices.
    const auto esci = [&finestra] { finestra.close(); };
    const QString copertine = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                                  .filePath(QString::fromLatin1(Locali::nomeCopertine));
    _desktop = std::make_unique<IntegrazioneDesktop>(
        IntegrazioneDesktop::Servizi{_lettore, _figure, [this](const QString &t) { _stato.mostraAvviso(t); },
                                     copertine, alza, esci},
        QDBusConnection::sessionBus(), QDBusConnection::systemBus());
}

void Applicazione::avviaProva(QQuickWindow &finestra, const QProcessEnvironment &ambiente)
{
    // The self-test reaches the updater only through these callbacks. The last one hands over a
    // fixed Versione, 9.9.9, built here and not fetched.
    AggiornamentiProva aggiornamenti{
        [this] { return _aggiornamenti.versioneAttuale(); }, [this] { return versioneTrovata(&_aggiornamenti); },
        [this] { return _aggiornamenti.installaEAttendi(); }, [this] { return _aggiornamenti.messaggio(); },
        [this] { _aggiornamenti.fingi(Versione{QStringLiteral("9.9.9"), QString()}); }};
    // The leading :: is needed: inside this class the member of the same name hides the free
    // function, and the call would not find it.
    _prova = ::avviaProva(ServiziProva{finestra, _stato, _lettore, _ganciGuscio,
                                       Sso(_configurazione.baseIdentita, _http), _tracciaProva,
                                       std::move(aggiornamenti),
                                       [this] { emit _ganciGuscio.notteRichiesta(); }, &_aggiunte},
                          ambiente);
}
