#include "locali/lettura_cartelle.h"

#include "locali/copertine_locali.h"
#include "locali/mappa_locale.h"
#include "locali/tag_audio.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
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
#include <unordered_set>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One kept file, in walk order; `voce` stays empty when the file is left out.
struct Posto
{
    QString percorso;
    std::optional<VoceIndice> voce;
};

std::optional<VoceIndice> voceNuova(const QString &percorso, const QString &cartellaCopertine)
{
    try {
        const auto letto = leggiFileAudio(percorso);
        if (!letto)
            return std::nullopt;
        std::optional<QString> copertina;
        if (!letto->copertina.isEmpty()) {
            copertina = salvaCopertina(cartellaCopertine, letto->copertina, letto->tipoCopertina);
            if (!copertina)
                return std::nullopt; // read again at the next scan, picture and all
        }
        return VoceIndice{percorso, mappaLocale::firma(letto->info),
                          mappaLocale::mappa(letto->info, letto->tag, copertina)};
    } catch (...) {
        return std::nullopt;
    }
}

// The tag reading: a helper thread reads from the moment the walk hands over
// the first file; when the walk is done, its own thread joins in.
class Lettori
{
public:
    explicit Lettori(QString cartellaCopertine)
        : _cartellaCopertine(std::move(cartellaCopertine))
    {
    }

    ~Lettori()
    {
        {
            std::lock_guard blocco(_mutex);
            _coda.clear(); // a walk that failed reads nothing more
            _finito = true;
        }
        _segnale.notify_all();
        if (_aiutante.joinable())
            _aiutante.join();
    }

    void affida(Posto *posto)
    {
        if (!_aiutante.joinable())
            _aiutante = std::thread([this] { lavora(); });
        {
            std::lock_guard blocco(_mutex);
            _coda.push_back(posto);
        }
        _segnale.notify_one();
    }

    void finisci()
    {
        {
            std::lock_guard blocco(_mutex);
            _finito = true;
        }
        _segnale.notify_all();
        lavora();
        if (_aiutante.joinable())
            _aiutante.join();
    }

private:
    void lavora()
    {
        for (;;) {
            Posto *posto = nullptr;
            {
                std::unique_lock blocco(_mutex);
                _segnale.wait(blocco, [this] { return !_coda.empty() || _finito; });
                if (_coda.empty())
                    return;
                posto = _coda.front();
                _coda.pop_front();
            }
            posto->voce = voceNuova(posto->percorso, _cartellaCopertine);
        }
    }

    const QString _cartellaCopertine;
    std::mutex _mutex;
    std::condition_variable _segnale;
    std::deque<Posto *> _coda;
    bool _finito = false;
    std::thread _aiutante;
};

std::string unisci(const std::string &cartella, const char *nome)
{
    return cartella.back() == '/' ? cartella + nome : cartella + '/' + nome;
}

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

class Cammino
{
public:
    Cammino(const IndiceLocale &precedente, Lettori &lettori, std::deque<Posto> &posti)
        : _lettori(lettori)
        , _posti(posti)
    {
        _precedente.reserve(precedente.size());
        for (const VoceIndice &v : precedente)
            _precedente.insert(v.percorso, &v);
    }

    void cartellaScelta(const QString &cartella)
    {
        char *reale = ::realpath(QFile::encodeName(cartella).constData(), nullptr);
        if (!reale) {
            if (errno == ENOENT || errno == ENOTDIR)
                return;
            throw std::runtime_error(
                (u"cartella "_s + cartella + u": "_s + QString::fromLocal8Bit(std::strerror(errno))).toStdString());
        }
        const std::string radice(reale);
        std::free(reale);
        struct stat s;
        if (::stat(radice.c_str(), &s) == 0 && S_ISDIR(s.st_mode))
            elenca(radice);
    }

    int lettureTag = 0;

private:
    void elenca(const std::string &cartella)
    {
        const int fd = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return;
        DIR *d = ::fdopendir(fd);
        if (!d) {
            ::close(fd);
            return;
        }
        std::vector<std::pair<std::string, unsigned char>> voci;
        // A read error ends the listing; what came before it still counts.
        while (const dirent *e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                voci.emplace_back(e->d_name, e->d_type);
        std::sort(voci.begin(), voci.end());
        for (const auto &[nome, tipo] : voci) {
            unsigned char t = tipo;
            struct stat s;
            if (t == DT_UNKNOWN) {
                if (::fstatat(fd, nome.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                t = S_ISDIR(s.st_mode) ? DT_DIR : S_ISREG(s.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            // Every path below a folder named Android contains "/Android/".
            if (t == DT_DIR && nome != "Android")
                elenca(unisci(cartella, nome.c_str()));
            else if (t == DT_REG && estensioneAudio(nome))
                file(fd, unisci(cartella, nome.c_str()), nome);
        }
        ::closedir(d);
    }

    void file(int cartella, const std::string &completo, const std::string &nome)
    {
        if (completo.find("/Android/") != std::string::npos || !_visti.insert(completo).second)
            return;
        struct stat s;
        if (::fstatat(cartella, nome.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(s.st_mode))
            return;
        const QByteArray byte = QByteArray::fromStdString(completo);
        const QString percorso = QFile::decodeName(byte);
        if (QFile::encodeName(percorso) != byte)
            return; // a name that is not UTF-8 could not be opened again from its text
        Posto &posto = _posti.emplace_back();
        posto.percorso = percorso;
        const auto prima = _precedente.constFind(percorso);
        if (prima != _precedente.cend() && (*prima)->firma == mappaLocale::firma(infoFile(percorso, s))) {
            posto.voce = **prima;
        } else {
            ++lettureTag;
            _lettori.affida(&posto);
        }
    }

    Lettori &_lettori;
    std::deque<Posto> &_posti; // references stay valid while it grows
    QHash<QString, const VoceIndice *> _precedente;
    std::unordered_set<std::string> _visti;
};

} // namespace

EsitoLettura leggiCartelle(const QStringList &cartelle, const IndiceLocale &precedente,
                           const QString &cartellaCopertine)
{
    if (!QDir().mkpath(cartellaCopertine))
        throw std::runtime_error((u"impossibile creare la cartella "_s + cartellaCopertine).toStdString());
    // The readers stop before the places they write to go.
    std::deque<Posto> posti;
    Lettori lettori(cartellaCopertine);
    Cammino cammino(precedente, lettori, posti);
    for (const QString &cartella : cartelle)
        cammino.cartellaScelta(cartella);
    lettori.finisci();

    EsitoLettura esito;
    esito.lettureTag = cammino.lettureTag;
    esito.indice.reserve(qsizetype(posti.size()));
    for (Posto &posto : posti)
        if (posto.voce)
            esito.indice.append(std::move(*posto.voce));
    return esito;
}
