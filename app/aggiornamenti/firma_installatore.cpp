/*
 * Decodes the release key and checks installer signatures with libsodium, feeding the file in
 * pieces so that a large one never sits in memory whole.
 */
#include "aggiornamenti/firma_installatore.h"

#include <QFile>

#include <sodium.h>

namespace firmaInstallatore {

namespace {

void aggiungi(crypto_sign_state &stato, const QByteArray &dati)
{
    crypto_sign_update(&stato, reinterpret_cast<const unsigned char *>(dati.constData()),
                       static_cast<unsigned long long>(dati.size()));
}

} // namespace

std::optional<QByteArray> chiavePubblica(const QString &base64)
{
    // Trimming allows a final line break. Aborting matters because the default mode skips bad
    // characters and could still yield 32 bytes.
    const auto decodifica = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    if (!decodifica || decodifica.decoded.size() != crypto_sign_PUBLICKEYBYTES)
        return std::nullopt;
    return decodifica.decoded;
}

bool valida(const QString &file, const QString &nome, const QByteArray &firma, const QByteArray &chiave)
{
    // libsodium reads fixed lengths from bare pointers, so wrong sizes must stop here.
    if (sodium_init() < 0 || firma.size() != crypto_sign_BYTES || chiave.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    crypto_sign_state stato;
    crypto_sign_init(&stato);
    aggiungi(stato, nome.toUtf8());
    // A file name cannot hold a NUL, so name "a" with contents "bc" never hashes like "ab" with
    // "c".
    aggiungi(stato, QByteArray(1, '\0'));
    while (!f.atEnd()) {
        const QByteArray pezzo = f.read(1 << 16);
        if (f.error() != QFileDevice::NoError)
            return false;
        aggiungi(stato, pezzo);
    }
    return crypto_sign_final_verify(&stato, reinterpret_cast<const unsigned char *>(firma.constData()),
                                    reinterpret_cast<const unsigned char *>(chiave.constData()))
           == 0;
}

} // namespace firmaInstallatore
