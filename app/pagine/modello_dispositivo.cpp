/*
 * Derives what the device page shows from a library value, a Stato and a Locali, and reports every
 * change through the one signal cambiato. The shown library, the flag and the subtitle are
 * computed on each read and not cached, so passing on the sources' signals is enough to refresh
 * them.
 */
#include "pagine/modello_dispositivo.h"

#include "locali/locali.h"
#include "pagine/griglie.h"
#include "pagine/segui.h"
#include "stato/stato.h"

#include <QCoro/QCoroTask>

Stato *ModelloDispositivo::stato() const
{
    return _stato;
}

Locali *ModelloDispositivo::locali() const
{
    return _locali;
}

void ModelloDispositivo::impostaLibreria(const LibreriaQml &libreria)
{
    if (libreria == _libreria)
        return;
    _libreria = libreria;
    emit cambiato();
}

void ModelloDispositivo::impostaStato(Stato *stato)
{
    if (!segui(_stato, stato, &Stato::cambiato, this, &ModelloDispositivo::cambiato))
        return;
    emit cambiato();
}

void ModelloDispositivo::impostaLocali(Locali *locali)
{
    if (!segui(_locali, locali, &Locali::cambiato, this, &ModelloDispositivo::cambiato))
        return;
    emit cambiato();
}

LibreriaQml ModelloDispositivo::mostrata() const
{
    // A Stato that has no library yet also falls back to _libreria.
    return _stato && _stato->libreria() ? _stato->libreriaQml() : _libreria;
}

bool ModelloDispositivo::inLettura() const
{
    return _locali && _locali->scansione();
}

QString ModelloDispositivo::sottotitolo() const
{
    const auto libreria = mostrata().ref();
    // Without a Locali the subtitle is built from no scan, no error and nothing left to read.
    return sottotitoloDispositivo(inLettura(), _locali ? _locali->errore() : QString(),
                                  libreria ? libreria->locali().size() : 0,
                                  _locali ? _locali->daLeggere() : QStringList());
}

void ModelloDispositivo::rileggi()
{
    // A running scan is left alone. Passing this as context ties the empty continuation to the
    // model's life.
    if (_locali && !_locali->scansione())
        QCoro::connect(_locali->scansiona(true), this, [] {});
}
