/*
 * Copies the stored player preferences into the player, once at the start and again at each change
 * signal, and has the engine-side settings reapplied just when they differ.
 */
#include "player/segui_preferenze.h"

#include "player/lettore.h"
#include "stato/stato.h"

void applicaPreferenze(const PreferenzeLettore &p, Lettore &lettore)
{
    lettore.qualita = p.qualita; // reaches the items opened from now on
    // Compared before the assignments below, which would make both sides equal.
    const bool filtri = p.bassi != lettore.bassi || p.aria != lettore.aria || p.spazialita != lettore.spazialita
                        || p.livellamento != lettore.livellamento;
    lettore.bassi = p.bassi;
    lettore.aria = p.aria;
    lettore.spazialita = p.spazialita;
    lettore.livellamento = p.livellamento;
    if (filtri)
        lettore.applicaFiltri();
    if (p.esclusivo != lettore.esclusivo)
        lettore.impostaEsclusivo(p.esclusivo);
}

void seguiPreferenze(const Stato &stato, Lettore &lettore)
{
    applicaPreferenze(stato.preferenzeLettore(), lettore);
    // With the player as context, the connection ends when either object is destroyed, so the
    // captured references are not used afterwards.
    QObject::connect(&stato, &Stato::preferenzeLettoreCambiate, &lettore,
                     [&stato, &lettore] { applicaPreferenze(stato.preferenzeLettore(), lettore); });
}
