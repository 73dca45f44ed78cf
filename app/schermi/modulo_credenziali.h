#pragma once

#include "api/sso.h"
#include "sample/account_orbila.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// The user-name and password form: its two texts, the password shown or
// hidden, one sign-in request at a time and the message of a refusal. A
// successful sign-in clears the password and hands token and account on.
class ModuloCredenziali : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString utente READ utente WRITE setUtente NOTIFY testiCambiati)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY testiCambiati)
    Q_PROPERTY(bool vedi READ vedi NOTIFY cambiato)
    Q_PROPERTY(QString etichettaVedi READ etichettaVedi NOTIFY cambiato)
    Q_PROPERTY(QString iconaVedi READ iconaVedi NOTIFY cambiato)
    Q_PROPERTY(bool invio READ invio NOTIFY cambiato)
    Q_PROPERTY(QString erroreModulo READ erroreModulo NOTIFY cambiato)

public:
    static constexpr auto testoSenzaRete = "Accesso non riuscito: controlla la connessione e riprova.";

    using ConCredenziali = std::function<QCoro::Task<>(QString token, std::optional<AccountOrbila> account)>;

    ModuloCredenziali(Sso sso, ConCredenziali conCredenziali, QObject *parent = nullptr);

    QString utente() const { return _utente; }
    QString password() const { return _password; }
    void setUtente(const QString &testo);
    void setPassword(const QString &testo);
    bool vedi() const { return _vedi; }
    QString etichettaVedi() const;
    QString iconaVedi() const;
    bool invio() const { return _invio; }
    QString erroreModulo() const { return _errore; }

    // True when the sign-in worked.
    QCoro::Task<bool> entra();
    Q_INVOKABLE void entraDaQml() { entra(); }
    Q_INVOKABLE void cambiaVedi();
    // The form appears afresh: empty texts, hidden password, no message.
    // A request still running keeps its form as it is.
    void azzera();

signals:
    void cambiato();
    void testiCambiati();

private:
    void imposta(bool invio, const QString &errore);

    Sso _sso;
    ConCredenziali _conCredenziali;
    QString _utente;
    QString _password;
    bool _vedi = false;
    bool _invio = false;
    QString _errore;
};
