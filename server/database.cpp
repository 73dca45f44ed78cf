#include "database.h"

namespace {

// Finalizes the statement on every way out of righe, including a throw from fallisci; finalizing
// null does nothing.
struct Istruzione
{
    sqlite3_stmt *stmt = nullptr;
    ~Istruzione() { sqlite3_finalize(stmt); }
};

// The message is copied into the exception before unwinding finalizes the statement.
[[noreturn]] void fallisci(sqlite3 *db, std::string_view dove)
{
    throw std::runtime_error(std::string(dove) + ": " + sqlite3_errmsg(db));
}

} // namespace

Database::Database(const std::string &percorso)
{
    if (sqlite3_open_v2(percorso.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK)
        fallisci(_db, "apertura del database");
    // A lock held by another connection is waited for up to five seconds before SQLite reports
    // busy.
    sqlite3_busy_timeout(_db, 5000);
    esegui("PRAGMA journal_mode=WAL");
    // SQLite keeps this setting per connection; cascading deletes depend on it.
    esegui("PRAGMA foreign_keys=ON");
}

Database::~Database()
{
    sqlite3_close_v2(_db);
}

std::vector<Database::Riga> Database::righe(std::string_view sql, const std::vector<Valore> &parametri)
{
    // The mutex is recursive because transazione already holds it when its work calls back here.
    std::lock_guard blocco(_mutex);
    Istruzione ist;
    if (sqlite3_prepare_v2(_db, sql.data(), int(sql.size()), &ist.stmt, nullptr) != SQLITE_OK)
        fallisci(_db, sql);
    for (size_t i = 0; i < parametri.size(); ++i) {
        // SQLite numbers parameters from 1, the vector from 0.
        const int n = int(i + 1);
        const Valore &v = parametri[i];
        if (std::holds_alternative<std::nullptr_t>(v))
            sqlite3_bind_null(ist.stmt, n);
        else if (auto *x = std::get_if<std::int64_t>(&v))
            sqlite3_bind_int64(ist.stmt, n, *x);
        else if (auto *d = std::get_if<double>(&v))
            sqlite3_bind_double(ist.stmt, n, *d);
        else {
            const std::string &s = std::get<std::string>(v);
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
            sqlite3_bind_text(ist.stmt, n, s.data(), int(s.size()), SQLITE_TRANSIENT);
        }
    }
    std::vector<Riga> risultato;
    for (;;) {
        const int rc = sqlite3_step(ist.stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fallisci(_db, sql);
        const int colonne = sqlite3_column_count(ist.stmt);
        Riga riga;
        riga.reserve(size_t(colonne));
        for (int c = 0; c < colonne; ++c) {
            switch (sqlite3_column_type(ist.stmt, c)) {
            case SQLITE_INTEGER:
                riga.emplace_back(std::int64_t(sqlite3_column_int64(ist.stmt, c)));
                break;
            case SQLITE_FLOAT:
                riga.emplace_back(sqlite3_column_double(ist.stmt, c));
                break;
            case SQLITE_NULL:
                riga.emplace_back(nullptr);
                break;
            // Text and blobs both become strings. An empty blob comes back as a null pointer, and
            // the explicit byte count keeps embedded zero bytes.
            default: {
                const auto *dati = static_cast<const char *>(sqlite3_column_blob(ist.stmt, c));
                riga.emplace_back(std::string(dati ? dati : "", size_t(sqlite3_column_bytes(ist.stmt, c))));
            }
            }
        }
        risultato.push_back(std::move(riga));
    }
    return risultato;
}

void Database::esegui(std::string_view sql, const std::vector<Valore> &parametri)
{
    righe(sql, parametri);
}

std::string Database::testo(const Valore &v)
{
    if (auto *s = std::get_if<std::string>(&v))
        return *s;
    return {};
}

// A real is cut toward zero, so 2.9 gives 2; null and text give 0, even the text "12".
std::int64_t Database::intero(const Valore &v)
{
    if (auto *x = std::get_if<std::int64_t>(&v))
        return *x;
    if (auto *d = std::get_if<double>(&v))
        return std::int64_t(*d);
    return 0;
}

// Null and text give nullopt, so a caller can tell a missing number from 0.
std::optional<double> Database::reale(const Valore &v)
{
    if (auto *d = std::get_if<double>(&v))
        return *d;
    if (auto *x = std::get_if<std::int64_t>(&v))
        return double(*x);
    return std::nullopt;
}
