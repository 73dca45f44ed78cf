/*
 * Joins the offline setting in Stato, the downloads in Archivio and the queue in Lettore for the
 * panel. It holds no values of its own: each getter asks the owner again, and a change in Stato or
 * Archivio is passed on as cambiate.
 */
#include "impostazioni/scelte_senza_rete.h"

#include "archivio/archivio.h"
#include "moduli/moduli.h"
#include "player/lettore.h"
#include "sample/formati.h"
#include "stato/stato.h"

using namespace Qt::StringLiterals;

ScelteSenzaRete::ScelteSenzaRete(Stato &stato, Archivio &archivio, Lettore &lettore, QObject *parent)
    : QObject(parent)
    , _stato(stato)
    , _archivio(archivio)
    , _lettore(lettore)
{
    connect(&_archivio, &Archivio::cambiato, this, &ScelteSenzaRete::cambiate);
    connect(&_stato, &Stato::cambiato, this, &ScelteSenzaRete::cambiate);
}

bool ScelteSenzaRete::finestra() const
{
    return moduli::finestraAttiva(_stato);
}

QString ScelteSenzaRete::scaricati() const
{
    return u"%1 · %2"_s.arg(_archivio.numero()).arg(misura(_archivio.byte()));
}

bool ScelteSenzaRete::ciSonoDownload() const
{
    return _archivio.numero() > 0;
}

QString ScelteSenzaRete::nota()
{
    return u"Album e playlist si scaricano con la freccia accanto a \"Casuale\". I download non contano come ascolti."_s;
}

QVariantMap ScelteSenzaRete::confermaSvuota()
{
    return {{u"titolo"_s, u"Togliere tutti i download?"_s},
            {u"testo"_s, u"I brani restano ascoltabili in streaming."_s},
            {u"etichetta"_s, u"Togli"_s}};
}

void ScelteSenzaRete::impostaFinestra(bool attiva)
{
    _stato.scrivi(preferenze::offlineFinestra.chiave.toString(), attiva); // the key is set before this returns
    emit cambiate();
    const int indice = _lettore.indice();
    // With no current track the index is negative and only the setting is written. Otherwise the
    // list handed over begins at the current track: index 2 in a queue of 5 gives the tracks at 2,
    // 3 and 4. Switching off leaves Archivio alone here.
    if (attiva && indice >= 0)
        _archivio.finestraOffline(_lettore.coda().mid(indice));
}

void ScelteSenzaRete::togliTutti()
{
    _archivio.svuota();
}
