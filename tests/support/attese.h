#pragma once

// Waiting in tests: the event loop runs while we wait, and every wait has a
// deadline so a broken flow fails the test instead of hanging it.
#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace prova {

using namespace std::chrono_literals;

// Runs the event loop until `condizione` holds; false when the deadline passed.
bool aspettaFinche(const std::function<bool()> &condizione, std::chrono::milliseconds limite = 5s);

namespace dettaglio {
template<typename T>
struct Esito
{
    bool finito = false;
    std::optional<T> valore;
    std::exception_ptr errore;
};

template<typename T, typename V>
QCoro::Task<> completa(QCoro::Task<T> task, std::shared_ptr<Esito<V>> esito)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            esito->valore.emplace(co_await std::move(task));
    } catch (...) {
        esito->errore = std::current_exception();
    }
    esito->finito = true;
}
} // namespace dettaglio

// Drives a coroutine to its end and returns its result (or rethrows its error).
template<typename T>
T aspetta(QCoro::Task<T> task, std::chrono::milliseconds limite = 10s)
{
    using Valore = std::conditional_t<std::is_void_v<T>, bool, T>;
    auto esito = std::make_shared<dettaglio::Esito<Valore>>();
    dettaglio::completa<T, Valore>(std::move(task), esito);
    if (!aspettaFinche([&] { return esito->finito; }, limite))
        throw std::runtime_error("la coroutine non è finita entro il tempo limite");
    if (esito->errore)
        std::rethrow_exception(esito->errore);
    if constexpr (!std::is_void_v<T>)
        return std::move(*esito->valore);
}

} // namespace prova
