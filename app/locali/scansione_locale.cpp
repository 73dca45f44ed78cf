/*
 * Brings the local index file up to date and turns it into tracks. scansioneLocale takes the
 * previous index from memory or disk, gets the entries from a folder walk or from that index, adds
 * the waiting measurements, and then decodes tracks and writes the file only where something
 * changed. caricaIndiceLocale just reads the index and its tracks. The helpers throw on failure,
 * and these two functions turn that into an error text or an empty result.
 */
#include "locali/scansione_locale.h"

#include "locali/lettura_cartelle.h"
#include "sample/errore_decodifica.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// toStdString gives UTF-8, which scansioneLocale relies on when it turns what() back into a
// QString.
std::runtime_error errore(const QString &file, const QString &descrizione)
{
    return std::runtime_error((file + u": "_s + descrizione).toStdString());
}

// Two equal identities are taken to mean the same index contents. The time is in nanoseconds,
// widened before the product: 2 s and 5 ns give 2000000005.
IdentitaFile identitaDa(const struct stat &s)
{
    return IdentitaFile{quint64(s.st_dev), quint64(s.st_ino), qint64(s.st_size),
                        qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec};
}

// None when the file does not exist.
std::optional<IdentitaFile> identita(const QString &file)
{
    struct stat s;
    if (::stat(QFile::encodeName(file).constData(), &s) == 0)
        return identitaDa(s);
    // Other failures throw, so an index that cannot be reached is not mistaken for a missing one
    // and written anew.
    if (errno == ENOENT)
        return std::nullopt;
    throw errore(file, QString::fromLocal8Bit(std::strerror(errno)));
}

// None when the file does not exist, or holds no index we can read (it is
// written anew at the end of the scan); throws when it cannot be read.
std::optional<IndiceNoto> leggiIndice(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (!f.exists())
            return std::nullopt;
        throw errore(file, f.errorString());
    }
    // Size and identity come from the open descriptor, so they belong to the file being read even
    // if another replaces it meanwhile.
    struct stat s;
    if (::fstat(f.handle(), &s) != 0)
        throw errore(file, QString::fromLocal8Bit(std::strerror(errno)));
    // Room after the text lets the parser read it where it is.
    QByteArray testo;
    // Reserving first lets the resize stay within that room.
    testo.reserve(qsizetype(s.st_size) + indiceLocale::margine);
    testo.resize(qsizetype(s.st_size));
    if (f.read(testo.data(), testo.size()) != testo.size())
        throw errore(file, f.errorString());
    try {
        return IndiceNoto{std::make_shared<const IndiceLocale>(indiceLocale::leggi(testo)), identitaDa(s)};
    } catch (const ErroreDecodifica &e) {
        std::fprintf(stderr, "locali: %s, lo riscrivo\n", e.what());
        return std::nullopt;
    }
}

// QSaveFile replaces the old index only at commit, so a failed write leaves it whole. The identity
// is taken afterwards, because the commit puts a new file in place.
IdentitaFile scriviIndice(const QString &file, const IndiceLocale &indice)
{
    const QByteArray testo = indiceLocale::testo(indice);
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size() || !f.commit())
        throw errore(file, f.errorString());
    struct stat s;
    if (::stat(QFile::encodeName(file).constData(), &s) != 0)
        return IdentitaFile{}; // matches no file: read again next time
    return identitaDa(s);
}

// Each measurement into the entry of its file, while the signature matches.
void aggiungiMisure(IndiceLocale &indice, const QHash<QString, MisuraLoudness> &misure)
{
    if (misure.isEmpty())
        return;
    for (VoceIndice &v : indice) {
        const auto m = misure.constFind(v.percorso);
        // A measurement of signature A does not enter an entry now at B: the file changed in
        // between. An empty signature marks a file still to be read again.
        if (m == misure.cend() || m->firma != v.firma || v.firma.isEmpty() || v.misura == v.firma)
            continue;
        v.mappa = indiceLocale::conLoudness(v.mappa, m->firma, m->lufs, m->piccoDb);
        v.misura = m->firma;
    }
}

void stampa(qsizetype voci, qint64 millisecondi, const QStringList &cartelle, int saltati)
{
    QString riga = u"locali: "_s + QString::number(voci) + u" file in "_s + QString::number(millisecondi)
                   + u" ms da ["_s + cartelle.join(u", "_s) + u"]"_s;
    if (saltati > 0)
        riga += u" ("_s + QString::number(saltati) + u" file saltati: percorso troppo lungo o nome non in UTF-8)"_s;
    riga += u'\n';
    std::fputs(riga.toUtf8().constData(), stdout);
    // Flushed so that the line appears at once even when the output is a pipe or a file.
    std::fflush(stdout);
}

} // namespace

