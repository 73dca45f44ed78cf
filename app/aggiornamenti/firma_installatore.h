#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Installers are signed by the release key with Ed25519 (libsodium's
// multi-part Ed25519ph) over the installer's file name, a NUL byte and its
// bytes: a valid signature says the publisher released this very file under
// this very name.
namespace firmaInstallatore {

// The 32-byte public key from its base64 text; none when it is not one.
std::optional<QByteArray> chiavePubblica(const QString &base64);

// True only when `firma` (64 bytes) is the key's signature of `file`.
bool valida(const QString &file, const QString &nome, const QByteArray &firma, const QByteArray &chiave);

} // namespace firmaInstallatore
