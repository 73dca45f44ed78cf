/*
 * Checks passwords, issues session tokens and runs the sign-in by short code. Accounts are read
 * from the file once, at construction; sessions live in the database, while failed attempts and
 * pending codes are kept in memory under `_mutex` and vanish on restart. A password sign-in goes
 * through verifica and then nuovoToken, a code sign-in through avviaCodice, approva and interroga,
 * which calls nuovoToken itself. Later requests turn the token back into an account with
 * accountDelToken.
 */
#include "identita.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Five failures within ten minutes block a key; the sixth attempt is refused.
constexpr int massimoFalliti = 5;
constexpr auto finestraFalliti = std::chrono::minutes(10);

// Two lowercase digits per byte, high half first: 0x3f becomes "3f".
std::string esadecimale(const unsigned char *dati, size_t n)
{
    static const char cifre[] = "0123456789abcdef";
    std::string s;
    s.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        s += cifre[dati[i] >> 4];
        s += cifre[dati[i] & 15];
    }
    return s;
}

// The argument counts bytes, so the text is twice as long: 32 bytes give 64 characters. It throws
// rather than return predictable values.
std::string casuale(size_t byte)
{
    std::vector<unsigned char> b(byte);
    if (RAND_bytes(b.data(), int(b.size())) != 1)
        throw std::runtime_error("generatore casuale non disponibile");
    return esadecimale(b.data(), b.size());
}

// The salt goes in as its hex text, not as the decoded bytes. Changing that, or the 32-byte
// output, would make every stored hash fail to match.
std::string pbkdf2(const std::string &password, const std::string &sale, int iterazioni)
{
    unsigned char chiave[32];
    PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), reinterpret_cast<const unsigned char *>(sale.data()),
                      int(sale.size()), iterazioni, EVP_sha256(), sizeof chiave, chiave);
    return esadecimale(chiave, sizeof chiave);
}

// Unsalted, so that the same token always gives the same digest and can be looked up by it.
std::string digest(const std::string &token)
{
    unsigned char h[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(token.data()), token.size(), h);
    return esadecimale(h, sizeof h);
}

// Session ends are stored in the database, so they need the wall clock; codes and failed attempts
// use the steady clock, which clock changes do not move.
std::int64_t adessoMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Works byte by byte. The unsigned char parameter matters: std::tolower is undefined for negative
// values other than EOF.
std::string minuscolo(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// A missing key or a value that is not a string gives an empty string.
std::string s(const QJsonObject &o, const char16_t *k)
{
    return o.value(k).toString().toStdString();
}

// A file that is missing or does not parse gives an empty list, and then nobody can sign in.
std::vector<AccountServer> leggiAccount(const std::filesystem::path &file)
{
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject radice = QJsonDocument::fromJson(f.readAll()).object();
    std::vector<AccountServer> elenco;
    for (const QJsonValue &v : radice.value(u"accounts").toArray()) {
        const QJsonObject o = v.toObject();
        AccountServer a;
        a.username = s(o, u"username");
        a.email = s(o, u"email");
        a.displayName = s(o, u"displayName");
        a.avatarUrl = s(o, u"avatarUrl");
        // Entries without these two fields count as active and as hashed with 200000 iterations.
        a.stato = o.value(u"stato").toString(u"attivo"_s).toStdString();
        a.sale = s(o, u"sale");
        a.hash = s(o, u"hash");
        a.iterazioni = o.value(u"iterazioni").toInt(200000);
        // Without a name or a hash an entry could not be used to sign in, so it is dropped.
        if (!a.username.empty() && !a.hash.empty())
            elenco.push_back(std::move(a));
    }
    return elenco;
}

} // namespace

Identita::Identita(Database &db, const std::filesystem::path &fileAccount, std::chrono::milliseconds durataCodice,
                   std::chrono::milliseconds durataToken)
    : _db(db)
    , _account(leggiAccount(fileAccount))
    , _durataCodice(durataCodice)
    , _durataToken(durataToken)
{
    _db.esegui("CREATE TABLE IF NOT EXISTS sessioni(digest TEXT PRIMARY KEY, utente TEXT NOT NULL, "
               "creata INTEGER, revocata INTEGER DEFAULT 0)");
    // Milliseconds since the epoch; sessions from before it had no end and get one now.
    bool conScadenza = false;
    // Column 1 of table_info is the column's name. A newly created table lacks `scade` too, so new
    // and old databases both get it from the ALTER below.
    for (const auto &r : _db.righe("PRAGMA table_info(sessioni)"))
        conScadenza = conScadenza || Database::testo(r[1]) == "scade";
    if (!conScadenza)
        _db.esegui("ALTER TABLE sessioni ADD COLUMN scade INTEGER");
    // accountDelToken requires `scade` to be later than now, which NULL does not satisfy; without
    // this, older sessions would stop working.
    _db.esegui("UPDATE sessioni SET scade = ? WHERE scade IS NULL", {adessoMs() + _durataToken.count()});
}

