/*
 * Opens the app's shared library and looks up its two entry points, giving nothing unless both are
 * found.
 */
#include "libreria_app.h"

#include <dlfcn.h>

#include <cstdio>

std::optional<LibreriaApp> caricaLibreriaApp(const std::string &percorso)
{
    // RTLD_NOW resolves functions here, so a missing one fails now instead of at its first call.
    // RTLD_LOCAL keeps the library's symbols from serving libraries loaded later.
    void *handle = dlopen(percorso.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "ondalia: impossibile caricare %s: %s\n", percorso.c_str(), dlerror());
        return std::nullopt;
    }
    LibreriaApp app;
    // dlsym matches the name only; the signature must agree with the struct.
    app.avvia = reinterpret_cast<decltype(app.avvia)>(dlsym(handle, "ondalia_avvia"));
    app.versione = reinterpret_cast<decltype(app.versione)>(dlsym(handle, "ondalia_versione"));
    if (!app.avvia || !app.versione) {
        std::fprintf(stderr, "ondalia: %s non contiene ondalia_avvia e ondalia_versione: è danneggiata o di un'altra versione\n",
                     percorso.c_str());
        return std::nullopt;
    }
    return app;
}
