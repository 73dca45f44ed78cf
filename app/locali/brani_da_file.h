#pragma once

#include "sample/brano.h"

#include <QList>
#include <QString>
#include <QStringList>

// Tracks made from files the user opens by hand (a file manager, the command
// line, a second start), outside the chosen music folders.
namespace braniDaFile {

struct Esito
{
    QList<BranoRef> brani;  // in playing order
    QStringList problemi;   // one readable line per path that gave nothing
};

// A music file by its name, or else by what its bytes say it is.
bool fileAudio(const QString &percorso);

// Each path in turn: a file is one track, a folder gives its music files
// (sub-folders included) in track order. Reads tags with TagLib and saves
// embedded pictures in `cartellaCopertine`: call it off the GUI thread.
Esito leggi(const QStringList &percorsi, const QString &cartellaCopertine);

// The notice for what could not be opened; "" when nothing failed.
QString avviso(const QStringList &problemi);

} // namespace braniDaFile
