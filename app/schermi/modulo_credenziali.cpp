/*
 * Keeps the typed texts and runs one sign-in at a time through Sso. entra checks the texts first,
 * sends them, then shows the error or hands the token to the callback; _invio stays true until
 * that callback ends, which blocks both a second entra and azzera.
 */
#include "schermi/modulo_credenziali.h"

#include "api/errori.h"

#include <QPointer>

using namespace Qt::StringLiterals;

ModuloCredenziali::ModuloCredenziali(Sso sso, ConCredenziali conCredenziali, QObject *parent)
    : QObject(parent)
    , _sso(std::move(sso))
    , _conCredenziali(std::move(conCredenziali))
{
}

void ModuloCredenziali::setUtente(const QString &testo)
{
    if (testo == _utente)
        return;
    _utente = testo;
    emit testiCambiati();
}

void ModuloCredenziali::setPassword(const QString &testo)
{
    if (testo == _password)
        return;
    _password = testo;
    emit testiCambiati();
}

QString ModuloCredenziali::etichettaVedi() const
{
    return _vedi ? u"Nascondi la password"_s : u"Mostra la password"_s;
}

QString ModuloCredenziali::iconaVedi() const
{
    return _vedi ? u"occhio-barrato"_s : u"occhio"_s;
}

void ModuloCredenziali::cambiaVedi()
{
    _vedi = !_vedi;
    emit cambiato();
}

void ModuloCredenziali::azzera()
{
    if (_invio)
        return;
    setUtente(QString());
    setPassword(QString());
    _vedi = false;
    _errore.clear();
    emit cambiato();
}

QCoro::Task<bool> ModuloCredenziali::entra()
{
    if (_invio)
        co_return false;
    if (const auto lamentela = controllaCredenziali(_utente, _password)) {
        imposta(false, *lamentela);
        co_return false;
    }
    QPointer<ModuloCredenziali> vivo(this);
    imposta(true, QString());

    std::optional<Sso::Accesso> accesso;
    QString errore;
    try {
        // Spaces around the user name are dropped, but the password goes out as typed, since a
        // space can be part of it.
        accesso = co_await _sso.accedi(_utente.trimmed(), _password);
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
    // Cleared before the callback, so the password does not linger in the form while the callback
    // runs.
    setPassword(QString());
    co_await _conCredenziali(accesso->token, accesso->account);
    // The form may be gone after the callback; the sign-in still counts as successful.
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
