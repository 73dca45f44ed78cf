#include "schermi/modulo_credenziali.h"

#include "api/errori.h"
#include "api/sessione.h"

#include <QPointer>

ModuloCredenziali::ModuloCredenziali(Sso sso, Sessione &sessione,
                                     std::function<QCoro::Task<>(QString token)> tokenOttenuto, QObject *parent)
    : QObject(parent)
    , _sso(std::move(sso))
    , _sessione(sessione)
    , _tokenOttenuto(std::move(tokenOttenuto))
{
}

QCoro::Task<bool> ModuloCredenziali::entra(QString utente, QString password)
{
    if (_invio)
        co_return false;
    if (const auto lamentela = controllaCredenziali(utente, password)) {
        imposta(false, *lamentela);
        co_return false;
    }
    QPointer<ModuloCredenziali> vivo(this);
    imposta(true, QString());

    std::optional<Sso::Accesso> accesso;
    QString errore;
    try {
        accesso = co_await _sso.accedi(utente.trimmed(), password);
    } catch (const ErroreApi &e) {
        errore = e.messaggio();
    } catch (const std::exception &) {
        errore = QString::fromUtf8(testoSenzaRete);
    }
    if (!vivo)
        co_return false;
    if (!accesso) {
        imposta(false, errore);
        co_return false;
    }
    emit entrato();
    if (accesso->account) {
        try {
            co_await _sessione.salvaAccount(*accesso->account);
        } catch (const std::exception &) {
            // the name is asked again after the load
        }
    }
    if (vivo)
        co_await _tokenOttenuto(accesso->token);
    if (vivo)
        imposta(false, QString());
    co_return true;
}

void ModuloCredenziali::imposta(bool invio, const QString &errore)
{
    if (invio == _invio && errore == _errore)
        return;
    _invio = invio;
    _errore = errore;
    emit cambiato();
}
