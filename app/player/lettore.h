#pragma once

#include "api/api.h"
#include "player/bersaglio.h"
#include "player/coda.h"
#include "player/guardia_salti.h"
#include "player/motore.h"
#include "player/ripresa.h"
#include "player/bersaglio_remoto.h"
#include "sample/brano.h"
#include "viste/brano_qml.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QQueue>
#include <QTimer>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "player/modello_coda.h"

// Durations the player waits for; tests shorten them.
struct TempiLettore
{
    std::chrono::milliseconds attesaRiposo{500};     // before trusting an idle engine
    std::chrono::milliseconds orologioSimulato{1000}; // one tick of the clock without engine
    std::chrono::milliseconds limitePartenza{10000};  // attendiPartenza gives up
    std::chrono::milliseconds dopoPartenza{150};
    // The recovery
    std::chrono::milliseconds intervalloSonda{5000};            // between two probes of the server
    std::chrono::milliseconds scadenzaRete{30 * 60 * 1000};      // then it gives up
    std::chrono::milliseconds sogliaSospensione{120 * 1000};     // a round this long means we were asleep
    std::chrono::milliseconds limiteProva{30000};                // a retry must sound within this
    // A probe of a host that drops packets would otherwise wait for the
    // system's connect time-out (about 2 minutes here), long enough to be
    // taken for a suspension.
    std::chrono::milliseconds limiteSonda{20000};
    Specchio::Tempi specchio;
};

// The player: the queue, one audio engine that holds the same list, and
// what is playing for every view. Until `collega` gives it the real engine,
// a simulated one plays the queue on a clock.
class Lettore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double secondi READ secondi NOTIFY secondiCambiati)
    Q_PROPERTY(double tempoFine READ tempoFine NOTIFY tempoFineCambiato)
    Q_PROPERTY(QString avviso READ avviso NOTIFY avvisoCambiato)
    Q_PROPERTY(int indice READ indice NOTIFY cambiato)
    Q_PROPERTY(QVariantMap branoCorrente READ branoCorrente NOTIFY cambiato)
    Q_PROPERTY(int durata READ durata NOTIFY cambiato)
    Q_PROPERTY(double avanzamento READ avanzamento NOTIFY secondiCambiati)
    Q_PROPERTY(bool staSuonando READ staSuonando NOTIFY cambiato)
    Q_PROPERTY(bool fermo READ fermo NOTIFY cambiato)
    Q_PROPERTY(double volume READ volume WRITE impostaVolume NOTIFY cambiato)
    Q_PROPERTY(QDateTime fineTimer READ fineTimerQml NOTIFY cambiato)
    Q_PROPERTY(bool fineBrano READ fineBrano NOTIFY cambiato)
    Q_PROPERTY(ModelloCoda *modelloCoda READ modelloCoda CONSTANT)
    Q_PROPERTY(bool inSpecchio READ inSpecchio NOTIFY cambiato)
    Q_PROPERTY(QString nomeUscita READ nomeUscita NOTIFY cambiato)
    Q_PROPERTY(BranoQml brano READ brano NOTIFY cambiato)

