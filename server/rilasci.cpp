/*
 * Signs installers with libsodium and lays them out in a release folder beside a small JSON file
 * that names the latest version. Publishing runs in a fixed order: check the inputs, copy the
 * installer, sign the copy, store the signature, and replace latest.json last. A failure at an
 * earlier step throws and leaves the former latest.json in place. Keys travel as base64 text and
 * are turned into raw bytes only around the libsodium calls.
 */
#include "rilasci.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <sodium.h>

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace rilasci {

namespace {

// Run before each use of libsodium here. sodium_init returns 1 when the library is already set up,
// so repeated calls cost little and only a negative result is a failure.
void preparaSodio()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium non parte");
}

std::string base64(const unsigned char *dati, std::size_t n)
{
    return QByteArray(reinterpret_cast<const char *>(dati), qsizetype(n)).toBase64().toStdString();
}

} // namespace

CoppiaChiavi creaChiavi()
{
    preparaSodio();
    unsigned char pubblica[crypto_sign_PUBLICKEYBYTES];
    unsigned char segreta[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pubblica, segreta);
    CoppiaChiavi c{base64(pubblica, sizeof pubblica), base64(segreta, sizeof segreta)};
    // Wipes the raw key from the stack. The base64 copy in `c` still holds the secret and belongs
    // to the caller.
    sodium_memzero(segreta, sizeof segreta);
    return c;
}

std::optional<std::string> firma(const fs::path &file, const std::string &nome, const std::string &segretaBase64)
{
    preparaSodio();
    // Trimming lets a key read from a text file keep its final newline. fromBase64 skips
    // characters it does not know instead of failing, so the length check below is what turns down
    // a bad key.
    QByteArray segreta = QByteArray::fromBase64(QByteArray::fromStdString(segretaBase64).trimmed());
    std::ifstream in(file, std::ios::binary);
    if (segreta.size() != crypto_sign_SECRETKEYBYTES || !in)
        return std::nullopt;
    crypto_sign_state stato;
    crypto_sign_init(&stato);
    crypto_sign_update(&stato, reinterpret_cast<const unsigned char *>(nome.data()), nome.size());
    // The NUL marks where the name ends. Without it, name "ab" with content "c" and name "a" with
    // content "bc" would feed the same bytes and share a signature.
    const unsigned char zero = 0;
    crypto_sign_update(&stato, &zero, 1);
    char buffer[1 << 16];
    // The last block is usually short: read() then fails but gcount() still tells how much
    // arrived. A file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        crypto_sign_update(&stato, reinterpret_cast<const unsigned char *>(buffer), std::size_t(in.gcount()));
    unsigned char risultato[crypto_sign_BYTES];
    crypto_sign_final_create(&stato, risultato, nullptr, reinterpret_cast<const unsigned char *>(segreta.constData()));
    sodium_memzero(segreta.data(), std::size_t(segreta.size()));
    return std::string(reinterpret_cast<const char *>(risultato), sizeof risultato);
}

bool versioneValida(const std::string &versione)
{
    // The cast matters: isdigit and isalnum are undefined for negative values, which a plain char
    // can hold for bytes above 127.
    if (versione.empty() || versione.size() > 64 || !std::isdigit(static_cast<unsigned char>(versione.front())))
        return false;
    for (unsigned char c : versione)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '+')
            return false;
    // The version becomes a folder name, so "1.2" passes and "1..2" does not.
    return versione.find("..") == std::string::npos;
}

bool nomeFileValido(const std::string &nome)
{
    if (nome.empty() || nome.size() > 200 || nome.front() == '.')
        return false;
    for (unsigned char c : nome)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_' && c != '+')
            return false;
    return true;
}

std::string nomeInstallatore(const std::string &versione)
{
    return "Ondalia_" + versione + "_x86_64-setup.run";
}

void pubblica(const fs::path &cartella, const std::string &versione, const fs::path &installatore,
              const std::string &segretaBase64, const std::string &pagina)
{
    if (!versioneValida(versione))
        throw std::runtime_error("versione non valida: " + versione);
    if (!fs::is_regular_file(installatore))
        throw std::runtime_error("installatore non trovato: " + installatore.string());
    const fs::path radice = cartella / "ondalia";
    const fs::path qui = radice / versione;
    fs::create_directories(qui);
    const std::string nome = nomeInstallatore(versione);
    // Publishing the same version again replaces its installer, and the signature is then made
    // anew from the copy.
    fs::copy_file(installatore, qui / nome, fs::copy_options::overwrite_existing);
    // The name signed is the one the file has in the folder. Whoever checks the signature must
    // feed in that same name, so renaming the installer breaks it.
    const auto f = firma(qui / nome, nome, segretaBase64);
    if (!f)
        throw std::runtime_error("chiave segreta non valida");
    {
        std::ofstream sig(qui / (nome + ".sig"), std::ios::binary | std::ios::trunc);
        sig.write(f->data(), std::streamsize(f->size()));
        if (!sig)
            throw std::runtime_error("firma non scritta");
    }
    QJsonObject ultima{{QStringLiteral("version"), QString::fromStdString(versione)}};
    if (!pagina.empty())
        ultima.insert(QStringLiteral("url"), QString::fromStdString(pagina));
    // Renamed into place: a request never reads half of it.
    const fs::path provvisoria = radice / "latest.json.nuovo";
    {
        // The inner block closes the stream, and so flushes it, before the rename below.
        std::ofstream out(provvisoria, std::ios::binary | std::ios::trunc);
        out << QJsonDocument(ultima).toJson(QJsonDocument::Compact).toStdString();
        if (!out)
            throw std::runtime_error("latest.json non scritto");
    }
    fs::rename(provvisoria, radice / "latest.json");
}

} // namespace rilasci
