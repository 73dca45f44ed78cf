#pragma once

#include "locali/indice_locale.h"
#include "locali/misura_loudness.h"
#include "sample/brano.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The jobs of the background worker: whole scans and index loads. They get
// copies of everything they use, so their owner may go away meanwhile.

// What tells that a file was replaced or changed since it was last seen.
struct IdentitaFile
{
    quint64 dispositivo = 0;
    quint64 inode = 0;
    qint64 dimensione = 0;
    qint64 modificaNs = 0;

    bool operator==(const IdentitaFile &) const = default;
};

// An index as read from "locali.json" or written to it, and the file's
// identity then: while the file keeps it, it need not be read again.
struct IndiceNoto
{
    std::shared_ptr<const IndiceLocale> indice;
    IdentitaFile identita;
};

struct RichiestaScansione
{
    QString fileIndice;
    QString cartellaCopertine;
    QStringList cartelle;
    std::optional<IndiceNoto> indiceBrani; // the index the owner's tracks come from
    // Loudness measured meanwhile, by path; kept where the file's signature
    // still matches.
    QHash<QString, MisuraLoudness> misure;
    // false: only the measurements go into the index; the folders are not
    // walked and no line is printed.
    bool cammina = true;
};

struct EsitoScansione
{
    std::optional<QString> errore; // the failure's description
    int lettureTag = 0;
    std::optional<IndiceNoto> indice;
    std::optional<QList<BranoRef>> brani; // none: the tracks of indiceBrani still hold
};

// Reads the previous index (unless it is the owner's, unchanged on disk),
// walks the folders, prints the scan's line, and writes the new index only
// when it changed, atomically. Decodes the tracks before writing, so a
// failure leaves the file as it was.
EsitoScansione scansioneLocale(const RichiestaScansione &richiesta);

struct IndiceCaricato
{
    IndiceNoto noto;
    QList<BranoRef> brani;
};

// The tracks of an index file; none when it is missing or does not decode.
std::optional<IndiceCaricato> caricaIndiceLocale(const QString &fileIndice);
