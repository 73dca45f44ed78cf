#pragma once

#include "api/raccolta_libreria.h"
#include "archivio/cache_libreria.h"
#include "api/sso.h"
#include "sample/libreria.h"
#include "sample/playlist.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Api;
class Archivio;
class InLinea;
class Lettore;
class Locali;
class QNetworkAccessManager;
class Sessione;
class Stato;

struct TempiAvvio
{
    std::chrono::milliseconds breve{12000}; // a visible load when the cache can take over
    std::chrono::milliseconds lungo{90000}; // every other load
    std::chrono::milliseconds riprova{30000}; // silent reloads while offline
};

struct ServiziAvvio
{
    Sessione &sessione;
    Sso sso;
    Stato &stato;
    Lettore &lettore;
    Archivio &archivio;
    InLinea &inLinea;
    Locali &locali;
    QNetworkAccessManager &http;
    QString baseMusica;
};

// The signed-in session's life: reads the stored token, loads the library
// (from the server, else from the cache), installs it, connects the player,
// and signs out. The sign-in screen is shown while there is no library, the
// shell once there is one. Every load and sign-out carries a generation: a
// flow that finds a newer one after a wait stops without touching anything.
class Avvio : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool pronta READ pronta NOTIFY cambiato)
    Q_PROPERTY(QString nomeMostrato READ nomeMostrato NOTIFY cambiato)
    Q_PROPERTY(QString errore READ errore NOTIFY cambiato)
    Q_PROPERTY(bool caricamento READ caricamento NOTIFY cambiato)
    Q_PROPERTY(bool serveAccesso READ serveAccesso NOTIFY cambiato)
    Q_PROPERTY(bool altro READ altro NOTIFY cambiato)
    Q_PROPERTY(QString perche READ perche NOTIFY cambiato)
    Q_PROPERTY(QString riassunto READ riassunto NOTIFY cambiato)
    // The sign-out is there for every panel that offers it, once the screen
    // has started.
    Q_PROPERTY(bool uscitaPossibile READ uscitaPossibile NOTIFY cambiato)

public:
    static constexpr auto testoNonRisponde = "Il server non risponde. Controlla la connessione e riprova.";
    static constexpr auto testoAccessoScaduto =
        "L'accesso non è più valido (password cambiata o sessione chiusa): entra di nuovo.";

    Avvio(ServiziAvvio servizi, QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment(),
          TempiAvvio tempi = {}, QObject *parent = nullptr);
    ~Avvio() override;

    const std::shared_ptr<const Libreria> &libreria() const { return _libreria; }
    bool pronta() const { return _libreria != nullptr; }
    QString nomeMostrato() const { return _nomeMostrato; }
    QString errore() const { return _errore.value_or(QString()); }
    bool caricamento() const { return _caricamento; }
    bool serveAccesso() const { return _serveAccesso; }
    bool altro() const { return _altro; }
    QString perche() const { return _perche.value_or(QString()); }
    bool fuoriLinea() const { return _riprova.isActive(); }
    // "12 brani · 3 album · 1 artista", then " · senza rete" offline; empty
    // without a library.
    QString riassunto() const;
    bool uscitaPossibile() const { return _avviato; }

    // Device presence: started once the library is shown, stopped at sign-out.
    std::function<void(std::shared_ptr<const Api>)> avviaPresenza;
    std::function<void()> fermaPresenza;

    // The screen appears: listen to the local files and load.
    Q_INVOKABLE void avvia();
    Q_INVOKABLE void riprova() { caricaLibreria(); }
    Q_INVOKABLE void tokenDaQml(const QString &token) { tokenOttenuto(token); }
    Q_INVOKABLE void esciDaQml(bool altro) { esci(altro); }

    QCoro::Task<> caricaLibreria(bool silenzioso = false);
    QCoro::Task<> tokenOttenuto(QString token);
    QCoro::Task<> esci(bool altro = false);
    QCoro::Task<> tornaAllAccesso(bool altro, std::optional<QString> perche);
    QCoro::Task<> controllaSessione();
    void ricomponi(); // the local files changed

signals:
    void cambiato();
    void uscitaFinita();

private:
    struct Caricati
    {
        QList<BranoRef> brani;
        QJsonObject statistiche;
        QStringList preferiti;
        QList<std::shared_ptr<Playlist>> playlist;
    };

    static Caricati caricati(const DatiServer &dati); // the tracks and playlists decoded; a wrong shape throws

    QCoro::Task<> _salvaCache(DatiLibreria documento, int g);
    QCoro::Task<> _chiudiSessione();
    QCoro::Task<> _attendiUscita();
    QCoro::Task<> _mostra(std::shared_ptr<const Api> api, Caricati dati, QString token, int g);
    void _installa(const std::shared_ptr<const Api> &api, const Caricati &dati);
    void _collegaGanci(const std::shared_ptr<const Api> &api);
    std::function<QCoro::Task<>()> _fermaAudio();
    void _avviaRiprova();
    std::function<bool()> _cambiataDa(int g);
    QCoro::Task<> _ricaricaSilenziosa();

    ServiziAvvio _s;
    QProcessEnvironment _ambiente;
    TempiAvvio _tempi;

    std::shared_ptr<const Libreria> _libreria;
    QString _nomeMostrato;
    std::optional<QString> _errore;
    bool _caricamento = true;
    bool _avviato = false;
    bool _serveAccesso = false;
    bool _altro = false;
    std::optional<QString> _perche;
    QList<BranoRef> _braniServer;
    QJsonObject _statsServer;
    QTimer _riprova;
    int _generazione = 0;
    int _usciteInCorso = 0;
    bool _controllando = false;
    bool _silenziosoInCorso = false; // a silent reload is running: the retry timer waits
    QMetaObject::Connection _ascoltoLocali;
};
