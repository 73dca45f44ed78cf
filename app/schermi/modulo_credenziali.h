#pragma once

#include "api/sso.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

class Sessione;

// The user-name and password form: checks the texts, signs in, stores the
// account record and hands the token on. One request at a time.
class ModuloCredenziali : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool invio READ invio NOTIFY cambiato)
    Q_PROPERTY(QString erroreModulo READ erroreModulo NOTIFY cambiato)

public:
    static constexpr auto testoSenzaRete = "Accesso non riuscito: controlla la connessione e riprova.";

    ModuloCredenziali(Sso sso, Sessione &sessione, std::function<QCoro::Task<>(QString token)> tokenOttenuto,
                      QObject *parent = nullptr);

    bool invio() const { return _invio; }
    QString erroreModulo() const { return _errore; }

    // True when the password field should be cleared (the sign-in worked).
    QCoro::Task<bool> entra(QString utente, QString password);
    Q_INVOKABLE void entraDaQml(const QString &utente, const QString &password) { entra(utente, password); }

signals:
    void cambiato();
    void entrato(); // the form may clear its password

private:
    void imposta(bool invio, const QString &errore);

    Sso _sso;
    Sessione &_sessione;
    std::function<QCoro::Task<>(QString)> _tokenOttenuto;
    bool _invio = false;
    QString _errore;
};
