#pragma once

#include "segreti/archivio_ripiego.h"
#include "segreti/portachiavi_sistema.h"

#include <QHash>

#include <memory>

// The program's store: the keyring when one answers, otherwise the fallback.
// Settings stay, for the whole run, with the store chosen at the first use.
// Secrets move to the keyring as soon as it answers: while it has not, every
// read or removal of a secret asks it again, and what changed in memory
// meanwhile is carried over first.
class ArchivioAutomatico : public ArchivioSicuro
{
public:
    ArchivioAutomatico(std::unique_ptr<ArchivioSicuro> portachiavi, std::unique_ptr<ArchivioRipiego> ripiego);
    // The keyring service "Ondalia", the fallback file in the config folder.
    static std::unique_ptr<ArchivioAutomatico> perIlProgramma();

    QCoro::Task<std::optional<QString>> leggi(QString chiave) override;
    QCoro::Task<> scrivi(QString chiave, QString valore) override;
    QCoro::Task<> rimuovi(QString chiave) override;

    // After the first use: true while secrets live only for this run.
    bool senzaPortachiavi() const { return _perSegreti == _ripiego.get(); }

private:
    QCoro::Task<ArchivioSicuro *> scelto(QString chiave, bool riprova);
    QCoro::Task<> riprovaPortachiavi();
    QCoro::Task<> riportaSegreti();

    std::unique_ptr<ArchivioSicuro> _portachiavi;
    std::unique_ptr<ArchivioRipiego> _ripiego;
    ArchivioSicuro *_perImpostazioni = nullptr;
    ArchivioSicuro *_perSegreti = nullptr;
    bool _riprovaInCorso = false;
    // Secrets written (a value) or removed (none) while only memory held them.
    QHash<QString, std::optional<QString>> _segretiCambiati;
};
