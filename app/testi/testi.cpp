/*
 * Answers lyrics requests from the quickest source that has them: the in-memory hash, then the
 * track's file, then the service. An answer found further down is copied into the hash, and a
 * service answer is also written to disk. The disk keeps the service's raw answer with its time,
 * and the displayable text is derived from it again on loading.
 */
#include "testi/testi.h"

#include "testi/risposte_testi.h"
#include "testi/servizio_testi.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(logTesti, "ondalia.testi")

Testi::Testi(QString cartellaDati, QString baseServizio, QNetworkAccessManager &http,
             std::function<qint64()> adessoMs, QObject *parent)
    : QObject(parent)
    , _cartella(QDir(cartellaDati).filePath(QStringLiteral("testi")))
    , _base(std::move(baseServizio))
    , _http(http)
    , _adessoMs(std::move(adessoMs))
{
}

QCoro::Task<std::optional<Testo>> Testi::di(BranoRef brano)
{
    const QString id = brano->id;
    // The stored value is itself optional: an entry holding nullopt is a remembered "nothing
    // found", so the test is on the entry's presence, not its value.
    if (auto ricordato = _memoria.constFind(id); ricordato != _memoria.constEnd())
        co_return *ricordato;
    if (const auto voce = dalFile(id)) {
        const auto testo = risposteTesti::testoDa(voce->risposta);
        _memoria.insert(id, testo);
        co_return testo;
    }

    // This object may be destroyed while the request is pending, so after the wait members are
    // reached only through this pointer.
    QPointer<Testi> io(this);
    const QString base = _base;
    std::optional<RispostaTesti> risposta;
    try {
        risposta = co_await servizioTesti::chiedi(_http, base, brano);
    } catch (const std::exception &e) {
        qCInfo(logTesti) << "testo di" << id << "non disponibile per ora:" << e.what();
    }
    // Unset means the request failed; an empty answer is set, and goes on to be remembered.
    if (!risposta)
        co_return std::nullopt;
    if (!io)
        co_return risposteTesti::testoDa(*risposta);
    co_return io->ricorda(id, *risposta);
}

std::optional<cacheTesti::Voce> Testi::dalFile(const QString &id) const
{
    QFile file(cacheTesti::file(_cartella, id));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    auto voce = cacheTesti::decodifica(file.readAll());
    // A damaged or expired file counts as absent, so di asks the service again and ricorda
    // overwrites it.
    if (!voce || cacheTesti::scaduta(*voce, _adessoMs()))
        return std::nullopt;
    return voce;
}

std::optional<Testo> Testi::ricorda(const QString &id, const RispostaTesti &risposta)
{
    // Best effort: a file that cannot be written only costs a new request
    // in a later run.
    QDir().mkpath(_cartella);
    QFile file(cacheTesti::file(_cartella, id));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(cacheTesti::codifica({_adessoMs(), risposta}));
    const auto testo = risposteTesti::testoDa(risposta);
    _memoria.insert(id, testo);
    return testo;
}
