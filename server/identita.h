#pragma once

#include "database.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct AccountServer
{
    std::string username, email, displayName, avatarUrl;
    std::string stato = "attivo"; // attivo, bloccato, sospeso
    std::string sale, hash;       // hex; PBKDF2-HMAC-SHA256
    int iterazioni = 200000;
};

// Accounts from a configuration file (salted password hashes only), opaque
// random tokens kept as SHA-256 digests until they expire, throttling of wrong passwords and
// the short codes of the browser-approved sign-in.
class Identita
{
public:
    enum class Esito { ok, mancanti, errate, bloccato, sospeso, troppiTentativi };

    Identita(Database &db, const std::filesystem::path &fileAccount, std::chrono::milliseconds durataCodice,
             std::chrono::milliseconds durataToken);

    // Wrong passwords are counted per account and client address: whoever
    // guesses locks out only their own address, never the owner elsewhere.
    Esito verifica(const std::string &identificativo, const std::string &password, const std::string &indirizzo,
                   AccountServer &account);
    std::chrono::milliseconds durataToken() const { return _durataToken; }
    std::string nuovoToken(const std::string &username);
    std::optional<AccountServer> accountDelToken(const std::string &token);
    // What sessions are keyed by: a token's digest, never the token itself.
    static std::string impronta(const std::string &token);
    void revoca(const std::string &token);

    struct Codice
    {
        std::string codice;
        std::chrono::milliseconds validita;
    };
    Codice avviaCodice();
    // "pending", "expired", or "approved" with the token (handed out once).
    std::string interroga(const std::string &codice, std::string &token);
    bool codiceValido(const std::string &codice);
    bool approva(const std::string &codice, const std::string &username);

    // Writes or replaces an account in the file, hashing the password.
    static void scriviAccount(const std::filesystem::path &file, AccountServer account, const std::string &password);

private:
    std::optional<AccountServer> cerca(const std::string &identificativo) const;

    Database &_db;
    std::vector<AccountServer> _account;
    std::chrono::milliseconds _durataCodice, _durataToken;

    struct Tentativi
    {
        std::vector<std::chrono::steady_clock::time_point> falliti;
    };
    struct StatoCodice
    {
        std::chrono::steady_clock::time_point scadenza;
        std::string approvatoDa;
    };
    std::mutex _mutex;
    std::map<std::string, Tentativi> _tentativi;
    std::map<std::string, StatoCodice> _codici;
};
