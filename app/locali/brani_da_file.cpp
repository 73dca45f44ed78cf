/*
 * Turns the files and folders a user opens into tracks, with a list of messages for what could not
 * be read. leggi sorts each path into one case; a folder goes to leggiCartella, which walks it,
 * reads every audio file and orders the result. Both read a file through brano, which takes tags
 * and cover and passes them through the same map and JSON decoder as the local index. A bad file
 * costs a message or a count, and the rest goes on.
 */
#include "locali/brani_da_file.h"

#include "locali/copertine_locali.h"
#include "locali/tag_audio.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMimeDatabase>

#include <algorithm>
#include <array>
#include <climits>

using namespace Qt::StringLiterals;

namespace braniDaFile {

namespace {

QString nome(const QString &percorso)
{
    const QFileInfo info(percorso);
    // A path ending in a slash has no file name, so it is shown whole.
    return info.fileName().isEmpty() ? percorso : info.fileName();
}

struct Letto
{
    BranoRef brano;
    QString cartella; // relative to the folder opened, for the order
    QString file;
};

std::optional<BranoRef> brano(const QString &percorso, const QString &cartellaCopertine)
{
    const auto letto = leggiFileAudio(percorso);
    if (!letto)
        return std::nullopt;
    std::optional<QString> copertina;
    // Without an embedded picture copertina stays empty and nothing is written to the covers
    // folder.
    if (!letto->copertina.isEmpty())
        copertina = salvaCopertina(cartellaCopertine, letto->copertina, letto->tipoCopertina);
    try {
        const QByteArray mappa
            = mappaLocale::mappa(letto->info, letto->tag, copertina, mappaLocale::firma(letto->info));
        return std::make_shared<Brano>(braniJson::daJson(mappa, FonteBrani::indiceLocale));
    } catch (const std::exception &) {
        // A map the decoder refuses makes the file count as unreadable, and the other files are
        // still read.
        return std::nullopt;
    }
}

// Names as people sort them: "2" before "10", case aside. (QCollator's
// numeric mode needs ICU, which a C locale does not give.)
int confrontoNaturale(QStringView a, QStringView b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype fa = i, fb = j;
            while (fa < a.size() && a[fa].isDigit())
                ++fa;
            while (fb < b.size() && b[fb].isDigit())
                ++fb;
            QStringView na = a.sliced(i, fa - i), nb = b.sliced(j, fb - j);
            // Leading zeros do not count, so "07" equals "7"; one digit is kept so that "000" is
            // still a zero.
            while (na.size() > 1 && na.front() == u'0')
                na = na.sliced(1);
            while (nb.size() > 1 && nb.front() == u'0')
                nb = nb.sliced(1);
            // Without leading zeros the longer run is the larger number: "10" comes after "9". The
            // digits are compared as text, so a very long run cannot overflow.
            if (na.size() != nb.size())
                return na.size() < nb.size() ? -1 : 1;
            if (const int c = na.compare(nb); c != 0)
                return c;
            i = fa;
            j = fb;
            continue;
        }
        if (const int c = a.sliced(i, 1).compare(b.sliced(j, 1), Qt::CaseInsensitive); c != 0)
            return c;
        ++i;
        ++j;
    }
    // One name has ended: the one with nothing left comes first, as "Brano" before "Brano 2". Zero
    // means equal.
    return int(a.size() - i) - int(b.size() - j);
}

// Disc, then track number (untagged files after the numbered ones), then the
// name; folder by folder.
void ordina(QList<Letto> &letti)
{
    const auto chiave = [](const Letto &l) {
        // A track number of 0 or less becomes INT_MAX: on disc 1 such a file gives (1, INT_MAX)
        // and follows (1, 12), but still precedes disc 2.
        return std::pair(l.brano->disco, l.brano->traccia > 0 ? l.brano->traccia : INT_MAX);
    };
    // Files that compare equal, such as "07.mp3" and "7.mp3" without numbers in their tags, keep
    // the order they were found in.
    std::stable_sort(letti.begin(), letti.end(), [&](const Letto &a, const Letto &b) {
        if (const int c = confrontoNaturale(a.cartella, b.cartella); c != 0)
            return c < 0;
        if (chiave(a) != chiave(b))
            return chiave(a) < chiave(b);
        return confrontoNaturale(a.file, b.file) < 0;
    });
}