// Finds an account by name or e-mail, ignoring case; the first match in file order wins. The check
// for an empty e-mail keeps accounts without one from matching an empty identifier.
std::optional<AccountServer> Identita::cerca(const std::string &identificativo) const
{
    const std::string chiave = minuscolo(identificativo);
    for (const AccountServer &a : _account)
        if (minuscolo(a.username) == chiave || (!a.email.empty() && minuscolo(a.email) == chiave))
            return a;
    return std::nullopt;
}

// The order matters: empty fields, then the throttle, then the hash, and the account's status
// last, so that only someone with the right password learns that it is blocked or suspended.
// `account` is filled in for those two results as well as for ok.
Identita::Esito Identita::verifica(const std::string &identificativo, const std::string &password,
                                   const std::string &indirizzo, AccountServer &account)
{
    if (identificativo.empty() || password.empty())
        return Esito::mancanti;
    const auto trovato = cerca(identificativo);
    // The name and the e-mail of one account are one key.
    const std::string chiave = (trovato ? "@" + trovato->username : minuscolo(identificativo)) + "\n" + indirizzo;
    const auto ora = std::chrono::steady_clock::now();
    {
        std::lock_guard blocco(_mutex);
        if (_tentativi.size() > 10000) // names guessed long ago take no memory
            std::erase_if(_tentativi, [&](const auto &v) { return ora - v.second.falliti.back() > finestraFalliti; });
        auto &falliti = _tentativi[chiave].falliti;
        // Only failures from the last ten minutes count. A refused attempt is not added, so
        // retrying does not lengthen the block: it ends when the oldest of the five drops out.
        std::erase_if(falliti, [&](auto t) { return ora - t > finestraFalliti; });
        if (falliti.size() >= massimoFalliti)
            return Esito::troppiTentativi;
    }
    // An unknown name costs the same work as a wrong password.
    const std::string calcolato = pbkdf2(password, trovato ? trovato->sale : "-", trovato ? trovato->iterazioni : 200000);
    // CRYPTO_memcmp takes the same time wherever the first difference lies, and it needs equal
    // lengths, hence the size check before it.
    const bool giusta = trovato && calcolato.size() == trovato->hash.size()
                        && CRYPTO_memcmp(calcolato.data(), trovato->hash.data(), calcolato.size()) == 0;
    std::lock_guard blocco(_mutex);
    if (!giusta) {
        _tentativi[chiave].falliti.push_back(ora);
        return Esito::errate;
    }
    // The right password clears the count for this account and address.
    _tentativi.erase(chiave);
    account = *trovato;
    if (account.stato == "bloccato")
        return Esito::bloccato;
    if (account.stato == "sospeso")
        return Esito::sospeso;
    return Esito::ok;
}

// The plain token exists only in the returned string; the table gets its digest. Mind the units:
// `creata` is in seconds, `scade` in milliseconds.
std::string Identita::nuovoToken(const std::string &username)
{
    const std::string token = casuale(32);
    _db.esegui("INSERT INTO sessioni(digest, utente, creata, scade) VALUES(?, ?, strftime('%s','now'), ?)",
               {digest(token), username, adessoMs() + _durataToken.count()});
    return token;
}

std::string Identita::impronta(const std::string &token)
{
    return digest(token);
}

std::optional<AccountServer> Identita::accountDelToken(const std::string &token)
{
    if (token.empty())
        return std::nullopt;
    const auto righe = _db.righe("SELECT utente FROM sessioni WHERE digest = ? AND revocata = 0 AND scade > ?",
                                 {digest(token), adessoMs()});
    if (righe.empty())
        return std::nullopt;
    // The account is looked up on each call, so a session whose user is no longer in the loaded
    // list, or is not "attivo", gives nothing even before it expires.
    const auto account = cerca(Database::testo(righe[0][0]));
    if (!account || account->stato != "attivo")
        return std::nullopt;
    return account;
}

// Marks the row instead of deleting it. An unknown or already revoked token changes nothing.
void Identita::revoca(const std::string &token)
{
    _db.esegui("UPDATE sessioni SET revocata = 1 WHERE digest = ?", {digest(token)});
}

