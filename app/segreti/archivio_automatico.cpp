/*
 * Sends each read, write and removal to the keyring or to the fallback. scelto decides: its first
 * call probes the keyring and fixes the store for settings, while the store for secrets can still
 * change. Reads and removals of secrets may go through riprovaPortachiavi, which replays the
 * changes logged in _segretiCambiati before it switches to the keyring. scrivi can switch the
 * other way when the keyring refuses a secret.
 */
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

QCoro::Task<ArchivioSicuro *> ArchivioAutomatico::scelto(QString chiave, bool riprova)
{
    // Null until the first use; the probe suspends, so several first callers can be in here
    // together.
    if (!_perImpostazioni) {
        const bool portachiavi = co_await archivioRisponde(*_portachiavi);
        if (!_perImpostazioni) { // another caller may have chosen meanwhile
            _perImpostazioni = portachiavi ? _portachiavi.get() : static_cast<ArchivioSicuro *>(_ripiego.get());
            _perSegreti = _perImpostazioni;
            if (!portachiavi)
                qCWarning(logArchivio) << "nessun portachiavi disponibile: l'accesso vale solo per questa sessione";
        }
    }
    if (!_ripiego->segreta(chiave))
        co_return _perImpostazioni;
    // The flag lets one retry run at a time; callers that arrive during it carry on with the
    // memory store instead of waiting.
    if (riprova && senzaPortachiavi() && !_riprovaInCorso)
        co_await riprovaPortachiavi();
    co_return _perSegreti;
}

QCoro::Task<> ArchivioAutomatico::riprovaPortachiavi()
{
    _riprovaInCorso = true;
    try {
        if (co_await archivioRisponde(*_portachiavi)) {
            // The order matters: the pointer moves and the memory is cleared only after every
            // change is in the keyring. If a write throws, secrets stay on the fallback and the
            // log is kept for the next attempt.
            co_await riportaSegreti();
            _perSegreti = _portachiavi.get();
            _segretiCambiati.clear();
            _ripiego->dimenticaSegreti();
            qCInfo(logArchivio) << "il portachiavi ora risponde";
        }
    } catch (const ErroreArchivio &) {
        // Still not usable: secrets stay in memory, and the next one asks again.
    }
    _riprovaInCorso = false;
}

QCoro::Task<> ArchivioAutomatico::riportaSegreti()
{
    // Repeated until nothing changed while the keyring was being written.
    for (;;) {
        // A copy, because other callers may change the log while a keyring write is suspended,
        // which would upset iteration over the original.
        const QHash<QString, std::optional<QString>> lotto = _segretiCambiati;
        for (auto it = lotto.begin(); it != lotto.end(); ++it) {
            if (it.value())
                co_await _portachiavi->scrivi(it.key(), *it.value());
            else
                co_await _portachiavi->rimuovi(it.key());
        }
        // If a token was replaced during the pass, the copy differs and the whole batch is written
        // again; repeating an entry does no harm.
        if (lotto == _segretiCambiati)
            co_return;
    }
}

QCoro::Task<std::optional<QString>> ArchivioAutomatico::leggi(QString chiave)
{
    ArchivioSicuro *a = co_await scelto(chiave, true);
    co_return co_await a->leggi(std::move(chiave));
}

QCoro::Task<> ArchivioAutomatico::scrivi(QString chiave, QString valore)
{
    ArchivioSicuro *a = co_await scelto(chiave, false);
    bool rifiutato = false;
    try {
        co_await a->scrivi(chiave, valore);
    } catch (const ErroreArchivio &) {
        // A keyring that answers but will not store (no collection to
        // write in): a secret then lives in memory for this run, as with no
        // keyring at all, instead of being lost.
        if (a != _portachiavi.get() || !_ripiego->segreta(chiave))
            throw;
        // C++ forbids co_await inside a catch block, so the failure is only noted here and the
        // second write happens below.
        rifiutato = true;
    }
    if (rifiutato) {
        qCWarning(logArchivio) << "il portachiavi non salva: l'accesso vale solo per questa sessione";
        // senzaPortachiavi() is true from here on, so the next read or removal of a secret tries
        // the keyring again.
        _perSegreti = _ripiego.get();
        a = _ripiego.get();
        co_await a->scrivi(chiave, valore);
    }
    // Logged only after the write succeeded, and only for secrets, since settings never move
    // between stores.
    if (a == _ripiego.get() && _ripiego->segreta(chiave))
        _segretiCambiati.insert(chiave, valore);
}

QCoro::Task<> ArchivioAutomatico::rimuovi(QString chiave)
{
    ArchivioSicuro *a = co_await scelto(chiave, true);
    co_await a->rimuovi(chiave);
    // Recorded even if memory held no such key: the keyring may keep an entry from an earlier run,
    // which the replay then deletes.
    if (a == _ripiego.get() && _ripiego->segreta(chiave))
        _segretiCambiati.insert(chiave, std::nullopt);
}