void leggiCartella(const QString &cartella, const QString &copertine, Esito &esito)
{
    QList<Letto> letti;
    int illeggibili = 0;
    // Hidden files and all subfolders are included; links to folders are not followed. The
    // iterator promises no order, hence ordina below.
    QDirIterator giro(cartella, QDir::Files | QDir::Readable | QDir::Hidden, QDirIterator::Subdirectories);
    while (giro.hasNext()) {
        const QString file = giro.next();
        if (!fileAudio(file))
            continue;
        if (auto b = brano(file, copertine)) {
            const QFileInfo info(file);
            // The path is relative to the folder opened, so "CD 2" sorts before "CD 10" wherever
            // that folder lies.
            letti.append({*b, QDir(cartella).relativeFilePath(info.path()), info.fileName()});
        } else {
            ++illeggibili;
        }
    }
    // With no track at all this one message is enough, and the count of unreadable files is left
    // out.
    if (letti.isEmpty()) {
        esito.problemi << u"Nella cartella «%1» non c'è musica che io possa leggere."_s.arg(nome(cartella));
        return;
    }
    if (illeggibili > 0)
        esito.problemi << u"Nella cartella «%1» %2 file non si leggono."_s.arg(nome(cartella)).arg(illeggibili);
    ordina(letti);
    for (const Letto &l : letti)
        esito.brani.append(l.brano);
}

} // namespace

bool fileAudio(const QString &percorso)
{
    static constexpr std::array<QStringView, 10> estensioni{u"mp3", u"flac", u"m4a", u"aac",  u"ogg",
                                                            u"opus", u"wav", u"aiff", u"aif", u"wma"};
    const QString suffisso = QFileInfo(percorso).suffix();
    // A known extension settles it without opening the file. Only other names have their content
    // examined, so an audio file without an extension is still found.
    if (std::any_of(estensioni.begin(), estensioni.end(),
                    [&](QStringView e) { return suffisso.compare(e, Qt::CaseInsensitive) == 0; }))
        return true;
    static const QMimeDatabase tipi;
    return tipi.mimeTypeForFile(percorso, QMimeDatabase::MatchContent).name().startsWith(u"audio/");
}

Esito leggi(const QStringList &percorsi, const QString &cartellaCopertine)
{
    Esito esito;
    // Created before the loop, as brano may save a cover with the first file.
    QDir().mkpath(cartellaCopertine);
    for (const QString &percorso : percorsi) {
        const QFileInfo info(percorso);
        // The order of the cases matters: existence and permission come first, so that a missing
        // or closed path gets its own message instead of "not audio". Folders are taken before
        // fileAudio, which is meant for files. Tracks follow the order of the paths given; only
        // those within a folder are sorted.
        if (!info.exists())
            esito.problemi << u"Non trovo «%1»."_s.arg(percorso);
        else if (!info.isReadable())
            esito.problemi << u"Non ho il permesso di leggere «%1»."_s.arg(nome(percorso));
        else if (info.isDir())
            leggiCartella(percorso, cartellaCopertine, esito);
        else if (!fileAudio(percorso))
            esito.problemi << u"«%1» non è un file audio."_s.arg(nome(percorso));
        else if (auto b = brano(percorso, cartellaCopertine))
            esito.brani.append(*b);
        else
            esito.problemi << u"Non riesco a leggere «%1»."_s.arg(nome(percorso));
    }
    return esito;
}

QString avviso(const QStringList &problemi)
{
    // value(0) gives an empty text when there are no problems, where first() would need an
    // element.
    if (problemi.size() <= 1)
        return problemi.value(0);
    // Three problems give the first message followed by a count of 2.
    return problemi.first() + u" E altri %1 elementi non si aprono."_s.arg(problemi.size() - 1);
}

} // namespace braniDaFile
