// The offline index "indice.json": only entries that name a copy of ours
// in the folder are kept, under a track id, and every one points inside it.
#include "comune.h"
#include "conferma.h"

#include "archivio/archivio.h"
#include "archivio/in_linea.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    applicazione();
    static QTemporaryDir cartella;
    static QNetworkAccessManager http;
    static InLinea inLinea;
    const QDir offline(QDir(cartella.path()).filePath(QStringLiteral("offline")));
    static const bool pronta = [&] {
        QDir().mkpath(offline.path());
        for (const char *nome : {"a.mp3", "b_1.flac", "C-2.m4a", "x.y"})
            QFile(offline.filePath(QString::fromLatin1(nome))).open(QIODevice::WriteOnly);
        return true;
    }();
    (void)pronta;
    {
        QFile f(offline.filePath(QStringLiteral("indice.json")));
        CONFERMA(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char *>(dati), qint64(dimensione));
    }
    Archivio archivio(cartella.path(), inLinea, http);
    archivio.apri();
    CONFERMA(archivio.byte() >= 0);
    for (const QString &id : archivio.ids()) {
        CONFERMA(!id.isEmpty());
        const std::optional<QString> file = archivio.file(id);
        CONFERMA(file);
        const QFileInfo info(*file);
        CONFERMA(info.exists() && QDir(info.absolutePath()) == offline);
    }
    return 0;
}