Identita::Codice Identita::avviaCodice()
{
    // 32 characters, leaving out I, O, 0 and 1, which are easily confused when typed.
    static const char alfabeto[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    unsigned char b[8];
    if (RAND_bytes(b, sizeof b) != 1)
        throw std::runtime_error("generatore casuale non disponibile");
    std::string codice;
    for (int i = 0; i < 8; ++i) {
        if (i == 4)
            codice += '-';
        // 256 is a multiple of 32, so each character is equally likely. A byte of 70 gives 70 % 32
        // = 6, the letter G.
        codice += alfabeto[b[i] % 32];
    }
    std::lock_guard blocco(_mutex);
    const auto ora = std::chrono::steady_clock::now();
    // Expired codes are cleared whenever a new one starts, which keeps the map from growing.
    std::erase_if(_codici, [&](const auto &voce) { return voce.second.scadenza < ora; });
    _codici[codice] = {ora + _durataCodice, {}};
    return {codice, _durataCodice};
}

// The lookup is exact, so the code must come with its dash and in capitals. An approved code stays
// valid until interroga collects it.
bool Identita::codiceValido(const std::string &codice)
{
    std::lock_guard blocco(_mutex);
    auto it = _codici.find(codice);
    return it != _codici.end() && it->second.scadenza >= std::chrono::steady_clock::now();
}

// `username` must not be empty, because interroga reads an empty approver as still pending.
bool Identita::approva(const std::string &codice, const std::string &username)
{
    std::lock_guard blocco(_mutex);
    auto it = _codici.find(codice);
    if (it == _codici.end() || it->second.scadenza < std::chrono::steady_clock::now())
        return false;
    it->second.approvatoDa = username;
    return true;
}

// `token` is set only for "approved". Unknown and already collected codes also answer "expired".
std::string Identita::interroga(const std::string &codice, std::string &token)
{
    std::string utente;
    {
        std::lock_guard blocco(_mutex);
        auto it = _codici.find(codice);
        if (it == _codici.end() || it->second.scadenza < std::chrono::steady_clock::now())
            return "expired";
        if (it->second.approvatoDa.empty())
            return "pending";
        utente = it->second.approvatoDa;
        // Erased under the same lock that read it, so of two polls at once only one gets a token.
        _codici.erase(it); // the token is handed out once
    }
    token = nuovoToken(utente);
    return "approved";
}

// `account` is a copy, so the new salt and hash do not reach the caller. Only the file changes; an
// Identita already built keeps the list it loaded.
void Identita::scriviAccount(const std::filesystem::path &file, AccountServer account, const std::string &password)
{
    account.sale = casuale(16);
    account.hash = pbkdf2(password, account.sale, account.iterazioni);

    QJsonArray elenco;
    QFile f(QString::fromStdString(file.string()));
    if (f.open(QIODevice::ReadOnly))
        elenco = QJsonDocument::fromJson(f.readAll()).object().value(u"accounts").toArray();
    f.close();
    // Goes backwards so that removing an entry does not shift those still to be checked. The other
    // entries are kept as they were, and the new one goes at the end.
    for (qsizetype i = elenco.size() - 1; i >= 0; --i)
        if (elenco[i].toObject().value(u"username").toString().toStdString() == account.username)
            elenco.removeAt(i);
    // The iteration count is stored with the hash, since verifica must repeat the same number.
    QJsonObject o{{u"username"_s, QString::fromStdString(account.username)},
                  {u"stato"_s, QString::fromStdString(account.stato)},
                  {u"sale"_s, QString::fromStdString(account.sale)},
                  {u"hash"_s, QString::fromStdString(account.hash)},
                  {u"iterazioni"_s, account.iterazioni}};
    if (!account.email.empty())
        o.insert(u"email", QString::fromStdString(account.email));
    if (!account.displayName.empty())
        o.insert(u"displayName", QString::fromStdString(account.displayName));
    if (!account.avatarUrl.empty())
        o.insert(u"avatarUrl", QString::fromStdString(account.avatarUrl));
    elenco.append(o);

    // QSaveFile writes to a temporary file and replaces the real one on commit, so a failed write
    // leaves the old accounts in place.
    QSaveFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("impossibile scrivere " + file.string());
    out.write(QJsonDocument(QJsonObject{{u"accounts"_s, elenco}}).toJson());
    if (!out.commit())
        throw std::runtime_error("impossibile scrivere " + file.string());
    // Hashes and salts are nobody else's business.
    QFile::setPermissions(QString::fromStdString(file.string()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
