/*
 * Creates the search model as soon as both the store and the online flag are set, in either order,
 * and passes later query changes on to it.
 */
#include "guscio/ricerca_in_pagina.h"

#include "archivio/in_linea.h"
#include "stato/stato.h"

RicercaInPagina::~RicercaInPagina() = default;

void RicercaInPagina::impostaStato(Stato *stato)
{
    if (stato == _stato)
        return;
    _stato = stato;
    prepara();
}

void RicercaInPagina::impostaInLinea(InLinea *inLinea)
{
    if (inLinea == _inLinea)
        return;
    _inLinea = inLinea;
    prepara();
}

void RicercaInPagina::impostaQuery(const QString &query)
{
    if (query == _query)
        return;
    _query = query;
    emit queryCambiata();
    if (_modello)
        _modello->impostaQuery(query);
}

void RicercaInPagina::prepara()
{
    if (_modello || !_stato || !_inLinea)
        return;
    _modello = std::make_unique<ModelloRicerca>(*_stato, *_inLinea);
    // The query may have arrived before the model existed; handing it over before the signal lets
    // readers find it in place.
    _modello->impostaQuery(_query);
    emit modelloCambiato();
}
