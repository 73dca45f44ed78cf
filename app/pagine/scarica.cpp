/*
 * Works out what the download button shows for a list of tracks and carries out its two actions.
 * conta turns the tracks and the archive's id sets into counts, and aspetto turns the counts into
 * a look; neither keeps state. StatoScarica runs both again when a source it follows signals or is
 * replaced, and emits cambiato only if the outcome differs.
 */
#include "pagine/scarica.h"

#include "archivio/archivio.h"
#include "archivio/in_linea.h"
#include "pagine/segui.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace scarica {

Conteggio conta(const QList<BranoRef> &brani, const QSet<QString> &scaricati, const QSet<QString> &inFila)
{
    Conteggio c;
    for (const BranoRef &b : brani) {
        if (b->locale())
            continue;
        ++c.numero;
        if (scaricati.contains(b->id))
            ++c.scaricati;
        if (inFila.contains(b->id))
            ++c.inFila;
    }
    return c;
}

Aspetto aspetto(const Conteggio &c, bool inLinea)
{
    Aspetto a;
    a.visibile = c.numero > 0;
    // Leaving here also keeps zero out of the division below.
    if (!a.visibile)
        return a;
    a.completo = c.scaricati == c.numero;
    // A complete list stays enabled offline, while an incomplete one needs the connection.
    a.abilitato = inLinea || a.completo;
    a.anello = c.inFila > 0;
    // The lower bound keeps a sliver of ring visible: 0 of 12 gives 0.04, 6 of 12 gives 0.5.
    a.frazione = std::clamp(double(c.scaricati) / double(c.numero), 0.04, 1.0);
    a.icona = a.completo ? u"spunta"_s : u"freccia-giu"_s;
    if (a.completo)
        a.suggerimento = u"Scaricato: tocca per togliere"_s;
    else if (c.inFila == 0)
        a.suggerimento = u"Scarica per ascoltare senza rete"_s;
    else
        a.suggerimento = u"Scarico %1 di %2"_s.arg(c.scaricati).arg(c.numero);
    return a;
}

QString titoloConferma(qsizetype numero)
{
    return u"Togliere i %1 brani scaricati?"_s.arg(numero);
}

// Uses the same test as conta, so the actions cover the same tracks as the counts.
QList<BranoRef> contati(const QList<BranoRef> &brani)
{
    QList<BranoRef> r;
    for (const BranoRef &b : brani)
        if (!b->locale())
            r.append(b);
    return r;
}

} // namespace scarica

void StatoScarica::impostaElenco(ElencoBrani *elenco)
{
    if (!segui(_elenco, elenco, &ElencoBrani::cambiato, this, &StatoScarica::aggiorna))
        return;
    emit impostazioniCambiate();
    aggiorna();
}

void StatoScarica::impostaArchivio(Archivio *archivio)
{
    if (!segui(_archivio, archivio, &Archivio::cambiato, this, &StatoScarica::aggiorna))
        return;
    emit impostazioniCambiate();
    aggiorna();
}

void StatoScarica::impostaInLinea(InLinea *inLinea)
{
    if (!segui(_inLinea, inLinea, &InLinea::cambiato, this, &StatoScarica::aggiorna))
        return;
    emit impostazioniCambiate();
    aggiorna();
}

void StatoScarica::scarica()
{
    if (_elenco && _archivio)
        _archivio->scarica(scarica::contati(_elenco->brani()));
}

void StatoScarica::rimuovi()
{
    if (_elenco && _archivio)
        _archivio->rimuovi(scarica::contati(_elenco->brani()));
}

void StatoScarica::aggiorna()
{
    // Without a list or an archive the counts stay zero, and aspetto then gives the hidden look.
    scarica::Conteggio c;
    if (_elenco && _archivio)
        c = scarica::conta(_elenco->brani(), _archivio->ids(), _archivio->idsInFila());
    const scarica::Aspetto a = scarica::aspetto(c, _inLinea && _inLinea->valore());
    // numero is compared as well because titoloConferma shows it: a complete list going from 12 to
    // 13 downloaded tracks keeps its look but needs a new title.
    const bool uguale = c.numero == _conteggio.numero && a == _aspetto;
    _conteggio = c;
    if (uguale)
        return;
    _aspetto = a;
    emit cambiato();
}
