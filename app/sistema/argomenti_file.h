#pragma once

#include <QString>
#include <QStringList>

// What the command line names for playing: absolute paths and file:// URIs
// (a desktop entry's %U). The runner has already made the relative paths
// that exist absolute, so a relative one left here names nothing.
namespace argomentiFile {

struct Esito
{
    QStringList percorsi;
    QStringList problemi;
};

// Options (anything beginning with "-") are not for us and are skipped.
Esito percorsi(const QStringList &argomenti);

} // namespace argomentiFile
