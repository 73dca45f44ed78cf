#pragma once

#include "app/avvio.h"

#include <optional>
#include <string>

// The entry points of data/app.so.
struct LibreriaApp
{
    int (*avvia)(AvvioOndalia *) = nullptr;
    const char *(*versione)() = nullptr;
};

// Loads the library and finds its entry points; on failure tells why on
// standard error. It is never unloaded: Qt keeps its types until the end.
std::optional<LibreriaApp> caricaLibreriaApp(const std::string &percorso);
