#pragma once

#include "api/api.h"
#include "player/uscita_remota.h"
#include "sample/dispositivo.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ArchivioSicuro;
class Lettore;

// How long presence waits for each thing; tests shorten them.
struct TempiTelecomando
{
    std::chrono::milliseconds controlloOffline{10000};
    std::chrono::milliseconds limiteCiclo{40000};
    std::chrono::milliseconds limiteSpinta{20000};
    std::chrono::milliseconds limiteComando{20000};
    std::chrono::milliseconds limiteBye{3000};
    std::chrono::milliseconds limiteDispositivi{15000};
    std::chrono::milliseconds intervalloDispositivi{60000};
    std::chrono::milliseconds ritardoSpinta{250};
    std::chrono::milliseconds passoRitardo{3000};   // after n failed heartbeats, n times this
    std::chrono::milliseconds massimoRitardo{30000};
    // A command the server accepted is followed by a report of the output
    // within this, or the output is taken for gone.
    std::chrono::milliseconds attesaConferma{4000};
};

struct ServiziTelecomando
{
    ArchivioSicuro &archivio; // "dispositivo" and "dispositivo.nome"
    Lettore &lettore;
    std::function<BranoRef(const QString &id)> trova; // the library's track with that id
    std::function<bool()> inLinea;
    std::function<void(const QString &)> avvisa;       // a notice for the user
    std::function<QCoro::Task<>()> mescolaORadio;      // "shuffle_queue"
    bool tv = false;
};

// Device presence: this device announces itself to the music server,
// reports what it plays, runs the commands other devices of the account
// send it and learns which device plays the account's audio. When another
// one does, the player mirrors it and sends it its commands.
class Telecomando : public QObject, public UscitaRemota
{
    Q_OBJECT
    Q_PROPERTY(QString idDispositivo READ idDispositivo NOTIFY cambiato)
    Q_PROPERTY(QString nome READ nome NOTIFY cambiato)
    Q_PROPERTY(QVariantList dispositivi READ dispositiviQml NOTIFY cambiato)
    Q_PROPERTY(QString idUscita READ idUscitaQml NOTIFY cambiato)
    Q_PROPERTY(QString nomeUscita READ nomeUscita NOTIFY cambiato)

public:
    explicit Telecomando(ServiziTelecomando servizi, TempiTelecomando tempi = {}, QObject *parent = nullptr);
    ~Telecomando() override;

    // The waits of the heartbeat loop (offline checks, back-off); tests
    // record them instead of waiting.
    std::function<QCoro::Task<>(std::chrono::milliseconds)> attendi;
    std::function<std::int64_t()> oraMs; // ms since the Unix epoch

    QCoro::Task<> avvia(std::shared_ptr<const Api> api);
    QCoro::Task<> ferma();
    void comanda(const QString &azione, const QJsonValue &valore = QJsonValue(QJsonValue::Null)) override;
    QCoro::Task<bool> scegliUscita(QString id);
    QCoro::Task<> rinomina(QString testo);
    QCoro::Task<> aggiornaDispositivi();

    // The devices panel's operations, started and left to finish.
    Q_INVOKABLE void elencaDispositivi() { aggiornaDispositivi(); }
    // Moves the audio to `id`, then tells the user how it went and emits
    // `audioSpostato`; at once and silently when the audio already comes out there.
    Q_INVOKABLE void spostaAudio(const QString &id);
    Q_INVOKABLE void rinominaDispositivo(const QString &testo) { rinomina(testo); }

    bool attivo() const { return _attivo; }
    const QString &idDispositivo() const { return _idDispositivo; }
    const QString &nome() const { return _nome; }
    const QList<Dispositivo> &dispositivi() const { return _dispositivi; }
    const std::optional<QString> &idUscita() const { return _idUscita; }
    QString idUscitaQml() const { return _idUscita.value_or(QString()); }
    QString nomeUscita() const override { return _nomeUscita; }
    QString dispositivoUscita() const override { return idUscitaQml(); }
    QVariantList dispositiviQml() const;
    int errori() const { return _errori; }

signals:
    void cambiato();
    // A heartbeat answer was handled (tests follow the loop with it).
    void rispostaElaborata();
    void audioSpostato();

private:
    QCoro::Task<std::optional<QJsonObject>> _post(std::shared_ptr<const Api> api, QString percorso, QByteArray corpo,
                                                  std::chrono::milliseconds limite);
    QCoro::Task<std::optional<QJsonObject>> _heartbeat(bool attesa);
    QByteArray _corpoHeartbeat(bool attesa) const;
    QCoro::Task<> _ciclo(quint64 g);
    // `conComandi` false: the answer to a heartbeat sent before this run
    // announced itself, whose commands were meant for an earlier run.
    QCoro::Task<> _elabora(QJsonObject risposta, quint64 g, bool conComandi = true);
    void _mostraUscita(const QJsonObject &risposta);
    void _uscitaMuta(const QString &avviso);
    QCoro::Task<> _esegui(QString azione, QJsonValue valore);
    void _eseguiSubito(const QString &azione, const QJsonValue &valore);
    void _suonaBrani(const QJsonObject &valore);
    QCoro::Task<> _prendi(QJsonObject stato);
    void _gestisciUscita(std::optional<QString> id);
    void _spingi();
    QCoro::Task<> _inviaSpinta(quint64 g);
    QCoro::Task<> _inviaComandi();
    QCoro::Task<> _bye(std::shared_ptr<const Api> api, QString id);
    QCoro::Task<> _pausa(std::chrono::milliseconds durata);
    void _suLettore();
    void _suTempo();
    void _segnaPos();

    ServiziTelecomando _s;
    TempiTelecomando _tempi;
    QNetworkAccessManager _client; // its own: a held heartbeat must not queue the library's requests
    std::shared_ptr<const Api> _api;
    QString _idDispositivo;
    QString _nome;
    bool _attivo = false;
    int _errori = 0;
    quint64 _generazione = 0;
    std::optional<QString> _idUscita;
    QString _nomeUscita;
    QList<Dispositivo> _dispositivi;
    QTimer _timerDispositivi;
    QTimer _timerSpinta;
    std::optional<QString> _ultimoBrano;
    std::optional<bool> _ultimoSuona;
    std::optional<quint64> _ultimaCoda;
    double _posRif = 0;
    std::int64_t _istanteRif = 0;
    bool _prendendo = false;
    bool _annunciato = false; // this run's first heartbeat was answered
    quint64 _cambiUscita = 0; // advances whenever `idUscita` changes
    QTimer _timerConferma;    // a command accepted, no report of the output since
    bool _mutaDetta = false;  // the user was told the output is offline
    quint64 _statiMostrati = 0; // reports of the output shown so far
    struct PresaInCorso;
    QList<QMetaObject::Connection> _ascolti;
    QList<std::pair<quint64, QByteArray>> _comandi; // waiting to be sent, with the generation they belong to
    bool _inviando = false;
};
