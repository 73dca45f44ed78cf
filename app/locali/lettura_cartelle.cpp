#include "locali/lettura_cartelle.h"

#include "locali/copertine_locali.h"
#include "locali/mappa_locale.h"
#include "locali/tag_audio.h"

#include <QByteArrayView>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One audio file found; `voce` stays empty when it is left out.
struct Posto
{
    std::string percorso;
    std::optional<VoceIndice> voce;
};

// One folder; its listing fills `contenuto` with subfolders and files in
// name order, which the index follows.
struct Cartella
{
    std::string percorso;
    size_t scelta; // which chosen folder it lies in
    std::vector<std::variant<Cartella *, Posto *>> contenuto;
};

// Compares what follows the last dot, folding ASCII capitals: "Brano.MP3" passes, "mp3" and
// "brano.mp3.part" do not.
bool estensioneAudio(std::string_view nome)
{
    static constexpr std::array<std::string_view, 10> estensioni{"mp3", "flac", "m4a", "aac", "ogg",
                                                                 "opus", "wav", "aiff", "aif", "wma"};
    const size_t punto = nome.rfind('.');
    if (punto == std::string_view::npos)
        return false;
    const std::string_view estensione = nome.substr(punto + 1);
    return std::any_of(estensioni.begin(), estensioni.end(), [&](std::string_view e) {
        return std::equal(e.begin(), e.end(), estensione.begin(), estensione.end(),
                          [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b); });
    });
}

// Adds a slash only where the folder lacks one, so "/" and "musica" give "/musica". The folder
// must not be empty, because back() reads its last character.
std::string unisci(const std::string &cartella, std::string_view nome)
{
    std::string r;
    r.reserve(cartella.size() + 1 + nome.size());
    r += cartella;
    if (r.back() != '/')
        r += '/';
    r += nome;
    return r;
}

// A folder, also one whose path is longer than the system opens: then
// from the root down, one name at a time.
int apriCartella(const std::string &percorso)
{
    constexpr int modo = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(percorso.c_str(), modo);
    if (fd >= 0 || errno != ENAMETOOLONG || percorso.empty() || percorso.front() != '/')
        return fd;
    fd = ::open("/", modo);
    for (size_t inizio = 1; fd >= 0 && inizio < percorso.size();) {
        const size_t fine = std::min(percorso.find('/', inizio), percorso.size());
        const std::string nome = percorso.substr(inizio, fine - inizio);
        inizio = fine + 1;
        if (nome.empty())
            continue;
        const int sotto = ::openat(fd, nome.c_str(), modo);
        ::close(fd);
        fd = sotto;
    }
    return fd;
}

// Why a file is left out though it is music: the player opens a file by
// its path as text, which this one could not be.
const char *nonApribile(const std::string &percorso)
{
    if (percorso.size() >= PATH_MAX)
        return "percorso troppo lungo";
    if (!QByteArrayView(percorso).isValidUtf8())
        return "nome non in UTF-8";
    return nullptr;
}

// The path for the log, each byte outside ASCII of a name that is no
// UTF-8 written as \xNN.
std::string leggibile(const std::string &percorso)
{
    if (QByteArrayView(percorso).isValidUtf8())
        return percorso;
    static constexpr char cifre[] = "0123456789abcdef";
    std::string r;
    for (const unsigned char c : percorso) {
        if (c < 0x80) {
            r += char(c);
        } else {
            r += "\\x";
            r += cifre[c >> 4];
            r += cifre[c & 15];
        }
    }
    return r;
}

// True for the folder itself and for paths below it. The character after the prefix must be a
// slash, or "/a/musica2" would count as inside "/a/musica"; a folder such as "/" already ends in
// one.
bool dentro(const std::string &percorso, const std::string &cartella)
{
    return percorso.size() >= cartella.size() && percorso.compare(0, cartella.size(), cartella) == 0
           && (percorso.size() == cartella.size() || cartella.back() == '/' || percorso[cartella.size()] == '/');
}

std::optional<VoceIndice> voceNuova(const QString &percorso, const QString &cartellaCopertine)
{
    try {
        const auto letto = leggiFileAudio(percorso);
        if (!letto)
            return std::nullopt;
        std::optional<QString> copertina;
        QByteArray firma = mappaLocale::firma(letto->info);
        if (!letto->copertina.isEmpty()) {
            copertina = salvaCopertina(cartellaCopertine, letto->copertina, letto->tipoCopertina);
            // The track without its picture for now; a signature that
            // matches no file has it read again at the next scan.
            if (!copertina)
                firma.clear();
        }
        return VoceIndice{percorso, firma, mappaLocale::mappa(letto->info, letto->tag, copertina, firma), {}};
    } catch (...) {
        return std::nullopt;
    }
}

