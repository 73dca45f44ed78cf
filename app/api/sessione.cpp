/*
 * Keeps the session as separate text entries in the secure store, one co_await per operation.
 * Reading the account or the mark turns store failures into "none" or false; the other operations
 * let them propagate.
 */
#include "api/sessione.h"

#include "json/valori_json.h"

using namespace Qt::StringLiterals;

Sessione::Sessione(ArchivioSicuro &archivio)
    : _archivio(archivio)
{
}

QCoro::Task<std::optional<QString>> Sessione::token()
{
    co_return co_await _archivio.leggi(u"token"_s);
}

QCoro::Task<> Sessione::salva(QString token)
{
    co_await _archivio.scrivi(u"token"_s, std::move(token));
}

QCoro::Task<std::optional<AccountOrbila>> Sessione::account()
{
    std::optional<QString> testo;
    try {
        testo = co_await _archivio.leggi(u"account"_s);
    } catch (const ErroreArchivio &) {
        co_return std::nullopt;
    }
    if (!testo)
        co_return std::nullopt;
    // Text that does not parse to a JSON object counts as no account.
    const QJsonDocument doc = valoriJson::documento(testo->toUtf8());
    co_return doc.isObject() ? AccountOrbila::daJson(doc.object()) : std::nullopt;
}

QCoro::Task<> Sessione::salvaAccount(AccountOrbila account)
{
    co_await _archivio.scrivi(u"account"_s, QString::fromUtf8(account.aTestoJson()));
}

QCoro::Task<> Sessione::esci()
{
    // The token goes first: a failure stops the sequence, and any later one then finds the token
    // already removed.
    co_await _archivio.rimuovi(u"token"_s);
    co_await _archivio.rimuovi(u"account"_s);
    co_await _archivio.scrivi(u"copiaEstranea"_s, u"1"_s);
}

QCoro::Task<bool> Sessione::copiaEstranea()
{
    try {
        // A missing entry compares unequal to "1", so it means false.
        co_return (co_await _archivio.leggi(u"copiaEstranea"_s)) == u"1"_s;
    } catch (const ErroreArchivio &) {
        co_return false;
    }
}

QCoro::Task<> Sessione::copiaRifatta()
{
    co_await _archivio.rimuovi(u"copiaEstranea"_s);
}
