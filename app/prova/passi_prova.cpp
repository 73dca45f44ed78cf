/*
 * Turns the text of a self-test run into steps and its results into report lines. leggiPassi
 * splits the setting into names and classifica gives each a type with its number or text; the rest
 * formats lines, among them the player's queue beside the engine's. For that comparison idCoda and
 * idMotore bring track ids and stream addresses to the same short form, which rigaUguali then
 * compares. Nothing here keeps state between calls apart from constant tables.
 */
#include "prova/passi_prova.h"

#include <QRegularExpression>
#include <QUrl>

#include <cmath>

using namespace Qt::StringLiterals;

namespace passiProva {

QStringList leggiPassi(const QString &valore)
{
    QStringList passi;
    // Blank parts are dropped: " imp, ,ok " gives "imp" and "ok", while "" or " , " falls through
    // to the default list.
    for (const QString &parte : valore.split(u','))
        if (const QString passo = parte.trimmed(); !passo.isEmpty())
            passi.append(passo);
    if (passi.isEmpty())
        return u"0,1,2,3,4,5,6,7,8,9,10,imp,ascolto,testo"_s.split(u',');
    return passi;
}

namespace {
Passo passo(Passo::Tipo tipo, int numero = 0)
{
    return {tipo, numero, {}};
}
} // namespace

// Tries a whole number first, then the prefixes, then the fixed names; the match is
// case-sensitive. An unknown name becomes altro rather than an error.
Passo classifica(const QString &nome)
{
    bool numero = false;
    if (const int n = nome.toInt(&numero, 10); numero)
        return {Passo::sezione, n, {}};
    if (nome.startsWith(u"foto-"))
        return {Passo::foto, 0, nome.mid(5)};
    if (nome.startsWith(u"vista-"))
        return {Passo::vista, 0, nome.mid(6)};
    if (nome.startsWith(u"pagina-"))
        return {Passo::pagina, 0, nome.mid(7)};
    if (nome.startsWith(u"cerca-"))
        return {Passo::ricerca, 0, QUrl::fromPercentEncoding(nome.mid(6).toUtf8())};
    if (nome.startsWith(u"online-"))
        return {Passo::cercaCanzone, 0, nome.mid(7)};
    if (nome.startsWith(u"scorri-")) {
        bool ok = false;
        const int px = nome.mid(7).toInt(&ok, 10);
        // "scorri-250" gives 250; "scorri-x", "scorri-" and "scorri--5" give -1, which keeps a bad
        // number apart from a valid 0.
        return {Passo::scorri, ok && px >= 0 ? px : -1, {}};
    }
    if (nome.startsWith(u"attesa-")) {
        bool ok = false;
        const int ms = nome.mid(7).toInt(&ok, 10);
        return {Passo::attesa, ok && ms >= 0 ? ms : -1, {}};
    }
    // Built once, at the first call. The arrow and ok names share the type tasto and carry their
    // Qt key in numero.
    static const QHash<QString, Passo> nominati{
        {u"imp"_s, passo(Passo::impostazioni)},
        {u"aggiungi"_s, passo(Passo::aggiungi)},
        {u"svuota"_s, passo(Passo::svuota)},
        {u"disp"_s, passo(Passo::dispositivi)},
        {u"ascolto"_s, passo(Passo::ascolto)},
        {u"testo"_s, passo(Passo::testo)},
        {u"coda-sposta"_s, passo(Passo::codaSposta)},
        {u"coda-togli"_s, passo(Passo::codaTogli)},
        {u"accesso-sbagliato"_s, passo(Passo::accessoSbagliato)},
        {u"notte"_s, passo(Passo::notte)},
        {u"indietro"_s, passo(Passo::indietro)},
        {u"chiudi"_s, passo(Passo::chiudi)},
        {u"giu"_s, passo(Passo::tasto, Qt::Key_Down)},
        {u"su"_s, passo(Passo::tasto, Qt::Key_Up)},
        {u"destra"_s, passo(Passo::tasto, Qt::Key_Right)},
        {u"sinistra"_s, passo(Passo::tasto, Qt::Key_Left)},
        {u"ok"_s, passo(Passo::tasto, Qt::Key_Select)},
        {u"aggiorna"_s, passo(Passo::aggiorna)},
        {u"finto-aggiornamento"_s, passo(Passo::fintoAggiornamento)},
        {u"fuoco"_s, passo(Passo::fuoco)},
        {u"doppione"_s, passo(Passo::doppione)},
    };
    return nominati.value(nome, passo(Passo::altro));
}

QString rigaInizio(const QDateTime &quando)
{
    return u"inizio "_s + quando.toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
}

QString rigaOk(const QString &passo)
{
    return u"ok "_s + passo;
}

QString rigaErrore(const QString &passo, const QString &errore, const QString &traccia)
{
    return u"ERRORE "_s + passo + u": "_s + errore + u'\n' + traccia;
}

// Must cut to the same length as idMotore, or equal queues would compare as different. An id
// shorter than 6 characters stays whole.
QStringList idCoda(const QStringList &idBrani)
{
    QStringList ids;
    ids.reserve(idBrani.size());
    for (const QString &id : idBrani)
        ids.append(id.left(6));
    return ids;
}

QStringList idMotore(const QStringList &indirizzi)
{
    // The id ends at the next slash or question mark, so a query string never gets into it.
    static const QRegularExpression flusso(u"/stream/([^?/]+)"_s);
    QStringList ids;
    ids.reserve(indirizzi.size());
    for (const QString &indirizzo : indirizzi) {
        const QRegularExpressionMatch m = flusso.match(indirizzo);
        // The address carries the id percent-encoded; the queue has it plain.
        const QString id = m.hasMatch() ? QUrl::fromPercentEncoding(m.captured(1).toUtf8())
                                        : indirizzo.section(u'?', 0, 0).section(u'/', -1);
        ids.append(id.left(6));
    }
    return ids;
}

QString rigaCoda(const QString &quando, const QStringList &ids)
{
    // Padding to 6 makes "prima" and "dopo" equally wide, and " coda: " is as long as " mpv : ",
    // so the ids line up for reading. A longer label is not cut.
    return quando.leftJustified(6) + u" coda: "_s + ids.join(u' ');
}

QString rigaMpv(const QString &quando, const QStringList &ids)
{
    return quando.leftJustified(6) + u" mpv : "_s + ids.join(u' ');
}

QString rigaUguali(const QStringList &coda, const QStringList &motore)
{
    // Order and length count as well as the ids; two empty lists are equal.
    return u"uguali: "_s + (coda == motore ? u"true"_s : u"false"_s);
}

QString rigaFuoco(const QString &etichetta, const QRectF &r, const QString &tipoScopo, int figli)
{
    // Rounds to the nearest whole number, halves away from zero: 10.5 prints as 11. Position and
    // size are rounded separately.
    const auto intero = [](double v) { return QString::number(std::lround(v)); };
    return u"fuoco: \""_s + etichetta + u"\" a "_s + intero(r.x()) + u',' + intero(r.y()) + u' ' + intero(r.width())
        + u'x' + intero(r.height()) + u" | scopo "_s + tipoScopo + u" ("_s + QString::number(figli) + u" figli)"_s;
}

} // namespace passiProva
