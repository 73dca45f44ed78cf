#include "pagine/modello_home.h"

#include "pagine/home.h"
#include "pagine/segui.h"
#include "pagine/voci_qml.h"
#include "radio/radio.h"
#include "stato/stato.h"

#include <algorithm>

Stato *ModelloHome::stato() const
{
    return _stato;
}

Radio *ModelloHome::radio() const
{
    return _radio;
}

ModelloHome::ModelloHome(QObject *parent)
    : QObject(parent)
{
}

void ModelloHome::impostaLibreria(const LibreriaQml &libreria)
{
    if (libreria == _libreria)
        return;
    _libreria = libreria;
    emit fontiCambiate();
    ricostruisci();
}

void ModelloHome::impostaStato(Stato *stato)
{
    if (!segui(_stato, stato, &Stato::cambiato, this, &ModelloHome::ricostruisci))
        return;
    emit fontiCambiate();
    ricostruisci();
}

void ModelloHome::impostaRadio(Radio *radio)
{
    if (radio == _radio)
        return;
    _radio = radio;
    emit fontiCambiate();
    ricostruisci();
}

void ModelloHome::impostaAdesso(const QDateTime &adesso)
{
    if (adesso == _adesso)
        return;
    _adesso = adesso;
    emit fontiCambiate();
    ricostruisci();
}

void ModelloHome::ricostruisci()
{
    const auto &libreria = _libreria.ref();
    const QDateTime adesso = _adesso.isValid() ? _adesso : QDateTime::currentDateTime();
    ContenutiHome c;
    if (libreria) {
        QList<BranoRef> preferiti = _stato ? _stato->braniPreferiti() : QList<BranoRef>();
        std::reverse(preferiti.begin(), preferiti.end()); // the latest favourite first
        // The radio keeps the index of the store's library, the one a home
        // page is normally given; another library gets one of its own.
        if (_radio && _stato && _stato->libreria() == libreria) {
            c = contenutiHome(*libreria, _radio->perTe(preferiti), _radio->famiglieDi(), adesso);
        } else {
            const IndiceRadio indice(*libreria);
            c = contenutiHome(*libreria, ::perTe(indice, preferiti, adesso), famiglieDi(indice), adesso);
        }
    } else {
        c.saluto = ::saluto(adesso.time().hour());
    }
    // Only real changes reach the page: the store notifies on every change
    // of its own, most of which leave the home page as it was.
    bool cambiati = false;
    const auto aggiorna = [&](auto &campo, auto valore) {
        if (campo == valore)
            return;
        campo = std::move(valore);
        cambiati = true;
    };
    aggiorna(_saluto, c.saluto);
    aggiorna(_inEvidenza, AlbumQml(c.inEvidenza));
    aggiorna(_titoloPrimaFila, c.titoloPrimaFila);
    aggiorna(_primaFila, vociQml::album(c.primaFila));
    aggiorna(_novita, vociQml::album(c.novita));
    aggiorna(_mix, vociQml::mix(c.mix));
    aggiorna(_artisti, vociQml::artisti(c.artisti));
    aggiorna(_delGiorno, vociQml::album(c.delGiorno));
    if (c.perTe != _perTe.brani())
        _perTe.imposta(c.perTe);
    if (cambiati)
        emit cambiato();
}
