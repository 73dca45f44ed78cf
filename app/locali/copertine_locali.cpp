/*
 * Names each picture by its content, so a call with bytes already stored ends at the existence
 * check and only new pictures reach the disk.
 */
#include "locali/copertine_locali.h"

#include "archivio/file_sicuro.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>

using namespace Qt::StringLiterals;

std::optional<QString> salvaCopertina(const QString &cartella, const QByteArray &dati, const QString &tipoMime)
{
    // Only a type containing "png" gives .png; any other, an empty one included, gives .jpg.
    const QString nome = QString::fromLatin1(QCryptographicHash::hash(dati, QCryptographicHash::Md5).toHex())
                         + (tipoMime.contains(u"png") ? u".png"_s : u".jpg"_s);
    const QString percorso = QDir(cartella).filePath(nome);
    if (QFileInfo::exists(percorso))
        return percorso;
    // In the target folder itself, since a rename cannot cross file systems.
    QTemporaryFile parziale(QDir(cartella).filePath(u".XXXXXX.parziale"_s));
    if (!parziale.open() || parziale.write(dati) != dati.size() || !sincronizzaSuDisco(parziale))
        return std::nullopt;
    // A writer that comes second keeps the first one's picture. A file
    // system that cannot refuse to replace gets the same bytes anyway.
    const QByteArray da = QFile::encodeName(parziale.fileName());
    const QByteArray a = QFile::encodeName(percorso);
    int esito = ::renameat2(AT_FDCWD, da.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE);
    if (esito != 0 && errno == EINVAL)
        esito = ::rename(da.constData(), a.constData());
    if (esito == 0) {
        // The temporary name is gone after the rename; on the failing returns the destructor still
        // deletes that file.
        parziale.setAutoRemove(false);
        return percorso;
    }
    if (errno == EEXIST)
        return percorso;
    return std::nullopt;
}
