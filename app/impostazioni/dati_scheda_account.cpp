/*
 * Loads the account for one opening of the panel and derives the card's texts from it. apri
 * numbers the opening and starts carica, which shows the stored account, asks the server and saves
 * what it answers. After each wait carica compares its number with _generazione and stops if
 * another opening or a closing has moved it on.
 */
#include "impostazioni/dati_scheda_account.h"

#include "api/api.h"
#include "api/sessione.h"
#include "asincrono/prossimo_segnale.h"
#include "segreti/archivio_sicuro.h"

#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

DatiSchedaAccount::DatiSchedaAccount(Servizi servizi, QObject *parent)
    : QObject(parent)
    , _s(std::move(servizi))
{
}

QString DatiSchedaAccount::nomeDi(const AccountOrbila &account)
{
    return account.displayName && !account.displayName->isEmpty() ? *account.displayName : account.username;
}

QString DatiSchedaAccount::inizialeDi(const QString &nome)
{
    // A whole character: an accented letter written in two code points, or an emoji, stays whole.
    QTextBoundaryFinder confini(QTextBoundaryFinder::Grapheme, nome);
    // The finder gives no positive position for an empty name, hence the empty initial.
    const qsizetype fine = confini.toNextBoundary();
    return fine > 0 ? nome.left(fine).toUpper() : QString();
}

QString DatiSchedaAccount::nome() const
{
    // With no account, loading shows "…" and a finished load "Account Orbila"; an account whose
    // names are both empty also ends as "…".
    const QString n = _account ? nomeDi(*_account) : _caricamento ? QString() : u"Account Orbila"_s;
    return n.isEmpty() ? u"…"_s : n;
}

QString DatiSchedaAccount::secondaRiga() const
{
    if (!_account)
        return {};
    if (_account->email && !_account->email->isEmpty())
        return *_account->email;
    // Without a display name the username is already the title, so it is not repeated here.
    if (_account->displayName && !_account->displayName->isEmpty())
        return _account->username;
    return {};
}

QString DatiSchedaAccount::statoRete() const
{
    if (_caricamento || !_senzaRete)
        return {};
    return _account ? u"Senza rete: dati dell'ultimo accesso"_s : u"Senza rete"_s;
}

QString DatiSchedaAccount::iniziale() const
{
    return _account ? inizialeDi(nomeDi(*_account)) : QString();
}

QString DatiSchedaAccount::immagine() const
{
    const std::optional<QUrl> url = _account ? _account->immagine(_s.baseIdentita) : std::nullopt;
    return url ? url->toString() : QString();
}

quint64 DatiSchedaAccount::apri()
{
    const quint64 apertura = ++_generazione;
    carica(apertura);
    return apertura;
}

void DatiSchedaAccount::chiudi(quint64 apertura)
{
    // If openings 1 and 2 were made, chiudi(1) changes nothing, while chiudi(2) moves the counter
    // to 3 and load 2 stops at its next check.
    if (apertura == _generazione)
        ++_generazione;
}

QCoro::Task<> DatiSchedaAccount::carica(quint64 generazione)
{
    _account.reset();
    _caricamento = true;
    _senzaRete = false;
    emit cambiata();

    const std::optional<AccountOrbila> conservato = co_await _s.sessione.account();
    if (generazione != _generazione)
        co_return;
    if (conservato && !_account) {
        _account = conservato;
        emit cambiata();
    }

    std::optional<AccountOrbila> fresco;
    // The shared pointer lives in this block, so the Api stays alive while the request is awaited.
    if (const std::shared_ptr<const Api> api = _s.api ? _s.api() : nullptr) {
        try {
            fresco = co_await _s.sso.account(api->token());
        } catch (const asincrono::AttesaAnnullata &) {
            // A cancelled wait ends the coroutine here and is not shown as being offline.
            throw;
        } catch (const std::exception &) {
            // No answer: the stored account stays on show, marked offline.
        }
    }
    // Closed meanwhile: the panel may have closed for a sign-out, and the
    // account must not come back into the store.
    if (generazione != _generazione)
        co_return;
    if (fresco) {
        try {
            co_await _s.sessione.salvaAccount(*fresco);
        } catch (const ErroreArchivio &) {
            // Shown all the same; the next opening asks again.
        }
        // Saving waits too, so the panel may have closed or reopened during it.
        if (generazione != _generazione)
            co_return;
    }
    if (fresco)
        _account = fresco;
    _caricamento = false;
    // Set whenever no fresh account came, also when there was no Api to ask.
    _senzaRete = !fresco;
    emit cambiata();
}
