#include "pagine/modello_dispositivo.h"

#include "locali/locali.h"
#include "pagine/griglie.h"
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
    if (stato == _stato)
        return;
    if (_stato)
        disconnect(_stato, nullptr, this, nullptr);
    _stato = stato;
    if (stato)
        connect(stato, &Stato::cambiato, this, &ModelloDispositivo::cambiato);
    emit cambiato();
}

void ModelloDispositivo::impostaLocali(Locali *locali)
{
    if (locali == _locali)
        return;
    if (_locali)
        disconnect(_locali, nullptr, this, nullptr);
    _locali = locali;
    if (locali)
        connect(locali, &Locali::cambiato, this, &ModelloDispositivo::cambiato);
    emit cambiato();
}

LibreriaQml ModelloDispositivo::mostrata() const
{
    return _stato && _stato->libreria() ? _stato->libreriaQml() : _libreria;
}

bool ModelloDispositivo::inLettura() const
{
    return _locali && _locali->scansione();
}

QString ModelloDispositivo::sottotitolo() const
{
    const auto libreria = mostrata().ref();
    return sottotitoloDispositivo(inLettura(), _locali ? _locali->errore() : QString(),
                                  libreria ? libreria->locali().size() : 0,
                                  _locali ? _locali->daLeggere() : QStringList());
}

void ModelloDispositivo::rileggi()
{
    if (_locali && !_locali->scansione())
        QCoro::connect(_locali->scansiona(true), this, [] {});
}
