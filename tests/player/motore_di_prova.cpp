/*
 * Provides both sides of a sample comparison: ffmpeg decodes a tone to raw bytes, and the engine,
 * given the options here, writes its own output to a file that is read back. Both use 32-bit
 * stereo at 44.1 kHz, so an offset means the same sample in either.
 */
#include "motore_di_prova.h"

#include "libreria_di_prova.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace prova {

QStringList toniDelMotore()
{
    static QTemporaryDir cartella;
    static const bool fatti = creaToni(
        cartella.path(), {{u"Primo"_s, 1.0, 440, -6}, {u"Secondo"_s, 0.7, 550, -6}, {u"Terzo"_s, 1.3, 660, -6}},
        u"Motore"_s);
    if (!fatti)
        qFatal("ffmpeg non ha creato i toni");
    QStringList toni;
    const QDir d(cartella.path());
    // Sorting by name fixes the order, so an index means the same tone on every run.
    for (const QString &f : d.entryList({u"*.flac"_s}, QDir::Files, QDir::Name))
        toni << d.filePath(f);
    return toni;
}

QByteArray decodifica(const QString &file)
{
    QProcess p;
    p.start(u"ffmpeg"_s, {u"-v"_s, u"error"_s, u"-i"_s, file, u"-f"_s, u"s32le"_s, u"-ac"_s, u"2"_s, u"-ar"_s,
                          u"44100"_s, u"-"_s});
    // If ffmpeg cannot start, the result is an empty array rather than an error.
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

QList<std::pair<QString, QString>> uscitaSuFile(const QString &file)
{
    // Without a wave header the file's first byte belongs to the first sample, as in the decoded
    // data.
    return {{u"audio-format"_s, u"s32"_s}, {u"audio-samplerate"_s, u"44100"_s}, {u"audio-channels"_s, u"stereo"_s},
            {u"ao"_s, u"pcm"_s},           {u"ao-pcm-file"_s, file},             {u"ao-pcm-waveheader"_s, u"no"_s}};
}

QByteArray leggiFile(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace prova
