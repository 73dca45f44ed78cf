#include "pagine/modello_generi.h"

#include "pagine/griglie.h"
#include "pagine/voci_qml.h"
#include "radio/radio.h"
#include "stato/stato.h"

Stato *ModelloGeneri::stato() const
{
    return _stato;
}

Radio *ModelloGeneri::radio() const
{
    return _radio;
}

void ModelloGeneri::impostaLibreria(const LibreriaQml &libreria)
{
    if (libreria == _libreria)
        return;
    _libreria = libreria;
    ricostruisci();
}

void ModelloGeneri::impostaStato(Stato *stato)
{
    if (stato == _stato)
        return;
    _stato = stato;
    ricostruisci();
}

void ModelloGeneri::impostaRadio(Radio *radio)
{
    if (radio == _radio)
        return;
    _radio = radio;
    ricostruisci();
}

void ModelloGeneri::ricostruisci()
{
    const auto &libreria = _libreria.ref();
    if (!libreria) {
        _famiglie.clear();
        _testo = testoNonCollocati(0);
    } else if (_radio && _stato && _stato->libreria() == libreria) {
        _famiglie = vociQml::mix(_radio->famiglieDi());
        _testo = testoNonCollocati(nonCollocati(*libreria));
    } else {
        _famiglie = vociQml::mix(famiglieDi(IndiceRadio(*libreria)));
        _testo = testoNonCollocati(nonCollocati(*libreria));
    }
    emit cambiato();
}
