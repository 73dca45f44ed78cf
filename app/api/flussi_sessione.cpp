/*
 * Two sequences that combine the identity server with the stored session. The first looks for the
 * account name in order of preference: full account, token check, stored record. The second signs
 * out, and its steps go on even if stopping the audio or reading the token fails.
 */
#include "api/flussi_sessione.h"

#include "api/errori.h"
#include "asincrono/prossimo_segnale.h"
#include "sample/errore_decodifica.h"

namespace {

// Takes its own copies because sequenzaUscita does not await it and may finish first.
QCoro::Task<> avvisaUscita(Sso sso, QString token)
{
    co_await sso.esci(std::move(token));
}

} // namespace

QCoro::Task<std::optional<QString>> nomeAccountDaMostrare(Sso sso, Sessione &sessione, QString token, bool inLinea,
                                                          std::function<bool()> uscitoNelFrattempo)
{
    if (inLinea) {
        bool chiediNome = false;
        try {
            const AccountOrbila account = co_await sso.account(token);
            // Checked after the wait, since a sign-out may have happened meanwhile and storing the
            // record would bring it back.
            if (!uscitoNelFrattempo())
                co_await sessione.salvaAccount(account);
            co_return account.username;
        } catch (const ErroreApi &e) {
            // A flag is needed because co_await is not allowed inside a catch handler. After a 401
            // the same token is not tried again.
            chiediNome = e.statoHttp() != 401;
        } catch (const std::exception &) {
            // out of reach, or the store refused: fall back to what is stored
        }
        if (chiediNome) {
            try {
                const QString nome = co_await sso.nomeUtente(token);
                if (!nome.isEmpty())
                    co_return nome;
            } catch (const std::exception &) {
            }
        }
    }
    if (const auto salvato = co_await sessione.account())
        co_return salvato->username;
    co_return std::nullopt;
}

QCoro::Task<> sequenzaUscita(Sessione &sessione, Sso sso, std::function<QCoro::Task<>()> fermaAudioDellAccount)
{
    if (fermaAudioDellAccount) {
        try {
            co_await fermaAudioDellAccount();
        } catch (const asincrono::AttesaAnnullata &) {
            throw; // the player went with the rest: nothing left to sign out
        } catch (...) {
        }
    }
    // The token must be read before sessione.esci() removes it. If the store fails, the server is
    // not told but the local sign-out still runs.
    std::optional<QString> token;
    try {
        token = co_await sessione.token();
    } catch (const ErroreArchivio &) {
    }
    if (token)
        avvisaUscita(sso, *token); // not awaited: the local sign-out never waits on the server
    co_await sessione.esci();
}