// Two threads share the work: folders to list and files to read, folders
// first, so the tree unfolds while the tags of the files already found are
// read. A file whose signature matches its old map keeps that map.
class Lettura
{
public:
    // Keeps a reference to `scelte` and pointers into `precedente`, so both must outlive this
    // object unchanged. No lock is needed here, as the second thread starts in esegui.
    Lettura(const IndiceLocale &precedente, QString cartellaCopertine, const std::vector<std::string> &scelte,
            std::string cartellaApp)
        : _cartellaCopertine(std::move(cartellaCopertine))
        , _scelte(scelte)
        , _cartellaApp(std::move(cartellaApp))
    {
        _precedente.reserve(precedente.size());
        for (const VoceIndice &v : precedente)
            _precedente.insert(v.percorso, &v);
        for (size_t i = 0; i < scelte.size(); ++i) {
            // Without links, a file reached from two chosen folders lies in
            // both only when one holds the other; the one walked first has it.
            const auto prima = scelte.begin() + qsizetype(i);
            // With /m chosen before /m/rock, /m/rock is dropped here. In the opposite order both
            // become roots, and the walk of /m leaves /m/rock out through saltata. A folder chosen
            // twice is dropped the second time.
            if (std::none_of(scelte.begin(), prima, [&](const std::string &s) { return dentro(scelte[i], s); })) {
                _cartelle.push_back(Cartella{scelte[i], i, {}});
                _radici.push_back(&_cartelle.back());
                _daElencare.push_back(&_cartelle.back());
            }
        }
    }

    void esegui()
    {
        std::thread aiutante([this] { lavora(); });
        lavora();
        // After the join nothing changes the tree any more, so esito can read it without the lock.
        aiutante.join();
    }

    EsitoLettura esito() const
    {
        EsitoLettura e;
        e.lettureTag = _letture;
        e.saltati = _saltati;
        e.indice.reserve(qsizetype(_posti.size()));
        for (const Cartella *radice : _radici)
            raccogli(*radice, e.indice);
        return e;
    }

private:
    // Goes depth first in `contenuto` order, so a subfolder's files enter at the place of its name
    // among its siblings.
    static void raccogli(const Cartella &c, IndiceLocale &indice)
    {
        for (const auto &elemento : c.contenuto) {
            if (const auto *sotto = std::get_if<Cartella *>(&elemento))
                raccogli(**sotto, indice);
            else if (const Posto *posto = std::get<Posto *>(elemento); posto->voce)
                indice.append(*posto->voce);
        }
    }

    // Takes a job under the lock, does it without the lock, then reports it done. Empty queues
    // alone do not mean the end, since a folder still being listed may add more work; a thread
    // therefore leaves only when _occupati is zero as well.
    void lavora()
    {
        for (;;) {
            Cartella *cartella = nullptr;
            Posto *posto = nullptr;
            {
                std::unique_lock blocco(_mutex);
                _segnale.wait(blocco, [this] { return !_daElencare.empty() || !_daLeggere.empty() || _occupati == 0; });
                if (!_daElencare.empty()) {
                    cartella = _daElencare.back();
                    _daElencare.pop_back();
                } else if (!_daLeggere.empty()) {
                    posto = _daLeggere.front();
                    _daLeggere.pop_front();
                } else {
                    _segnale.notify_all(); // nothing left, nobody busy: done
                    return;
                }
                // Raised under the same lock that took the job, or the other thread could see
                // empty queues with nobody busy and leave early.
                ++_occupati;
            }
            // A job leaves its queue when taken, so no other thread works on the same folder or
            // file.
            if (cartella)
                elenca(*cartella);
            else
                posto->voce = voceNuova(QString::fromUtf8(posto->percorso), _cartellaCopertine);
            {
                std::lock_guard blocco(_mutex);
                --_occupati;
            }
            _segnale.notify_one();
        }
    }

    struct Trovato
    {
        std::string nome;
        bool cartella;
        struct stat info;
    };

