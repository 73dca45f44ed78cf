/*
 * Starts an online search for the dialog and publishes first the waiting text, then the result,
 * through cambiato.
 */
#include "aggiunte/ricerca_online.h"

#include "aggiunte/aggiunte.h"

using namespace testiAggiunte;

void RicercaOnline::impostaAggiunte(Aggiunte *aggiunte)
{
    if (_aggiunte == aggiunte)
        return;
    _aggiunte = aggiunte;
    emit aggiunteCambiate();
}

void RicercaOnline::vai(const QString &testo)
{
    if (!interrogazioneValida(testo) || _inCorso || !_aggiunte || !_aggiunte->puoCercare())
        return;
    _inCorso = true;
    _messaggio.clear();
    _testoAttesa = testiAggiunte::testoAttesa(testo);
    emit cambiato();
    // With this as context, the result is dropped if the dialog is gone by then, so the lambda
    // never touches a deleted object.
    QCoro::connect(_aggiunte->cercaOnline(testo), this, [this](const EsitoRicerca &esito) {
        _inCorso = false;
        _successo = esito.successo;
        _messaggio = esito.messaggio;
        emit cambiato();
    });
}
