#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace prova {

// ondalia-server on a loopback port for one test: its own copy of the test
// library, its own state folder and accounts, and the fault switchboard on.
class ServerDiProva
{
public:
    struct Opzioni
    {
        QString musica;           // a folder to copy; default libreriaDiProva()
        QString catalogo;         // songs for the online fetch
        QString libreriaGenerata; // serve this track list instead of a folder
        double durataCodice = 300;
        int maxCaricamentoMb = 0;
        double attesaRemota = 0.5;  // seconds a waiting heartbeat is held
        double presenzaRemota = 0;  // seconds a device stays online; 0 keeps the server's default
        // Device presence; 0 keeps the server's default.
        double consegnaRemota = 0;  // seconds a device has to collect a command
        double oblioRemoto = 0;     // seconds before an offline device is forgotten
        int dispositiviRemoti = 0;  // devices kept per account
        int atteseRemote = 0;       // held heartbeats per account
        QString rilasci;            // the release site's folder
        // 0 keeps the server's default.
        double durataToken = 0;     // seconds a sign-in lasts
        double tempoRichiesta = 0;  // seconds for a request head and a small body
        int fili = 0;               // most workers at once
        QString programma;          // another build of the server, for comparisons
    };

    ServerDiProva();
    explicit ServerDiProva(Opzioni opzioni);
    ~ServerDiProva();

    QString url() const { return _url; }          // http://127.0.0.1:port
    QString cartellaMusica() const;
    QString rilasci() const { return _opzioni.rilasci; }
    qint64 pid() const { return _processo ? _processo->processId() : 0; }

    // Accounts, all with the password `password()`.
    static QString utente() { return QStringLiteral("mia"); }
    static QString utenteAltro() { return QStringLiteral("altra"); }
    static QString utenteBloccato() { return QStringLiteral("bloccata"); }
    static QString utenteSospeso() { return QStringLiteral("sospesa"); }
    static QString password() { return QStringLiteral("parola di prova è lunga"); }
    // A fresh token, obtained through the real login.
    QString token(const QString &nome = utente());

    void ferma();
    void riavvia(); // same port, same state
    void guasto(const QJsonObject &guasto);
    void togliGuasti();
    void riscansiona();
    // Plays of `utente()` at chosen times: [{"trackId", "at"}, ...].
    void ascolti(const QJsonArray &ascolti);
    int dispositiviRicordati(); // by device presence, all accounts together

private:
    void avvia();
    void amministra(const char *metodo, const char *percorso, const QByteArray &corpo = {});

    Opzioni _opzioni;
    QTemporaryDir _cartella;
    std::unique_ptr<QProcess> _processo;
    int _porta = 0;
    QString _url;
    int _portaAmministrazione = 0;
};

} // namespace prova
