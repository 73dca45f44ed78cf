#pragma once

#include "segreti/archivio_sicuro.h"

// The desktop's keyring (Secret Service) through QtKeychain; every entry is
// one password item of `servizio`.
class PortachiaviSistema : public ArchivioSicuro
{
public:
    explicit PortachiaviSistema(QString servizio = QStringLiteral("Ondalia"));

    QCoro::Task<std::optional<QString>> leggi(QString chiave) override;
    QCoro::Task<> scrivi(QString chiave, QString valore) override;
    QCoro::Task<> rimuovi(QString chiave) override;

private:
    QString _servizio;
};
