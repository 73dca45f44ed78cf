// The release site: the latest version and the installers with their
// signatures, read from the releases folder. Open to anyone.
#include "contesto_richiesta.h"
#include "rilasci.h"
#include "risposte.h"
#include "server_ondalia.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

using namespace risposte;
namespace fs = std::filesystem;

namespace {

// The file as it is, or cut or slowed down when a test asked for it.
void serviFile(httplib::Response &res, const fs::path &file, std::int64_t taglio, int ritardoCorpoMs)
{
    // Shared so that the open stream outlives this function: httplib reads the body through the
    // lambda later.
    auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
    const auto dimensione = size_t(fs::file_size(file));
    // Slowed down, the body comes in small pieces, one per wait.
    const size_t pezzo = ritardoCorpoMs > 0 ? size_t(16) << 10 : size_t(64) << 10;
    // The full size is announced even when a cut is set, so the client can tell that the download
    // stopped early.
    res.set_content_provider(dimensione, "application/octet-stream",
                             [in, taglio, ritardoCorpoMs, pezzo](size_t offset, size_t lunghezza, httplib::DataSink &sink) {
        // A negative `taglio` means no cut; 0 ends the body before its first byte.
        if (taglio >= 0 && std::int64_t(offset) >= taglio)
            return false;
        if (taglio >= 0)
            lunghezza = std::min(lunghezza, size_t(taglio - std::int64_t(offset)));
        // The wait comes before each piece: at 16 KiB a time, a 1 MiB file takes at least 64
        // waits, or 6.4 seconds with a delay of 100 ms.
        if (ritardoCorpoMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ritardoCorpoMs));
        std::string buffer(std::min(lunghezza, pezzo), '\0');
        // Clears the bits left by a read that met the end of the file, without which the seek
        // could fail.
        in->clear();
        in->seekg(std::streamoff(offset));
        const auto n = in->read(buffer.data(), std::streamsize(buffer.size())).gcount();
        return n > 0 && sink.write(buffer.data(), size_t(n));
    });
}

} // namespace

void ServerOndalia::rotteRilasci()
{
    _http.Get("/api/releases/ondalia/latest", [this](const httplib::Request &, httplib::Response &res) {
        std::ifstream in(_opzioni.rilasci / "ondalia" / "latest.json", std::ios::binary);
        // With no folder configured the path above becomes relative to the working directory, so
        // the setting is checked as well as the stream.
        if (_opzioni.rilasci.empty() || !in)
            return errore(res, 404, "Nessuna versione pubblicata");
        std::ostringstream testo;
        testo << in.rdbuf();
        res.set_content(testo.str(), "application/json");
    });

    _http.Get(R"(/dl/ondalia/([^/]+)/([^/]+))", [this](const httplib::Request &req, httplib::Response &res) {
        const std::string versione = req.matches[1], nome = req.matches[2];
        // Both parts come from the URL and must pass their checks before they are joined into a
        // path.
        if (_opzioni.rilasci.empty() || !rilasci::versioneValida(versione) || !rilasci::nomeFileValido(nome))
            return errore(res, 404, "File non trovato");
        const fs::path file = _opzioni.rilasci / "ondalia" / versione / nome;
        std::error_code e;
        // With an error code the test returns false instead of throwing, so a missing file and a
        // directory both end as 404.
        if (!fs::is_regular_file(file, e))
            return errore(res, 404, "File non trovato");
        serviFile(res, file, contesto().taglio, contesto().ritardoCorpoMs);
    });
}
