#pragma once

#include "aspetto/aspetto.h"
#include "segreti/archivio_ripiego.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"

#include <QTemporaryDir>

// A state store of its own, on a plain file in a temporary folder.
struct StatoDiProva
{
    QTemporaryDir dir;
    ArchivioRipiego archivio{dir.filePath(QStringLiteral("f.json")), ArchivioRipiego::chiaviSegreteDelProgramma()};
    Aspetto aspetto;
    RiduciTrasparenza trasparenza;
    Stato stato{archivio, aspetto, trasparenza};
};
