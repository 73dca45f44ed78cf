#pragma once

#include "api/api.h"
#include "player/guardia_salti.h"
#include "player/motore.h"
#include "sample/brano.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QQueue>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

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
};

// The player: the queue, one audio engine that holds the same list, and
// what is playing for every view. Without engine (or without a session) a
// simulated clock plays the queue.
class Lettore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double secondi READ secondi NOTIFY secondiCambiati)
    Q_PROPERTY(double tempoFine READ tempoFine NOTIFY tempoFineCambiato)
    Q_PROPERTY(QString avviso READ avviso NOTIFY avvisoCambiato)

public:
    enum class Dove { subito, dopoIMiei, inFondo };
    enum class Ripresa { nessuna, inCorso, inProva };
    enum class EsitoAttesa { aspetta, pronta, scaduta, sospesa };

    explicit Lettore(std::function<std::unique_ptr<Motore>()> fabbricaMotore, TempiLettore tempi = {},
                     QObject *parent = nullptr);
    ~Lettore() override;

    // What the player asks of the rest of the program.
    std::function<std::int64_t()> adessoMs;                          // a steady clock
    std::function<bool()> inLinea = [] { return true; };
    std::function<std::optional<QString>(const QString &id)> fileScaricato = [](const QString &) {
        return std::optional<QString>();
    };
    std::function<void()> controllaSessione;
    std::function<void(const QList<BranoRef> &daQui)> alCambioBrano;

    QCoro::Task<> collega(std::shared_ptr<const Api> api);
    static QList<std::pair<QString, QString>> proprietaDiAvvio(); // what collega sets on a new engine

    void riproduci(const QList<BranoRef> &brani, int da = 0, bool casuale = false);
    void salta(int indice);
    void avanti();
    void indietro();
    void vaiA(double frazione);
    void vaiASecondi(double secondi);
    void playPausa();
    void pausa();
    void riprendi();
    void impostaVolume(double volume);
    QCoro::Task<> svuota();
    QCoro::Task<> attendiPartenza();

    // Queue edits: the queue changes at once, the engine follows.
    QCoro::Task<> aggiungiInCoda(const QList<BranoRef> &brani, bool daApp = false);
    QCoro::Task<> inserisciDopo(const QList<BranoRef> &brani);
    QCoro::Task<> togli(int indice);
    QCoro::Task<> sposta(int da, int a, std::optional<bool> mio = std::nullopt);
    QCoro::Task<> mescolaProssimi();
    int mieiInAttesa() const;
    int numeroVoce(int indice);
    int posizioneVoce(int numero);

    const QList<BranoRef> &coda() const { return _coda; }
    int indice() const { return _indice; }
    bool staSuonando() const { return _staSuonando; }
    bool fermo() const { return _fermo; }
    double volume() const { return _volume; }
    double secondi() const { return _secondi; }
    double tempoFine() const { return _tempoFine; }
    QString avviso() const { return _avviso; }
    BranoRef corrente() const;
    double avanzamento() const;
    QStringList playlistMpv() const;
    QList<bool> segni() const; // the marks, as long as the queue
    const std::optional<QString> &ultimoErrore() const { return _ultimoErrore; }
    Motore *motore() const { return _motore.get(); }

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
    bool fineBrano() const { return _fineBrano; }

    Ripresa statoRipresa() const { return _statoRipresa; }

signals:
    void cambiato();
    void secondiCambiati();
    void tempoFineCambiato();
    void avvisoCambiato();
    void passoFinito();

