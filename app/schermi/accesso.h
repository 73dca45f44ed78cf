#pragma once

#include "api/sso.h"
#include "schermi/modulo_credenziali.h"

#include <QObject>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

class Sessione;

struct TempiAccesso
{
    std::chrono::milliseconds intervallo{2500}; // between two polls of a browser sign-in
    std::chrono::milliseconds limite{300000};   // a browser sign-in gives up after this
};

struct ServiziAccesso
{
    Sso sso;
    Sessione &sessione;
    std::function<QCoro::Task<>(QString token)> tokenOttenuto; // the start-up screen stores it and loads
    bool tv = false;
};

// The sign-in screen's state: what it shows, the browser sign-in (a code the
// user approves on the identity server's page, opened in the browser or shown
// as a QR code) and the credentials form. Every attempt carries `tentativo`:
// cancelling, opening the form, a new attempt or the screen going away change
// it, and an attempt that finds another value after a wait stops silently.
class Accesso : public QObject
{
    Q_OBJECT
    // What the start-up screen passes in.
    Q_PROPERTY(bool caricamento READ caricamento WRITE setCaricamento NOTIFY cambiato)
    Q_PROPERTY(QString errore READ errore WRITE setErrore NOTIFY cambiato)
    Q_PROPERTY(QString perche READ perche WRITE setPerche NOTIFY cambiato)
    Q_PROPERTY(bool altro READ altro WRITE setAltro NOTIFY cambiato)

    Q_PROPERTY(bool tv READ tv CONSTANT)
    Q_PROPERTY(bool inAttesa READ inAttesa NOTIFY cambiato)
    Q_PROPERTY(QString avvisoAccesso READ avvisoAccesso NOTIFY cambiato)
    Q_PROPERTY(int tentativo READ tentativo NOTIFY cambiato)
    Q_PROPERTY(QString indirizzoQr READ indirizzoQr NOTIFY cambiato)
    Q_PROPERTY(bool modulo READ modulo NOTIFY cambiato)

    Q_PROPERTY(QString vista READ vista NOTIFY cambiato)
    Q_PROPERTY(QString impaginazione READ impaginazione NOTIFY cambiato)
    Q_PROPERTY(QString daMostrare READ daMostrare NOTIFY cambiato)
    Q_PROPERTY(QString istruzioneModulo READ istruzioneModulo NOTIFY cambiato)
    Q_PROPERTY(QString rigaScelte READ rigaScelte NOTIFY cambiato)
    Q_PROPERTY(QString linkBrowser READ linkBrowser CONSTANT)
    Q_PROPERTY(QString linkModulo READ linkModulo NOTIFY cambiato)
    Q_PROPERTY(ModuloCredenziali *credenziali READ credenziali CONSTANT)

public:
    static constexpr auto testoCodiceScaduto = "Il codice e' scaduto: riprova.";
    static constexpr auto testoTempoScaduto = "Tempo scaduto: riprova.";

    explicit Accesso(ServiziAccesso servizi, TempiAccesso tempi = {}, QObject *parent = nullptr);

    // Asks the system to open a page in the browser; false when it cannot.
    std::function<bool(const QUrl &)> apriNelBrowser;

    bool caricamento() const { return _caricamento; }
    QString errore() const { return _errore; }
    QString perche() const { return _perche; }
    bool altro() const { return _altro; }
    void setCaricamento(bool valore);
    void setErrore(const QString &testo);
    void setPerche(const QString &testo);
    void setAltro(bool valore);

    bool tv() const { return _tv; }
    bool inAttesa() const { return _inAttesa; }
    QString avvisoAccesso() const { return _avviso; }
    int tentativo() const { return _tentativo; }
    QString indirizzoQr() const { return _indirizzoQr; }
    bool modulo() const { return _modulo; }

    // What shows, first match wins: "caricamento", "errore", "modulo", "scelte".
    QString vista() const;
    // "scheda" (one card), or on a television the two-column "tvQr" and "tvModulo".
    QString impaginazione() const;
    QString daMostrare() const { return _avviso.isEmpty() ? _perche : _avviso; }
    QString istruzioneModulo() const;
    QString rigaScelte() const;
    QString linkBrowser() const;
    QString linkModulo() const;
    ModuloCredenziali *credenziali() { return &_credenziali; }

    // The screen appears (fresh state) and goes away (its attempt stops).
    Q_INVOKABLE void apri();
    Q_INVOKABLE void chiudi() { annulla(); }

    Q_INVOKABLE void accedi() { accediDalBrowser(); }
    Q_INVOKABLE void annulla();
    Q_INVOKABLE void apriModulo();
    // One browser sign-in attempt, to its end.
    QCoro::Task<> accediDalBrowser();
    // After a password sign-in: keep the account record, hand the token on.
    QCoro::Task<> conCredenziali(QString token, std::optional<AccountOrbila> account);

signals:
    void cambiato();

private:
    QCoro::Task<> attendiApprovazione(QString codice, int t);
    bool mostraPagina(const QString &indirizzo); // false: not a page we open
    void mostraModulo();
    void finisci(int t);

    Sso _sso;
    Sessione &_sessione;
    std::function<QCoro::Task<>(QString)> _tokenOttenuto;
    bool _tv;
    TempiAccesso _tempi;
    ModuloCredenziali _credenziali;

    bool _caricamento = false;
    QString _errore;
    QString _perche;
    bool _altro = false;

    bool _inAttesa = false;
    QString _avviso;
    int _tentativo = 0;
    QString _indirizzoQr;
    bool _modulo = false;
};
