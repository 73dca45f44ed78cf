/*
 * Sorts engine error texts into kinds by looking for known fragments, and gives the Italian
 * sentence the user reads. Both predicates look for lower-case fragments, so the two message
 * builders lower the text before asking them and put the audio test ahead of the network one.
 */
#include "player/testi_errore.h"

#include "api/api.h"

#include <QStringList>

using namespace Qt::StringLiterals;

bool eRete(const QString &t)
{
    static const QStringList segni{u"tcp:"_s, u"failed to open"_s, u"http error"_s, u"network"_s,
                                   u"connection"_s, u"resolve"_s, u"timed out"_s, u"timeout"_s};
    for (const QString &s : segni)
        if (t.contains(s))
            return true;
    return false;
}

bool eUscitaAudio(const QString &t)
{
    return t.startsWith(u"ao") || t.contains(u"audio device") || t.contains(u"audio output")
           || t.contains(u"opensl") || t.contains(u"audiotrack");
}

QString erroreLeggibile(const QString &testo)
{
    const QString t = testo.toLower();
    if (Api::flussoNonAperto(testo))
        return u"Non riesco ad aprire il brano dal server."_s;
    if (eUscitaAudio(t))
        return u"L'uscita audio non risponde."_s;
    if (eRete(t))
        return u"Connessione al server persa."_s;
    // An error of no known kind is shown in its own words, with its original case.
    return u"Errore del lettore: "_s + testo;
}

QString messaggioRaffica(const QString &titolo, const QString &errore)
{
    const QString e = errore.toLower();
    const QString chi = titolo.isEmpty() ? u"questo brano"_s : u"«"_s + titolo + u"»"_s;
    // The fragments overlap, so the order decides: "failed to open audio device" matches both
    // tests, and with the network first the message would blame the server.
    if (eUscitaAudio(e))
        return u"L'audio non riesce a uscire (cuffie Bluetooth?). Mi sono fermato su "_s + chi
               + u": premi Play per riprovare."_s;
    if (eRete(e))
        return u"Il server non risponde. Mi sono fermato su "_s + chi + u": premi Play per riprovare."_s;
    return u"Più brani di fila non sono partiti. Mi sono fermato su "_s + chi + u": premi Play per riprovare."_s;
}

QString messaggioAperturaFallita()
{
    return u"Non riesco a far partire la coda: premi Play per riprovare."_s;
}
