/*
 * Probes a store with one read: an absent key still counts as an answer.
 */
#include "segreti/archivio_sicuro.h"

QCoro::Task<bool> archivioRisponde(ArchivioSicuro &archivio)
{
    try {
        co_await archivio.leggi(QStringLiteral("sonda"));
        co_return true;
    } catch (const ErroreArchivio &) {
        co_return false;
    }
}
