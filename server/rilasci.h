#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The release site's folder and its signatures. Layout:
//   <cartella>/ondalia/latest.json                     {"version", "url"?}
//   <cartella>/ondalia/<version>/<installer>            the installer
//   <cartella>/ondalia/<version>/<installer>.sig        its Ed25519 signature
// The signature (libsodium's multi-part Ed25519ph) covers the installer's
// file name, a NUL byte and its bytes, so a file cannot be passed off as
// another version's.
namespace rilasci {

struct CoppiaChiavi
{
    std::string pubblica; // base64 of 32 bytes
    std::string segreta;  // base64 of 64 bytes
};

CoppiaChiavi creaChiavi();
// The 64-byte signature, or none when the key or the file cannot be read.
std::optional<std::string> firma(const std::filesystem::path &file, const std::string &nome,
                                 const std::string &segretaBase64);

// "1.2.3", "2.0-beta+7": digits, letters, ".", "-", "+", beginning with a digit.
bool versioneValida(const std::string &versione);
// One plain file name, nothing that walks out of its folder or hides.
bool nomeFileValido(const std::string &nome);
std::string nomeInstallatore(const std::string &versione); // Ondalia_<version>_x86_64-setup.run

// Copies the installer into the folder under its version, signs it and makes
// it the latest; `pagina` (may be empty) becomes the answer's "url". Throws
// std::runtime_error with the reason.
void pubblica(const std::filesystem::path &cartella, const std::string &versione,
              const std::filesystem::path &installatore, const std::string &segretaBase64,
              const std::string &pagina);

} // namespace rilasci
