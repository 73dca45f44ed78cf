/*
 * Builds the library with lyrics on the first call, in a temporary folder of its own that lasts
 * until the program ends, and returns the same path afterwards; callers share that folder, so a
 * change made by one is seen by the others.
 */
#include "libreria_con_testi.h"

#include "libreria_di_prova.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace prova {

namespace {

// A short write counts as a failure too.
bool scrivi(const QString &file, const QByteArray &dati)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size();
}

} // namespace

QString libreriaConTesti()
{
    static QTemporaryDir cartella;
    static const bool fatta = [] {
        const QDir d(cartella.path());
        // The copy has to come first, because it creates Anna/Mare, where the first lyrics go. The
        // first step that fails stops the chain.
        return copiaCartella(libreriaDiProva(), cartella.path())
               && scrivi(d.filePath(u"Anna/Mare/02 Riva.lrc"_s), lrcRiva)
               && scrivi(d.filePath(u"Bruno - Sera.txt"_s), testoSera)
               && creaTono(d.filePath(u"Dario - Si.flac"_s), 2.0, 440, -20, u"Sì & no + 1 #2"_s, u"Dario"_s)
               && scrivi(d.filePath(u"Dario - Si.lrc"_s), "[00:01.00]sì\n");
    }();
    if (!fatta)
        qFatal("la libreria con i testi non è stata creata");
    return cartella.path();
}

} // namespace prova
