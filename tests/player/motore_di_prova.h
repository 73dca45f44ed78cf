#pragma once

// What the binding's tests share: a few short tones and an engine whose
// output goes to a file.
#include "testi_leggibili.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <span>
#include <utility>

namespace prova {

// Three FLAC tones made once per run: 1.0 s at 440 Hz, 0.7 s at 550 Hz and
// 1.3 s at 660 Hz, all at -6 dBFS, 24-bit stereo at 44.1 kHz.
QStringList toniDelMotore();

// A file decoded as the engine writes it with `uscitaSuFile`.
QByteArray decodifica(const QString &file);

// Options of an engine that writes raw 32-bit stereo samples at 44.1 kHz to
// `file`, faster than real time; the 24-bit tones pass it unchanged. The
// file is complete once the engine is gone.
QList<std::pair<QString, QString>> uscitaSuFile(const QString &file);

QByteArray leggiFile(const QString &file);

inline std::span<const qint32> campioni(const QByteArray &dati, qsizetype da, qsizetype quanti)
{
    return {reinterpret_cast<const qint32 *>(dati.constData()) + da, size_t(quanti)};
}

} // namespace prova
