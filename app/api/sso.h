#pragma once

#include "api/trasporto_http.h"
#include "sample/account_orbila.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

struct TempiSso
{
    std::chrono::milliseconds richiesta{20000};
    std::chrono::milliseconds uscita{5000};
};

// The identity server's client: password sign-in, browser-approved sign-in
// with a code, token check, account, sign-out.
class Sso
{
public:
    struct Accesso
    {
        std::optional<AccountOrbila> account;
        QString token;
    };
    struct Avvio
    {
        QString codice;
        QString url;
    };
    struct Interrogazione
    {
        QString stato; // "approved", "expired", anything else: pending
        std::optional<QString> token;
    };

    explicit Sso(QString baseUrl, QNetworkAccessManager &http = httpCondiviso(), TempiSso tempi = {});

    // Every failure is ErroreApi; no answer at all reads "Il server non
    // risponde: controlla la connessione e riprova." with no status.
    QCoro::Task<Accesso> accedi(QString utente, QString password, QNetworkAccessManager *client = nullptr) const;
    QCoro::Task<Avvio> avvia() const;
    QCoro::Task<Interrogazione> interroga(QString codice) const;
    QCoro::Task<QString> nomeUtente(QString token) const;
    QCoro::Task<AccountOrbila> account(QString token) const;
    QCoro::Task<> esci(QString token) const; // best effort, never fails

private:
    RichiestaHttp richiesta(QByteArray metodo, const char *percorso) const;

    QString _base;
    QNetworkAccessManager &_http;
    TempiSso _tempi;
};

// The message for a refused sign-in.
QString messaggioAccesso(int stato, const QJsonValue &dettaglio);
// The complaint about an incomplete credentials form, or none.
std::optional<QString> controllaCredenziali(const QString &utente, const QString &password);
