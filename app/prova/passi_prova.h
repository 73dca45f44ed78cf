#pragma once

#include <QDateTime>
#include <QRectF>
#include <QString>
#include <QStringList>

// The self-test's step names and the report lines it writes, apart from
// the window and the services they act on.
namespace passiProva {

// The steps of "ONDALIA_PROVA_PASSI": its comma-separated names, trimmed,
// or the default list when it names none.
QStringList leggiPassi(const QString &valore);

struct Passo
{
    enum Tipo {
        sezione,            // a whole number: open that section
        impostazioni,       // "imp"
        dispositivi,        // "disp": the "Ascolta su" panel
        ascolto,            // "ascolto"
        testo,              // "testo"
        codaSposta,         // "coda-sposta"
        codaTogli,          // "coda-togli"
        accessoSbagliato,   // "accesso-sbagliato"
        notte,              // "notte"
        indietro,           // "indietro": the focused element's navigator
        chiudi,             // "chiudi": the root navigator
        tasto,              // "giu", "su", "destra", "sinistra", "ok"
        aggiorna,           // "aggiorna"
        fintoAggiornamento, // "finto-aggiornamento"
        fuoco,              // "fuoco"
        doppione,           // "doppione"
        foto,               // "foto-" + name
        vista,              // "vista-" + a now-playing mode: "copertina", "testo", "coda"
        pagina,             // "pagina-" + a kind: "album", "artista", "playlist", "genere"
        ricerca,            // "cerca-" + the text typed, percent-encoded ("cerca-%20" is a space)
        attesa,             // "attesa-" + ms
        aggiungi,           // "aggiungi": upload the files of ONDALIA_PROVA_CANZONI
        cercaCanzone,       // "cerca-" + a query: the online song search
        scorri,             // "scorri-" + pixels: the page's main list
        svuota,             // "svuota": the history page's "Svuota", confirmed
        altro,              // anything else: nothing
    };
    Tipo tipo = altro;
    int numero = 0;   // section, milliseconds or pixels (-1: not a number), or Qt::Key
    QString nome;     // the picture's name for foto, the mode for vista, the text for ricerca and online
};

Passo classifica(const QString &nome);

// "ok attesa-500"; "ERRORE x: what\ntrace".
QString rigaInizio(const QDateTime &quando);
QString rigaOk(const QString &passo);
QString rigaErrore(const QString &passo, const QString &errore, const QString &traccia);

// The queue's track ids, each cut to 6 characters, joined by spaces.
QStringList idCoda(const QStringList &idBrani);
// For each engine address the id after "/stream/" (or the last path
// segment), cut to 6 characters.
QStringList idMotore(const QStringList &indirizzi);
// "prima  coda: …" / "dopo   mpv : …": `quando` is "prima" or "dopo".
QString rigaCoda(const QString &quando, const QStringList &ids);
QString rigaMpv(const QString &quando, const QStringList &ids);
QString rigaUguali(const QStringList &coda, const QStringList &motore);

// fuoco: "Label" a 10,20 30x40 | scopo Kind (3 figli)
QString rigaFuoco(const QString &etichetta, const QRectF &rettangolo, const QString &tipoScopo, int figli);

} // namespace passiProva