public:
    using Dove = Coda::Dove;

    explicit Lettore(std::function<std::unique_ptr<Motore>()> fabbricaMotore, TempiLettore tempi = {},
                     QObject *parent = nullptr);
    ~Lettore() override;

    // What the player asks of the rest of the program.
    std::function<std::int64_t()> adessoMs;                          // a steady clock
    std::function<std::int64_t()> oraMs;                             // ms since the Unix epoch
    std::function<bool()> inLinea = [] { return true; };
    std::function<std::optional<QString>(const QString &id)> fileScaricato = [](const QString &) {
        return std::optional<QString>();
    };
    std::function<void()> controllaSessione;
    std::function<void(const QList<BranoRef> &daQui)> alCambioBrano;
    // Is the music server reachable now? (the recovery's probe)
    std::function<QCoro::Task<bool>()> serverRaggiungibile;
    Coda::Mescola mescola; // shuffles in place; tests seed it

    QCoro::Task<> collega(std::shared_ptr<const Api> api);
    // The real engine also before a sign-in: local files need no server.
    QCoro::Task<> preparaMotore() { return collega(_api); }

    Q_INVOKABLE void riproduci(const QList<BranoRef> &brani, int da = 0, bool casuale = false)
    {
        _bersaglio->riproduci(brani, da, casuale);
    }
    Q_INVOKABLE void salta(int indice) { _bersaglio->salta(indice); }
    Q_INVOKABLE void avanti() { _bersaglio->avanti(); }
    Q_INVOKABLE void indietro() { _bersaglio->indietro(); }
    Q_INVOKABLE void vaiA(double frazione) { _bersaglio->vaiA(frazione); }
    Q_INVOKABLE void vaiASecondi(double secondi);
    Q_INVOKABLE void playPausa() { _bersaglio->playPausa(); }
    Q_INVOKABLE void pausa() { _bersaglio->pausa(); }
    Q_INVOKABLE void riprendi() { _bersaglio->riprendi(); }
    Q_INVOKABLE void impostaVolume(double volume) { _bersaglio->impostaVolume(volume); }
    QCoro::Task<> svuota();
    // Until the current item has started; `inPausa`: until it has opened,
    // for an item opened paused.
    QCoro::Task<> attendiPartenza(bool inPausa = false);
    // Here, not on a mirrored output: the list stands paused at the start of
    // entry `da` (taking over a paused playback).
    void riproduciInPausa(const QList<BranoRef> &brani, int da);

    // Queue edits: the queue changes at once, the engine follows.
    QCoro::Task<> aggiungiInCoda(const QList<BranoRef> &brani, bool daApp = false)
    {
        return _bersaglio->inserisci(brani, daApp ? Dove::inFondo : Dove::dopoIMiei);
    }
    QCoro::Task<> inserisciDopo(const QList<BranoRef> &brani) { return _bersaglio->inserisci(brani, Dove::subito); }
    QCoro::Task<> togli(int indice) { return _bersaglio->togli(indice); }
    QCoro::Task<> sposta(int da, int a, std::optional<bool> mio = std::nullopt) { return _bersaglio->sposta(da, a, mio); }
    QCoro::Task<> mescolaProssimi() { return _bersaglio->mescolaProssimi(); }

    // Another device plays the account's audio: this player shows it and
    // sends it the commands. `arriva`: the audio is coming here, a take-over
    // installs the queue, so the mirrored one stays shown until then.
    void diventaSpecchio(UscitaRemota *uscita) { _specchio.diventa(uscita); }
    void smettiSpecchio(bool arriva = false) { _specchio.smetti(arriva); }
    Specchio::Esito mostraRemoto(const QJsonObject &stato, const std::function<BranoRef(const QString &)> &trova)
    {
        return _specchio.mostra(stato, trova);
    }
    void uscitaSilenziosa() { _specchio.silenzio(); }
    bool inSpecchio() const { return _specchio.uscita() != nullptr; }
    QString nomeUscita() const { return inSpecchio() ? _specchio.uscita()->nomeUscita() : QString(); }
    const QList<int> &indiciRemoti() const { return _specchio.indiciRemoti(); }
    // Advances with every change of the queue's entries.
    quint64 versioneCoda() const { return _versioneCoda; }
    // Advances when the queue is replaced or emptied, not when it is edited.
    quint64 generazioneCoda() const { return _generazioneCoda; }
    int mieiInAttesa() const { return _coda.mieiInAttesa(_indice); }
    int numeroVoce(int indice) const { return _coda.numero(indice); }
    int posizioneVoce(int numero) const { return _coda.posizione(numero); }

    QList<BranoRef> coda() const { return _coda.brani(); }
    const Coda &voci() const { return _coda; }
    QList<bool> segni() const; // the marks, as long as the queue
    int indice() const { return _indice; }
    bool staSuonando() const { return _staSuonando; }
    bool fermo() const { return _fermo; }
    double volume() const { return _volume; }
    double secondi() const { return _secondi; }
    double tempoFine() const { return _tempoFine; }
    QString avviso() const { return _avviso; }
    BranoRef corrente() const;
    QVariantMap branoCorrente() const;
    BranoQml brano() const { return BranoQml(corrente()); }
    int durata() const;
    double avanzamento() const;
    QStringList playlistMpv() const; // the real engine's items; empty before `collega`
    const std::optional<QString> &ultimoErrore() const { return _ultimoErrore; }
    Motore *motore() const { return _motore.get(); }
    ModelloCoda *modelloCoda() const { return _modello; }

    void impostaAvviso(const QString &testo); // "" is none
    std::optional<int> qualita;

    // Sound: set the fields, then apply.
    int bassi = 0;      // 0-100
    int aria = 0;       // 0-100
    int spazialita = 0; // 0-100
    bool livellamento = true;
    bool esclusivo = false;
    void applicaFiltri();
    double guadagnoDb(const Brano &brano) const;
    void applicaGuadagno(); // after levelling was switched
    QCoro::Task<> impostaEsclusivo(bool attivo);

    // Sleep timer
    void impostaTimer(std::optional<std::chrono::milliseconds> durata);
    void impostaFineBrano();
    const std::optional<QDateTime> &fineTimer() const { return _fineTimer; }
    QDateTime fineTimerQml() const { return _fineTimer.value_or(QDateTime()); }
    bool fineBrano() const { return _fineBrano; }

    Ripresa::Stato statoRipresa() const { return _ripresa.stato(); }

    // Queue view: the edits as QML calls them, started here and left to finish.
    // `mio` undefined keeps the entry's mark.
    Q_INVOKABLE void togliDallaCoda(int indice);
    Q_INVOKABLE void spostaNellaCoda(int da, int a, const QVariant &mio = {});
    Q_INVOKABLE void mescolaLaCoda();

