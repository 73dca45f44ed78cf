#include "segreti/archivio_automatico.h"

#include <QDir>
#include <QLoggingCategory>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(logArchivio, "ondalia.archivio")

ArchivioAutomatico::ArchivioAutomatico(std::unique_ptr<ArchivioSicuro> portachiavi,
                                       std::unique_ptr<ArchivioRipiego> ripiego)
    : _portachiavi(std::move(portachiavi))
    , _ripiego(std::move(ripiego))
{
}

std::unique_ptr<ArchivioAutomatico> ArchivioAutomatico::perIlProgramma()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return std::make_unique<ArchivioAutomatico>(
        std::make_unique<PortachiaviSistema>(),
        std::make_unique<ArchivioRipiego>(QDir(config).filePath(QStringLiteral("impostazioni-locali.json")),
                                          ArchivioRipiego::chiaviSegreteDelProgramma()));
}

QCoro::Task<ArchivioSicuro *> ArchivioAutomatico::scelto()
{
    if (!_scelto) {
        const bool portachiavi = co_await archivioRisponde(*_portachiavi);
        if (!_scelto) { // another caller may have chosen meanwhile
            _scelto = portachiavi ? _portachiavi.get() : static_cast<ArchivioSicuro *>(_ripiego.get());
            if (!portachiavi)
                qCWarning(logArchivio) << "nessun portachiavi disponibile: l'accesso vale solo per questa sessione";
        }
    }
    co_return _scelto;
}

QCoro::Task<std::optional<QString>> ArchivioAutomatico::leggi(QString chiave)
{
    ArchivioSicuro *a = co_await scelto();
    co_return co_await a->leggi(std::move(chiave));
}

QCoro::Task<> ArchivioAutomatico::scrivi(QString chiave, QString valore)
{
    ArchivioSicuro *a = co_await scelto();
    co_await a->scrivi(std::move(chiave), std::move(valore));
}

QCoro::Task<> ArchivioAutomatico::rimuovi(QString chiave)
{
    ArchivioSicuro *a = co_await scelto();
    co_await a->rimuovi(std::move(chiave));
}
