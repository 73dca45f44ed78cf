/*
 * Turns the server's raw history and statistics into rows for the listening page, with no state
 * kept between calls. The current time and the time zone are passed in, so the same input gives
 * the same labels. Tracks are looked up by id in the library's hash and artists by lower-cased
 * name; numbers go through one guard that maps unusable ones to 0.
 */
#include "ascolti/giorni_ascolti.h"

#include <QDateTime>

#include <cmath>

using namespace Qt::StringLiterals;

namespace giorniAscolti {

namespace {

QDate data(qint64 istanteMs, const QTimeZone &fuso)
{
    return QDateTime::fromMSecsSinceEpoch(istanteMs, fuso).date();
}

// A time or count from the server, kept where a qint64 can hold it.
qint64 intero(const QJsonValue &v)
{
    const double d = v.isDouble() ? v.toDouble() : 0;
    // Below 9e15 a double still holds whole numbers exactly and the cast cannot overflow. A
    // missing, non-numeric or larger value such as 1e16 becomes 0, and a fraction is cut off.
    return std::isfinite(d) && std::abs(d) < 9e15 ? qint64(d) : 0;
}

} // namespace

QString etichetta(qint64 istanteMs, qint64 adessoMs, const QTimeZone &fuso)
{
    static const char16_t *const giorni[] = {u"Lun", u"Mar", u"Mer", u"Gio", u"Ven", u"Sab", u"Dom"};
    static const char16_t *const mesi[] = {u"gen", u"feb", u"mar", u"apr", u"mag", u"giu",
                                           u"lug", u"ago", u"set", u"ott", u"nov", u"dic"};
    const QDate giorno = data(istanteMs, fuso);
    const QDate oggi = data(adessoMs, fuso);
    if (giorno == oggi)
        return u"Oggi"_s;
    // Goes by calendar date, not by 24 hours: a play at 23:50 is "Ieri" at 00:10.
    if (giorno == oggi.addDays(-1))
        return u"Ieri"_s;
    // QDate counts weekdays from Monday = 1 and months from January = 1, hence the - 1. Friday 7
    // March 2025 gives "Ven 7 mar" during 2025 and "Ven 7 mar 2025" in any other year.
    QString testo = QString::fromUtf16(giorni[giorno.dayOfWeek() - 1]) + u' ' + QString::number(giorno.day()) + u' '
                    + QString::fromUtf16(mesi[giorno.month() - 1]);
    if (giorno.year() != oggi.year())
        testo += u' ' + QString::number(giorno.year());
    return testo;
}

QString ora(qint64 istanteMs, const QTimeZone &fuso)
{
    return QDateTime::fromMSecsSinceEpoch(istanteMs, fuso).time().toString(u"HH:mm"_s);
}

QString conteggio(int ascolti)
{
    return QString::number(ascolti) + (ascolti == 1 ? u" brano ascoltato"_s : u" brani ascoltati"_s);
}

QList<Gruppo> gruppi(const QJsonArray &cronologia, const QHash<QString, BranoRef> &brani, int giorni,
                     qint64 adessoMs, const QTimeZone &fuso)
{
    QList<Gruppo> risultato;
    QHash<QString, qsizetype> perEtichetta;
    for (const QJsonValue &v : cronologia) {
        const QJsonObject o = v.toObject();
        // The track id may be under either key; "trackId" wins when both are there.
        const QJsonValue id = o.contains(u"trackId") ? o.value(u"trackId") : o.value(u"id");
        const BranoRef brano = brani.value(id.toString());
        if (!brano)
            continue;
        const qint64 istante = intero(o.value(u"at"));
        const QString giorno = etichetta(istante, adessoMs, fuso);
        auto dove = perEtichetta.constFind(giorno);
        if (dove == perEtichetta.constEnd()) {
            // Only a day not seen yet can end the walk, so the last permitted day still receives
            // all its consecutive plays. Skipped tracks never open a day.
            if (risultato.size() >= giorni)
                break;
            // The index is stored, not a pointer, because `risultato` may move its groups as it
            // grows. The label works as the key since different dates have different labels.
            dove = perEtichetta.insert(giorno, risultato.size());
            risultato.append(Gruppo{giorno, {}});
        }
        risultato[*dove].ascolti.append(Ascolto{brano, istante});
    }
    return risultato;
}

bool altriGiorni(const QJsonArray &cronologia, qsizetype numeroGruppi, int giorni)
{
    // gruppi returns at most `giorni` groups, so a full set means the walk may have stopped early.
    // With 14 days allowed and 9 groups found, the history is exhausted.
    return !cronologia.isEmpty() && numeroGruppi >= giorni;
}

QList<BranoTop> braniTop(const QJsonObject &statistiche, const QHash<QString, BranoRef> &brani)
{
    QList<BranoTop> risultato;
    for (const QJsonValue &v : statistiche.value(u"topTracks").toArray()) {
        const QJsonObject o = v.toObject();
        if (const BranoRef brano = brani.value(o.value(u"id").toString())) {
            risultato.append(BranoTop{brano, intero(o.value(u"plays"))});
            // Counted after the lookup, so tracks missing from the library do not use up any of
            // the 12 places.
            if (risultato.size() == 12)
                break;
        }
    }
    return risultato;
}

QList<ArtistaTop> artistiTop(const QJsonObject &statistiche, const QList<Artista> &artisti)
{
    QHash<QString, const Artista *> perNome;
    // The hash points into `artisti`, which must stay unchanged for the rest of the call. If two
    // names differ only in case, the later artist wins.
    for (const Artista &a : artisti)
        perNome.insert(a.nome.toLower(), &a);
    QList<ArtistaTop> risultato;
    for (const QJsonValue &v : statistiche.value(u"topArtists").toArray()) {
        const QJsonObject o = v.toObject();
        ArtistaTop voce;
        // An unknown name still yields an entry, with its count but without an artist.
        if (const Artista *a = perNome.value(o.value(u"name").toString().toLower()))
            voce.artista = *a;
        voce.testo = QString::number(intero(o.value(u"plays"))) + u" ascolti"_s;
        risultato.append(voce);
    }
    return risultato;
}

} // namespace giorniAscolti
