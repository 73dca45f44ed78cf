#pragma once

#include "segreti/archivio_ripiego.h"
#include "segreti/portachiavi_sistema.h"

#include <memory>

// The program's store: the keyring when one answers, otherwise the fallback.
// The choice is made once, at the first use, and then kept.
class ArchivioAutomatico : public ArchivioSicuro
{
public:
    ArchivioAutomatico(std::unique_ptr<ArchivioSicuro> portachiavi, std::unique_ptr<ArchivioRipiego> ripiego);
    // The keyring service "Ondalia", the fallback file in the config folder.
    static std::unique_ptr<ArchivioAutomatico> perIlProgramma();

    QCoro::Task<std::optional<QString>> leggi(QString chiave) override;
    QCoro::Task<> scrivi(QString chiave, QString valore) override;
    QCoro::Task<> rimuovi(QString chiave) override;

    // After the first use: true when secrets live only for this run.
    bool senzaPortachiavi() const { return _scelto == _ripiego.get(); }

private:
    QCoro::Task<ArchivioSicuro *> scelto();

    std::unique_ptr<ArchivioSicuro> _portachiavi;
    std::unique_ptr<ArchivioRipiego> _ripiego;
    ArchivioSicuro *_scelto = nullptr;
};
