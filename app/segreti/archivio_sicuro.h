#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <stdexcept>

// A failure of the store itself (not an absent entry).
class ErroreArchivio : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The key-value store for the user's secrets and settings. Reading an
// absent key yields none; failures raise ErroreArchivio.
class ArchivioSicuro
{
public:
    virtual ~ArchivioSicuro() = default;
    virtual QCoro::Task<std::optional<QString>> leggi(QString chiave) = 0;
    virtual QCoro::Task<> scrivi(QString chiave, QString valore) = 0;
    virtual QCoro::Task<> rimuovi(QString chiave) = 0;
};

// Whether a store answers at all: a read that does not fail.
QCoro::Task<bool> archivioRisponde(ArchivioSicuro &archivio);
