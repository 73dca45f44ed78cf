#pragma once

#include "avvisi/fonte_aggiornamenti.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;

// A newer version: its text and the page to open when the installer cannot
// be used.
struct Versione
{
    QString versione;
    QString pagina;
};

// The latest release from the release site's answer (its HTTP status and
// body); none when it is no release we can use. `pagina` when it names none.
std::optional<Versione> rilascioDaRisposta(int stato, const QByteArray &corpo, const QString &pagina);

// Knows the running version, asks the release site for the latest one and,
// when asked, downloads its installer into a private folder, checks its
// signature, starts it and ends the program. Whatever goes wrong with the
// installer ends in the browser on the version's page.
class Aggiornamenti : public FonteAggiornamenti
{
    Q_OBJECT
    Q_PROPERTY(QString versioneAttuale READ versioneAttuale NOTIFY cambiato)
    Q_PROPERTY(QString disponibile READ testoDisponibile NOTIFY cambiato) // "" when none
    Q_PROPERTY(bool controllando READ controllando NOTIFY cambiato)
    Q_PROPERTY(double progresso READ progressoQml NOTIFY cambiato) // -1 when not downloading
    Q_PROPERTY(QString messaggio READ messaggio NOTIFY cambiato)

public:
    // More than any installer of ours: a body that goes on is no installer.
    static constexpr qint64 byteMassimiInstallatore = qint64(512) << 20;

    struct Servizi
    {
        QNetworkAccessManager &http;
        QString baseRilasci;
        QString paginaDownload;  // when the release names no page of its own
        QByteArray chiave;       // the release key (32 bytes); empty: no installer is ever trusted
        QString cartellaPrivata; // where installers are downloaded
        QString cartellaProgramma;
        std::function<QString()> leggiVersione;
        std::function<bool(const QString &programma, const QStringList &argomenti)> avviaStaccato;
        std::function<void(int codice)> esci;
        std::function<void(const QUrl &)> apriPagina;
    };
    struct Tempi
    {
        std::chrono::milliseconds controllo{15000}; // the whole answer of the latest version
        std::chrono::milliseconds testa{30000};     // to the installer's response head
        std::chrono::milliseconds silenzio{30000};  // between two chunks of the installer
    };

    explicit Aggiornamenti(Servizi servizi, QObject *parent = nullptr);
    Aggiornamenti(Servizi servizi, Tempi tempi, QObject *parent = nullptr);

    void apri(); // reads the running version
    QCoro::Task<std::optional<Versione>> controlla();
    Q_INVOKABLE void avviaControllo(); // controlla, for the views
    void installa() override;
    // The same, finishing when the download has failed (on success the
    // program ends first).
    QCoro::Task<> installaEAttendi();
    // The self-test's pretend release.
    void fingi(const Versione &versione);
    // Tests keep the browser shut.
    void impostaApriPagina(std::function<void(const QUrl &)> apri) { _s.apriPagina = std::move(apri); }

    QString versioneAttuale() const { return _attuale; }
    std::optional<Versione> disponibile() const { return _disponibile; }
    std::optional<QString> versioneDisponibile() const override;
    bool controllando() const { return _controllando; }
    std::optional<double> progresso() const override { return _progresso; }
    QString messaggio() const { return _messaggio; }

    static QString messaggioSitoIrraggiungibile();
    static QString messaggioDownloadFallito();

private:
    QString testoDisponibile() const { return _disponibile ? _disponibile->versione : QString(); }
    double progressoQml() const { return _progresso.value_or(-1); }
    QCoro::Task<bool> scaricaEAvvia(Versione versione);
    void esitoControllo(const std::optional<std::optional<Versione>> &esito);
    void suAvanzamento(qint64 ricevuti, qint64 attesi);
    void fallito(const Versione &versione);

    Servizi _s;
    Tempi _tempi;
    QString _attuale;
    std::optional<Versione> _disponibile;
    bool _controllando = false;
    int _controlli = 0; // checks running
    std::optional<double> _progresso;
    QString _messaggio;
};
