// The program the user starts: finds data/app.so beside itself and hands it
// the process. Everything the user sees lives in the library.
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

std::string cartellaEseguibile()
{
    char percorso[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", percorso, sizeof(percorso) - 1);
    if (n <= 0)
        return ".";
    std::string p(percorso, size_t(n));
    const auto barra = p.rfind('/');
    return barra == std::string::npos ? "." : p.substr(0, barra);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string libreria = cartellaEseguibile() + "/data/app.so";
    void *handle = dlopen(libreria.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "ondalia: impossibile caricare %s: %s\n", libreria.c_str(), dlerror());
        return 1;
    }
    using Avvio = int (*)(int, char **);
    auto avvia = reinterpret_cast<Avvio>(dlsym(handle, "ondalia_avvia"));
    if (!avvia) {
        std::fprintf(stderr, "ondalia: %s non contiene ondalia_avvia: è danneggiata o di un'altra versione\n",
                     libreria.c_str());
        return 1;
    }
    return avvia(argc, argv);
}
