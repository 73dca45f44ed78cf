#pragma once

#include <QStringList>

// The local-files service's settings.
struct ImpostazioniLocali
{
    bool attivo = true;
    QStringList cartelle; // empty: the default folder

    bool operator==(const ImpostazioniLocali &) const = default;
};
