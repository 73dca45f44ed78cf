/*
 * Starts a single delayed check; aggiornamenti is the timer's context, so its deletion cancels the
 * call, while stato needs a QPointer of its own.
 */
#include "aggiornamenti/controllo_all_avvio.h"

#include "aggiornamenti/aggiornamenti.h"
#include "moduli/moduli.h"
#include "stato/stato.h"

#include <QPointer>
#include <QTimer>

void controllaAllAvvio(Aggiornamenti &aggiornamenti, const Stato &stato, std::chrono::milliseconds attesa)
{
    QPointer<const Stato> vivo(&stato);
    QTimer::singleShot(attesa, &aggiornamenti, [&aggiornamenti, vivo] {
        if (vivo && moduli::valore(*vivo, preferenze::aggiornamentiAvvisi))
            aggiornamenti.avviaControllo();
    });
}
