#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One SQLite connection shared by the request threads. Every statement takes
// its values as bound parameters, never spliced into the SQL text.
class Database
{
public:
    using Valore = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
    using Riga = std::vector<Valore>;

    explicit Database(const std::string &percorso);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void esegui(std::string_view sql, const std::vector<Valore> &parametri = {});
    std::vector<Riga> righe(std::string_view sql, const std::vector<Valore> &parametri = {});
    std::int64_t modificate() const { return sqlite3_changes(_db); }

    // Runs `lavoro` inside one transaction, holding the connection's lock.
    template<typename F>
    auto transazione(F &&lavoro)
    {
        std::lock_guard blocco(_mutex);
        esegui("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(lavoro())>) {
                lavoro();
                esegui("COMMIT");
            } else {
                auto r = lavoro();
                esegui("COMMIT");
                return r;
            }
        } catch (...) {
            esegui("ROLLBACK");
            throw;
        }
    }

    std::recursive_mutex &mutex() { return _mutex; }

    static std::string testo(const Valore &v);
    static std::int64_t intero(const Valore &v);
    static std::optional<double> reale(const Valore &v);

private:
    sqlite3 *_db = nullptr;
    std::recursive_mutex _mutex;
};
