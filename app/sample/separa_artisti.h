#pragma once

#include <QString>
#include <QStringList>

// Splits an artist credit ("Anna feat. Bruno & Carla") into its artists,
// in the order of the credit.
QStringList separaArtisti(const QString &credito);
