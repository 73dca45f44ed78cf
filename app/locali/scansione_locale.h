#pragma once

#include "sample/brano.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The jobs of the background worker: whole scans and index loads. They get
// copies of everything they use, so their owner may go away meanwhile.

struct RichiestaScansione
{
    QString fileIndice;
    QString cartellaCopertine;
    QStringList cartelle;
    QByteArray testoBrani; // the index the owner's tracks were read from
};

struct EsitoScansione
{
    std::optional<QString> errore; // the failure's description
    int lettureTag = 0;
    QByteArray testoIndice;
    std::optional<QList<BranoRef>> brani; // none: the same as testoBrani gives
};

// Reads the previous index, walks the folders, prints the scan's line, and
// writes the new index (only when it changed, and atomically). Decodes the
// tracks before writing, so a failure leaves the file as it was.
EsitoScansione scansioneLocale(const RichiestaScansione &richiesta);

struct IndiceCaricato
{
    QByteArray testo;
    QList<BranoRef> brani;
};

// The tracks of an index file; none when it is missing or does not decode.
std::optional<IndiceCaricato> caricaIndiceLocale(const QString &fileIndice);
