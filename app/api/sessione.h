#pragma once

#include "sample/account_orbila.h"
#include "segreti/archivio_sicuro.h"

#include <QCoro/QCoroTask>

// The signed-in session kept in the secure store: the token, the account
// record, and the mark that the cached library belongs to an account that
// has signed out.
class Sessione
{
public:
    explicit Sessione(ArchivioSicuro &archivio);

    QCoro::Task<std::optional<QString>> token(); // a store failure propagates
    QCoro::Task<> salva(QString token);
    QCoro::Task<std::optional<AccountOrbila>> account(); // never fails
    QCoro::Task<> salvaAccount(AccountOrbila account);
    QCoro::Task<> esci();
    QCoro::Task<bool> copiaEstranea(); // never fails
    QCoro::Task<> copiaRifatta();

private:
    ArchivioSicuro &_archivio;
};
