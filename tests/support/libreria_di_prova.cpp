/*
 * Generates tagged sine tones with ffmpeg and assembles them into music folders. creaTono() makes
 * one file and the other builders rest on it: creaToni() numbers a list of tones into an album,
 * while libreriaDiProva() makes a fixed set once and keeps it for the run. Failures come back as
 * false, except in libreriaDiProva(), which aborts the run. ffmpeg must be on the PATH.
 */
#include "libreria_di_prova.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace prova {

bool creaTono(const QString &file, double secondi, double hz, double dbfs, const QString &titolo,
              const QString &artista, const QString &album, int traccia)
{
    // Decibels to linear peak amplitude: -20 gives 10^-1 = 0.1 and 0 gives 1.0, full scale. The
    // level is the sine's peak, not its RMS.
    const double ampiezza = std::pow(10.0, dbfs / 20.0);
    // The two expressions split by "|" are the left and right channels, so the tone is stereo with
    // both sides equal. Each arg() fills every occurrence of its marker.
    QStringList argomenti{u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                          QStringLiteral("aevalsrc=exprs=%1*sin(2*PI*%2*t)|%1*sin(2*PI*%2*t):s=44100:d=%3")
                              .arg(ampiezza, 0, 'f', 6).arg(hz).arg(secondi)};
    // The test is case-sensitive; for other names ffmpeg chooses the encoder from the extension.
    if (file.endsWith(u".mp3"))
        argomenti << u"-c:a"_s << u"libmp3lame"_s << u"-b:a"_s << u"192k"_s;
    argomenti << u"-metadata"_s << u"title="_s + titolo << u"-metadata"_s << u"artist="_s + artista;
    if (!album.isEmpty())
        argomenti << u"-metadata"_s << u"album="_s + album;
    if (traccia > 0)
        argomenti << u"-metadata"_s << u"track="_s + QString::number(traccia);
    argomenti << file;
    return QProcess::execute(u"ffmpeg"_s, argomenti) == 0;
}

bool creaToni(const QString &cartella, const QList<Tono> &toni, const QString &album)
{
    const QDir d(cartella);
    // Counts from 1 because n is both the track number and the file name's prefix, padded to two
    // digits: the third tone "Alba" becomes "03 Alba.flac". Tones made before a failure stay in
    // the folder.
    for (int n = 1; n <= toni.size(); ++n) {
        const Tono &t = toni[n - 1];
        const QString file = d.filePath(u"%1 %2.flac"_s.arg(n, 2, 10, QChar(u'0')).arg(t.titolo));
        if (!creaTono(file, t.secondi, t.hz, t.dbfs, t.titolo, u"Toni"_s, album, n))
            return false;
    }
    return true;
}

namespace {

// Adds a plain 64x64 picture as attached cover while copying the audio stream without encoding it
// again. ffmpeg can't write to the file it is reading, so the result goes to a temporary file that
// still ends in ".mp3", from which ffmpeg takes the format.
bool aggiungiCopertina(const QString &mp3)
{
    const QString temporaneo = mp3 + u".tmp.mp3"_s;
    const QStringList argomenti{u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s, u"-i"_s, mp3, u"-f"_s,
                                u"lavfi"_s, u"-i"_s, u"color=c=0x7c5cff:s=64x64:d=1"_s, u"-frames:v"_s, u"1"_s,
                                u"-map"_s, u"0:a"_s, u"-map"_s, u"1:v"_s, u"-c:a"_s, u"copy"_s,
                                u"-c:v"_s, u"mjpeg"_s, u"-disposition:v"_s, u"attached_pic"_s,
                                u"-id3v2_version"_s, u"3"_s, temporaneo};
    // The original is removed first because QFile::rename() doesn't replace an existing file.
    return QProcess::execute(u"ffmpeg"_s, argomenti) == 0 && QFile::remove(mp3) && QFile::rename(temporaneo, mp3);
}

} // namespace

QString libreriaDiProva()
{
    static std::unique_ptr<QTemporaryDir> cartella;
    if (cartella)
        return cartella->path();
    cartella = std::make_unique<QTemporaryDir>();
    const QDir d(cartella->path());
    // ffmpeg doesn't create missing folders, so Anna/Mare must exist before the first tone.
    d.mkpath(u"Anna/Mare"_s);
    const bool ok = creaTono(d.filePath(u"Anna/Mare/01 Onda.flac"_s), 2.0, 440, -20, u"Onda"_s, u"Anna"_s, u"Mare"_s, 1)
                    && creaTono(d.filePath(u"Anna/Mare/02 Riva.flac"_s), 3.0, 660, -14, u"Riva"_s,
                                u"Anna feat. Bruno"_s, u"Mare"_s, 2)
                    && creaTono(d.filePath(u"Bruno - Sera.mp3"_s), 2.0, 330, -18, u"Sera"_s, u"Bruno"_s)
                    && creaTono(d.filePath(u"Carla - Alba.mp3"_s), 2.0, 550, -10, u"Alba"_s, u"Carla"_s)
                    && aggiungiCopertina(d.filePath(u"Carla - Alba.mp3"_s));
    if (!ok)
        qFatal("ffmpeg non ha creato la libreria di prova");
    return cartella->path();
}

// Copies files with their relative paths, so "Anna/Mare/01 Onda.flac" lands under the same folders
// in `a`. Empty folders aren't recreated, and a file already present at the destination stops the
// copy with false.
bool copiaCartella(const QString &da, const QString &a)
{
    QDirIterator it(da, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString destinazione = QDir(a).filePath(QDir(da).relativeFilePath(file));
        QDir().mkpath(QFileInfo(destinazione).path());
        if (!QFile::copy(file, destinazione))
            return false;
    }
    return true;
}

} // namespace prova