    void elenca(Cartella &c)
    {
        const int fd = apriCartella(c.percorso);
        if (fd < 0)
            return;
        std::vector<std::pair<std::string, unsigned char>> voci;
        alignas(dirent64) char blocco[32768];
        // A read error ends this folder's listing; what came before it counts.
        for (ssize_t n; (n = ::getdents64(fd, blocco, sizeof blocco)) > 0;) {
            for (ssize_t i = 0; i < n;) {
                const auto *e = reinterpret_cast<const dirent64 *>(blocco + i);
                i += e->d_reclen;
                const std::string_view nome(e->d_name);
                if (nome != "." && nome != "..")
                    voci.emplace_back(nome, e->d_type);
            }
        }
        std::sort(voci.begin(), voci.end());
        std::vector<Trovato> trovati;
        for (auto &[nome, tipo] : voci) {
            struct stat s;
            const bool conStat = tipo == DT_UNKNOWN; // a file system that does not say
            if (conStat) {
                if (::fstatat(fd, nome.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                tipo = S_ISDIR(s.st_mode) ? DT_DIR : S_ISREG(s.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            if (tipo == DT_DIR && nome != "Android") // all below it would contain "/Android/"
                trovati.push_back(Trovato{std::move(nome), true, {}});
            else if (tipo == DT_REG && estensioneAudio(nome)
                     && (conStat || ::fstatat(fd, nome.c_str(), &s, AT_SYMLINK_NOFOLLOW) == 0) && S_ISREG(s.st_mode))
                trovati.push_back(Trovato{std::move(nome), false, s});
        }
        ::close(fd);
        if (trovati.empty())
            return;

        std::vector<std::pair<Posto *, const struct stat *>> nuovi;
        {
            std::lock_guard blocco(_mutex);
            c.contenuto.reserve(trovati.size());
            for (const Trovato &t : trovati) {
                std::string percorso = unisci(c.percorso, t.nome);
                if (t.cartella) {
                    if (saltata(percorso, c.scelta))
                        continue;
                    Cartella &sotto = _cartelle.emplace_back(Cartella{std::move(percorso), c.scelta, {}});
                    c.contenuto.emplace_back(&sotto);
                    _daElencare.push_back(&sotto);
                } else if (percorso.find("/Android/") != std::string::npos) {
                    continue;
                } else if (const char *motivo = nonApribile(percorso)) {
                    ++_saltati;
                    std::fprintf(stderr, "locali: salto %s: %s\n", leggibile(percorso).c_str(), motivo);
                } else {
                    Posto &posto = _posti.emplace_back(Posto{std::move(percorso), std::nullopt});
                    c.contenuto.emplace_back(&posto);
                    nuovi.emplace_back(&posto, &t.info);
                }
            }
        }
        std::vector<Posto *> daLeggere;
        for (const auto &[posto, info] : nuovi)
            if (!riusa(*posto, *info))
                daLeggere.push_back(posto);
        if (!daLeggere.empty()) {
            std::lock_guard blocco(_mutex);
            _daLeggere.insert(_daLeggere.end(), daLeggere.begin(), daLeggere.end());
            _letture += int(daLeggere.size());
        }
        _segnale.notify_all();
    }

    // A chosen folder walked before this one's own: its files are there.
    bool saltata(const std::string &percorso, size_t scelta) const
    {
        // Our own folder holds downloaded copies, not the user's music.
        if (percorso == _cartellaApp)
            return true;
        // Only earlier choices are skipped. A later one inside this folder was dropped by the
        // constructor, so it has to be walked from here.
        const auto fine = _scelte.begin() + qsizetype(scelta);
        return std::find(_scelte.begin(), fine, percorso) != fine;
    }

    // True when the file is settled without reading it: its old map fits.
    bool riusa(Posto &posto, const struct stat &s) const
    {
        const QString percorso = QString::fromUtf8(posto.percorso);
        const auto prima = _precedente.constFind(percorso);
        if (prima == _precedente.cend() || (*prima)->firma != mappaLocale::firma(infoFile(percorso, s)))
            return false;
        posto.voce = **prima;
        return true;
    }

    const QString _cartellaCopertine;
    const std::vector<std::string> &_scelte;
    const std::string _cartellaApp;
    QHash<QString, const VoceIndice *> _precedente;

    std::mutex _mutex;
    std::condition_variable _segnale;
    std::deque<Cartella> _cartelle; // grow under the lock; elements never move
    std::deque<Posto> _posti;
    std::vector<Cartella *> _radici;
    std::vector<Cartella *> _daElencare;
    std::deque<Posto *> _daLeggere;
    int _occupati = 0;
    int _letture = 0;
    int _saltati = 0;
};

} // namespace

EsitoLettura leggiCartelle(const QStringList &cartelle, const IndiceLocale &precedente,
                           const QString &cartellaCopertine)
{
    // Comes before the last realpath below, which resolves this folder's parent and fails if that
    // does not exist.
    if (!QDir().mkpath(cartellaCopertine))
        throw std::runtime_error((u"impossibile creare la cartella "_s + cartellaCopertine).toStdString());
    std::vector<std::string> scelte;
    for (const QString &cartella : cartelle) {
        // Real paths hold no links, ".." or doubled slashes, which the plain text comparisons in
        // dentro and saltata rely on.
        char *reale = ::realpath(QFile::encodeName(cartella).constData(), nullptr);
        if (!reale) {
            if (errno == ENOENT || errno == ENOTDIR)
                continue;
            throw std::runtime_error(
                (u"cartella "_s + cartella + u": "_s + QString::fromLocal8Bit(std::strerror(errno))).toStdString());
        }
        std::string radice(reale);
        std::free(reale);
        struct stat s;
        if (::stat(radice.c_str(), &s) == 0 && S_ISDIR(s.st_mode))
            scelte.push_back(std::move(radice));
    }
    char *app = ::realpath(QFile::encodeName(QFileInfo(cartellaCopertine).absolutePath()).constData(), nullptr);
    // Left empty when it cannot be resolved; no walked path is empty, so saltata then matches
    // nothing against it.
    const std::string cartellaApp = app ? std::string(app) : std::string();
    std::free(app);
    Lettura lettura(precedente, cartellaCopertine, scelte, cartellaApp);
    lettura.esegui();
    return lettura.esito();
}
