// Audio tags through TagLib: the first byte picks the file's extension,
// the rest is the file. Whatever the tags hold, the file's track map reads
// back as a track with its id, a duration not negative and the format.
#include "comune.h"
#include "conferma.h"

#include "locali/mappa_locale.h"
#include "locali/tag_audio.h"
#include "sample/brano.h"
#include "sample/errore_decodifica.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    if (dimensione == 0)
        return 0;
    static const char *const estensioni[] = {"mp3", "flac", "m4a", "aac", "ogg", "opus", "wav", "aiff", "wma"};
    static QTemporaryDir cartella;
    const QString estensione = QString::fromLatin1(estensioni[dati[0] % std::size(estensioni)]);
    const QString percorso = QDir(cartella.path()).filePath(QStringLiteral("Artista - Titolo.") + estensione);
    {
        QFile f(percorso);
        CONFERMA(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char *>(dati + 1), qint64(dimensione - 1));
    }
    const std::optional<FileAudioLetto> letto = leggiFileAudio(percorso);
    CONFERMA(letto);
    CONFERMA(letto->info.dimensione == qint64(dimensione - 1));
    CONFERMA(letto->tag.durataSecondi >= 0);
    const QByteArray mappa =
        mappaLocale::mappa(letto->info, letto->tag, std::nullopt, mappaLocale::firma(letto->info));
    try {
        const Brano b = braniJson::daJson(mappa, FonteBrani::indiceLocale);
        CONFERMA(b.id == mappaLocale::id(percorso));
        CONFERMA(b.percorso == percorso);
        CONFERMA(b.formato == estensione);
        CONFERMA(!b.titolo.isEmpty() && !b.artista.isEmpty());
        CONFERMA(b.durataSecondi >= 0);
    } catch (const ErroreDecodifica &e) {
        std::fprintf(stderr, "%s\n%s\n", e.what(), mappa.left(600).constData());
        CONFERMA(!"la mappa di un file si legge come brano");
    }
    return 0;
}