signals:
    void cambiato();
    void secondiCambiati();
    void tempoFineCambiato();
    void avvisoCambiato();
    void passoFinito();

private:
    // What this player gives its engine target, its recovery and its mirror:
    // each of them sees only its own side.
    class Qui;
    class PerRipresa;
    class PerSpecchio;

    // This device's engine as the target of the commands.
    void riproduciQui(const QList<BranoRef> &brani, int da, bool casuale, bool suona = true);
    void saltaQui(int indice);
    void avantiQui();
    void indietroQui();
    void vaiAQui(double frazione);
    void playPausaQui();
    void pausaQui();
    void riprendiQui();
    void impostaVolumeQui(double volume);
    QCoro::Task<> togliQui(int indice);
    QCoro::Task<> spostaQui(int da, int a, std::optional<bool> mio);
    QCoro::Task<> mescolaProssimiQui();

    struct Apertura
    {
        QList<VoceMotore> voci; // taken when it was asked for
        int inizio = 0;
        quint64 generazione = 0;
        bool suona = true;
    };

    void ascoltaMotore();
    bool riproducibile(const Brano &b) const;
    QList<BranoRef> soloRiproducibili(const QList<BranoRef> &brani) const;
    VoceMotore voce(const BranoRef &b);
    QString filtriPer(const Brano &b) const;
    std::optional<QString> filtriDaCaricare(const QString &indirizzo) const;
    void nuovaCoda(const QList<BranoRef> &brani);
    void codaModificata();

    QCoro::Task<> inCatena(std::function<QCoro::Task<>()> passo);
    quint64 accoda(std::function<QCoro::Task<>()> passo);
    QCoro::Task<> attendiPasso(quint64 passo);
    void avviaCatena();
    QCoro::Task<> eseguiCatena();
    void apri(int inizio, bool suona = true);
    QCoro::Task<> passoApertura();
    QCoro::Task<> aperturaFallita(QString errore, quint64 generazione);
    QCoro::Task<> passoFerma();
    QCoro::Task<> fermaTutto(); // not a coroutine: returns the engine step
    std::shared_ptr<bool> segnaPartenza(QObject *contesto, bool inPausa);
    void impostaFermo(bool fermo);
    void codaVuota();
    QCoro::Task<> fermaMpv(); // not a coroutine: returns the engine step
    void riparti(int i);
    void comandoSalto(const QString &testo);
    void suonaComando();
    void avvisaCambio();
    void impostaSecondi(double s);
    void impostaTempoFine(double t);
    void impostaStaSuonando(bool attivo);
    void fermaAllaFine(EsitoGuardia esito, const QString &riga);

    // Engine events
    void suPlaylist(const QStringList &indirizzi, int indice);
    void suSuonando(bool attivo);
    void suPosizione(qint64 ms, double durata);
    void suErrore(const QString &testo);
    void suRegistro(const QString &prefisso, const QString &livello, const QString &testo);
    void suParametriAudio(const QString &frequenza, const QString &formato, const QString &canali);
    void suCompletato(bool fine);
    void suRiposo();
    QCoro::Task<> controlloRiposo();

    void timerScaduto();

    QCoro::Task<> inserisci(const QList<BranoRef> &brani, Dove dove); // not a coroutine: returns the engine step
    QCoro::Task<> inFila(std::optional<QList<ModificaMotore>> modifiche);

    std::function<std::unique_ptr<Motore>()> _fabbricaMotore;
    TempiLettore _tempi;
    std::unique_ptr<Motore> _motore;
    bool _simulato = true;
    std::shared_ptr<const Api> _api;
    GuardiaSalti _guardia;
    std::unique_ptr<PerRipresa> _perRipresa;
    Ripresa _ripresa;
    ModelloCoda *_modello = nullptr;
    std::unique_ptr<BersaglioLettore> _qui;
    BersaglioLettore *_bersaglio = nullptr;
    std::unique_ptr<PerSpecchio> _perSpecchio;
    Specchio _specchio;
    quint64 _versioneCoda = 0;

    Coda _coda;
    int _indice = -1;
    bool _staSuonando = false;
    double _volume = 0.8;
    double _secondi = 0;
    double _tempoFine = 0;
    QString _avviso;
    bool _fermo = false;
    int _aperture = 0;
    std::optional<QString> _ultimoErrore;
    std::optional<QString> _formatoAudio;
    std::optional<Apertura> _aperturaInAttesa;
    quint64 _generazioneCoda = 0;
    quint64 _generazioneMotore = 0;
    QHash<QString, BranoRef> _perIndirizzo; // the engine's addresses and their tracks

    std::optional<QDateTime> _fineTimer;
    bool _fineBrano = false;
    QTimer _timerSpegnimento;
    QTimer _attesaRiposo; // an idle engine is trusted only once it stays idle

    QQueue<std::pair<quint64, std::function<QCoro::Task<>()>>> _passi;
    quint64 _passiAccodati = 0;
    quint64 _passiFiniti = 0;
    bool _catenaAttiva = false;
};
