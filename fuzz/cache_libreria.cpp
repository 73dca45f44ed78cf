// "libreria.json": any file reads or is refused; what a read gives, saved
// again, reads back identically.
#include "comune.h"
#include "conferma.h"

#include "archivio/cache_libreria.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    static QTemporaryDir cartella;
    const QString file = QDir(cartella.path()).filePath(QString::fromLatin1(cacheLibreria::nomeFile));
    {
        QFile f(file);
        CONFERMA(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char *>(dati), qint64(dimensione));
    }
    const std::optional<DatiLibreria> letti = cacheLibreria::leggi(cartella.path());
    if (!letti)
        return 0;
    CONFERMA(cacheLibreria::salva(cartella.path(), *letti));
    const std::optional<DatiLibreria> riletti = cacheLibreria::leggi(cartella.path());
    CONFERMA(riletti);
    CONFERMA(riletti->brani == letti->brani);
    CONFERMA(riletti->statistiche == letti->statistiche);
    CONFERMA(riletti->preferiti == letti->preferiti);
    CONFERMA(riletti->playlist == letti->playlist);
    return 0;
}
