/*
 * Keeps a list of faults under one mutex and matches request paths against it by prefix. colpisci
 * uses up hits, while attendiRilascio polls the same list until nothing holds the path, the list
 * is cleared or time runs out.
 */
#include "guasti.h"

#include <thread>

void Guasti::aggiungi(Guasto g)
{
    std::lock_guard blocco(_mutex);
    _attivi.push_back(std::move(g));
}

void Guasti::svuota()
{
    std::lock_guard blocco(_mutex);
    _attivi.clear();
    ++_generazione;
}

std::vector<Guasto> Guasti::elenco()
{
    std::lock_guard blocco(_mutex);
    return _attivi;
}

std::optional<Guasto> Guasti::colpisci(const std::string &percorso)
{
    std::lock_guard blocco(_mutex);
    for (auto it = _attivi.begin(); it != _attivi.end(); ++it) {
        if (!percorso.starts_with(it->prefisso))
            continue;
        // The first match in order of adding wins. It is copied before the count drops: with volte
        // at 2 the first hit returns 2 and leaves 1, the second returns 1 and removes the fault. A
        // count of -1 is left alone.
        Guasto g = *it;
        if (it->volte > 0 && --it->volte == 0)
            _attivi.erase(it);
        return g;
    }
    return std::nullopt;
}

void Guasti::attendiRilascio(const std::string &percorso, std::chrono::milliseconds limite)
{
    const auto fine = std::chrono::steady_clock::now() + limite;
    std::uint64_t generazione;
    {
        std::lock_guard blocco(_mutex);
        // A changed generation frees the waiter even if a new holding fault was added between two
        // polls.
        generazione = _generazione;
    }
    while (std::chrono::steady_clock::now() < fine) {
        {
            std::lock_guard blocco(_mutex);
            if (_generazione != generazione)
                return;
            bool ancora = false;
            for (const Guasto &g : _attivi)
                ancora = ancora || (g.trattieni && percorso.starts_with(g.prefisso));
            if (!ancora)
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
