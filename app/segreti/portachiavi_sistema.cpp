/*
 * Runs each operation as one QtKeychain job: build it, await esegui, then translate its error. A
 * missing entry is not a failure: reading gives none and removing succeeds. Other errors become
 * ErroreArchivio carrying the job's own text, which is what ArchivioAutomatico catches to fall
 * back.
 */
#include "segreti/portachiavi_sistema.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

namespace {

QCoro::Task<> esegui(QKeychain::Job &job)
{
    // The jobs are local variables of the calling coroutines, while QtKeychain by default deletes
    // a job once it has finished; that would free an object that was never allocated on its own.
    job.setAutoDelete(false);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

} // namespace

PortachiaviSistema::PortachiaviSistema(QString servizio)
    : _servizio(std::move(servizio))
{
}

QCoro::Task<std::optional<QString>> PortachiaviSistema::leggi(QString chiave)
{
    QKeychain::ReadPasswordJob job(_servizio);
    job.setKey(chiave);
    co_await esegui(job);
    if (job.error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job.error() != QKeychain::NoError)
        throw ErroreArchivio(job.errorString().toStdString());
    co_return job.textData();
}

QCoro::Task<> PortachiaviSistema::scrivi(QString chiave, QString valore)
{
    QKeychain::WritePasswordJob job(_servizio);
    job.setKey(chiave);
    job.setTextData(valore);
    co_await esegui(job);
    if (job.error() != QKeychain::NoError)
        throw ErroreArchivio(job.errorString().toStdString());
}

QCoro::Task<> PortachiaviSistema::rimuovi(QString chiave)
{
    QKeychain::DeletePasswordJob job(_servizio);
    job.setKey(chiave);
    co_await esegui(job);
    // An entry that is already gone is the result the caller wanted.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        throw ErroreArchivio(job.errorString().toStdString());
}
