/*
 * Builds the Italian notices for uploads and turns the server's search answers into a success
 * flag, a message and a reload flag, keeping no state.
 */
#include "aggiunte/testi_aggiunte.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace testiAggiunte {

QString avvisoCaricamento(int numero, int totale, const QString &nomeFile)
{
    if (totale == 1)
        return u"Carico \""_s + nomeFile + u"\"…"_s;
    return u"Carico %1 di %2…"_s.arg(numero).arg(totale);
}

QString conAvanzamento(const QString &avviso, int percento)
{
    return avviso + u' ' + QString::number(percento) + u'%';
}

QString riepilogo(const Conteggio &c)
{
    // Counts of zero are left out: 3 added, 1 present and 0 invalid give "3 brani aggiunti, 1 già
    // presenti."
    QStringList parti;
    if (c.aggiunti > 0)
        parti << QString::number(c.aggiunti) + (c.aggiunti == 1 ? u" brano aggiunto"_s : u" brani aggiunti"_s);
    if (c.presenti > 0)
        parti << QString::number(c.presenti) + u" già presenti"_s;
    if (c.nonValidi > 0) {
        QString parte = QString::number(c.nonValidi) + u" non validi"_s;
        // Conteggio holds one message, which could not speak for several failures.
        if (c.nonValidi == 1 && c.messaggio)
            parte += u" ("_s + *c.messaggio + u')';
        parti << parte;
    }
    if (parti.isEmpty())
        return u"Nessun brano aggiunto."_s;
    return parti.join(u", "_s) + u'.';
}

bool interrogazioneValida(const QString &testo)
{
    // UCS-4 counts code points, so an emoji stored as two UTF-16 units is one character and too
    // short by itself.
    return testo.trimmed().toUcs4().size() >= 2;
}

QString testoAttesa(const QString &testo)
{
    return u"Cerco «"_s + testo.trimmed() + u"»… può volerci qualche minuto."_s;
}

EsitoRicerca esitoRicerca(const QJsonObject &risposta)
{
    EsitoRicerca e;
    e.successo = risposta.value(u"ok").toBool(false) && risposta.value(u"ok").isBool();
    const QJsonValue messaggio = risposta.value(u"messaggio");
    if (messaggio.isString())
        e.messaggio = messaggio.toString();
    else
        e.messaggio = e.successo ? u"Aggiunta alla libreria."_s : u"Non sono riuscito a trovarla."_s;
    // With "ok" true and "saltato" true the search succeeds without a reload; a missing or
    // non-boolean "saltato" does reload.
    e.ricarica = e.successo && !(risposta.value(u"saltato").isBool() && risposta.value(u"saltato").toBool());
    return e;
}

EsitoRicerca esitoRifiuto(const QString &messaggioServer)
{
    return {false, messaggioServer, false};
}

EsitoRicerca esitoSenzaRisposta()
{
    return {false, u"Ricerca non riuscita: riprova fra poco."_s, false};
}

} // namespace testiAggiunte