private:
    struct Modifica
    {
        enum Tipo { aggiungi, togli, sposta } tipo;
        BranoRef brano;
        int da = 0;
        int a = 0;
    };

    void creaMotore();
    void ascoltaMotore();
    bool senzaMotore() const { return !_motore || !_api; }
    bool inSpecchio() const { return false; } // mirroring arrives with device presence
    bool riproducibile(const Brano &b) const;
    QList<VoceMotore> mediaDellaCoda();

    VoceMotore voce(const Brano &b); // remembers the filters it is loaded with
    QString filtriPer(const Brano &b) const;
    void impostaSenzaErrori(const QString &nome, const QString &valore);

    QCoro::Task<> inCatena(std::function<QCoro::Task<>()> passo);
    QCoro::Task<> attendiPasso(quint64 passo);
    void avviaCatena();
    QCoro::Task<> eseguiCatena();
    void apri(int inizio);
    QCoro::Task<> fermaMpv(); // not a coroutine: returns the engine step
    void riparti(int i);
    void comandoSalto(const QString &testo);
    void suonaComando();
    void avvisaCambio();
    void impostaSecondi(double s);
    void impostaTempoFine(double t);
    void avviaOrologio();
    void fermaOrologio();
    void tic();

    // Engine events
    void suPlaylist(const QStringList &indirizzi, int indice);
    void suSuonando(bool attivo);
    void suPosizione(qint64 ms, double durata);
    void suErrore(const QString &testo);
    void suRegistro(const QString &prefisso, const QString &livello, const QString &testo);
    void suParametriAudio(const QVariantMap &p);
    QCoro::Task<> controlloRiposo();

    // The recovery
    void dopoEsito(EsitoGuardia esito);
    QCoro::Task<> avviaRipresa(QString motivo);
    void annullaRipresa();
    void ripresaRiuscita();
    void provaScaduta();
    QCoro::Task<EsitoAttesa> aspettaRete(quint64 generazione, BranoRef brano);
    QCoro::Task<bool> serverRaggiungibile();
    QCoro::Task<> ricaricaAudio(QString motivo);
    int indicePrimoFallito() const;
    bool ripresaInCorso() const { return _statoRipresa != Ripresa::nessuna; }

    void timerScaduto();

    // Queue bookkeeping
    QCoro::Task<> inserisci(QList<BranoRef> brani, Dove dove); // not a coroutine: returns the engine step
    bool eMio(int i) const { return i >= 0 && i < _miei.size() && _miei[i]; }
    QList<int> numeriCoda();
    void nuovaCoda(QList<BranoRef> coda, QList<bool> segni, QList<int> numeri);
    QCoro::Task<> inFila(QList<Modifica> modifiche);

    std::function<std::unique_ptr<Motore>()> _fabbricaMotore;
    TempiLettore _tempi;
    std::unique_ptr<Motore> _motore;
    std::shared_ptr<const Api> _api;
    GuardiaSalti _guardia;

    QList<BranoRef> _coda;
    int _indice = -1;
    bool _staSuonando = false;
    double _volume = 0.8;
    double _secondi = 0;
    double _tempoFine = 0;
    QString _avviso;
    QTimer _orologio;
    bool _fermo = false;
    int _aperture = 0;
    std::optional<QString> _ultimoErrore;
    std::optional<QString> _formatoAudio;
    std::optional<std::pair<int, quint64>> _aperturaInAttesa; // start index, queue generation
    quint64 _generazioneCoda = 0;
    quint64 _generazioneMotore = 0;
    quint64 _generazioneRipresa = 0;
    Ripresa _statoRipresa = Ripresa::nessuna;
    QTimer _timerProva;
    quint64 _generazioneProva = 0; // the recovery the running retry belongs to

    QHash<QString, QString> _filtriCaricati; // engine address -> the "af" it was loaded with
    std::optional<QDateTime> _fineTimer;
    bool _fineBrano = false;
    QTimer _timerSpegnimento;

    QQueue<std::pair<quint64, std::function<QCoro::Task<>()>>> _passi;
    quint64 _passiAccodati = 0;
    quint64 _passiFiniti = 0;
    bool _catenaAttiva = false;

    QList<bool> _miei;
    QList<int> _numeri;
    QList<BranoRef> _codaDeiNumeri;
    quint64 _idCoda = 0;          // changes whenever a queue is installed
    quint64 _idCodaDeiNumeri = 0; // the queue `_numeri` belongs to
    int _ultimoNumero = 0;
};