// On error, indice and brani are both empty. Otherwise brani is set only when the caller's tracks
// no longer hold, and indice is missing only when there was no index and no walk was asked for.
EsitoScansione scansioneLocale(const RichiestaScansione &richiesta)
{
    EsitoScansione esito;
    try {
        std::optional<IndiceNoto> precedente;
        // When the file is still the one the caller knows, its parsed index is shared instead of
        // read again; the pointer comparison below depends on this.
        if (const auto id = identita(richiesta.fileIndice)) {
            if (richiesta.indiceBrani && richiesta.indiceBrani->identita == *id)
                precedente = richiesta.indiceBrani;
            else
                precedente = leggiIndice(richiesta.fileIndice);
        }

        QElapsedTimer tempo;
        tempo.start();
        EsitoLettura lettura;
        if (richiesta.cammina)
            lettura = leggiCartelle(richiesta.cartelle, precedente ? *precedente->indice : IndiceLocale(),
                                    richiesta.cartellaCopertine);
        else if (precedente)
            lettura.indice = *precedente->indice;
        else
            return esito; // no index yet: the next scan writes one
        // This changes a copy; the previous index stays as it was, so the comparison that follows
        // also notices new measurements.
        aggiungiMisure(lettura.indice, richiesta.misure);
        bool cambiato = !precedente || lettura.indice != *precedente->indice;
        std::optional<QList<BranoRef>> brani; // none: the owner's tracks still hold
        try {
            // The pointers are compared, not the contents: an equal index read again from disk
            // still has its tracks decoded, though nothing is written. precedente is set whenever
            // the last test is reached, since without it cambiato is true.
            if (cambiato || !richiesta.indiceBrani || richiesta.indiceBrani->indice != precedente->indice)
                brani = indiceLocale::brani(lettura.indice);
        } catch (const ErroreDecodifica &e) {
            if (!richiesta.cammina)
                throw; // only a scan reads the folders again
            // A kept map that is no track: the index is not ours to trust.
            // Every file is read again and the index written anew.
            std::fprintf(stderr, "locali: %s, rileggo tutti i file\n", e.what());
            precedente.reset();
            // Both passes count: 3 files read in the first and 200 in the second give 203.
            const int letture = lettura.lettureTag;
            lettura = leggiCartelle(richiesta.cartelle, IndiceLocale(), richiesta.cartellaCopertine);
            lettura.lettureTag += letture;
            aggiungiMisure(lettura.indice, richiesta.misure);
            brani = indiceLocale::brani(lettura.indice);
            // precedente is now empty, so the unchanged branch below would return no index.
            cambiato = true;
        }
        esito.lettureTag = lettura.lettureTag;
        if (richiesta.cammina)
            stampa(lettura.indice.size(), tempo.elapsed(), richiesta.cartelle, lettura.saltati);

        esito.brani = std::move(brani);
        if (!cambiato) {
            esito.indice = precedente;
        } else {
            // The entries are moved out here, so their count had to be printed before. Writing
            // comes last, once the tracks have decoded.
            auto nuovo = std::make_shared<const IndiceLocale>(std::move(lettura.indice));
            esito.indice = IndiceNoto{nuovo, scriviIndice(richiesta.fileIndice, *nuovo)};
        }
    } catch (const std::exception &e) {
        // A failed write comes after brani was set, so both results are cleared and the caller
        // keeps the tracks and index it had.
        esito.errore = QString::fromUtf8(e.what());
        esito.indice.reset();
        esito.brani.reset();
    }
    return esito;
}

std::optional<IndiceCaricato> caricaIndiceLocale(const QString &fileIndice)
{
    try {
        std::optional<IndiceNoto> noto = leggiIndice(fileIndice);
        if (!noto)
            return std::nullopt;
        QList<BranoRef> brani = indiceLocale::brani(*noto->indice);
        return IndiceCaricato{std::move(*noto), std::move(brani)};
    } catch (const std::exception &) {
        // Unlike in a scan, an unreadable index is no error here: the caller gets nothing and
        // leaves its tracks alone.
        return std::nullopt;
    }
}
