/*
 * Builds and checks the JSON by which devices tell each other what they play. di turns the player
 * into text with a window of its queue, and valido judges such a state from another device before
 * it is shown. braniNoti maps received ids to tracks found here, while the remaining functions
 * supply a device's id, name and platform. Nothing is remembered between calls: player, time,
 * random source and lookup are passed in.
 */
#include "telecomando/stato_remoto.h"

#include "json/oggetto_ordinato.h"
#include "json/valori_json.h"
#include "player/lettore.h"
#include "player/bersaglio_remoto.h"

#include <QJsonArray>
#include <QSysInfo>

#include <cmath>

using namespace Qt::StringLiterals;

namespace statoRemoto {

namespace {

constexpr int massimoCoda = 1000; // our own windows hold 300

QByteArray reale(double x)
{
    return valoriJson::testoReale(x).toUtf8();
}

QJsonValue testoONull(const std::optional<QString> &t)
{
    return t ? QJsonValue(*t) : QJsonValue(QJsonValue::Null);
}

} // namespace

QByteArray di(const Lettore &lettore, std::int64_t oraMs)
{
    if (lettore.inSpecchio())
        return "null";
    const BranoRef b = lettore.corrente();
    const QList<BranoRef> coda = lettore.coda();
    const int n = int(coda.size());
    // A negative index from the player counts as 0, so the window and the sent index start from a
    // real position.
    const int i = std::max(lettore.indice(), 0);
    const int inizio = inizioFinestra(i, n);
    QJsonArray finestra;
    // At most 300 ids are sent, and the index is relative to them: with inizio 350 and i 400,
    // "index" is 50 and "queueOffset" 350.
    for (int k = inizio; k < std::min(n, inizio + 300); ++k)
        finestra.append(coda[k]->id);

    std::optional<QString> titolo, artista, id, copertina;
    if (b) {
        titolo = b->titolo;
        artista = b->artista;
        if (!b->locale())
            id = b->id;
        // A cover that is not a web address, such as a path on this machine, would mean nothing to
        // another device and goes out as null.
        if (b->copertina && b->copertina->startsWith(u"http"))
            copertina = *b->copertina;
    }
    // The position is rounded to hundredths: 83.4567 is sent as 83.46.
    OggettoOrdinato o;
    o.aggiungi(u"title", testoONull(titolo))
        .aggiungi(u"artist", testoONull(artista))
        .aggiungi(u"trackId", testoONull(id))
        .aggiungi(u"cover", testoONull(copertina))
        .aggiungi(u"isPlaying", lettore.staSuonando())
        .aggiungiTesto(u"position", reale(std::round(lettore.tempoFine() * 100) / 100))
        .aggiungiTesto(u"duration", reale(b ? b->durataSecondi : 0))
        .aggiungi(u"queue", finestra)
        .aggiungi(u"index", i - inizio)
        .aggiungi(u"queueOffset", inizio)
        .aggiungi(u"at", qint64(oraMs));
    return o.testo();
}

BraniNoti braniNoti(const QJsonArray &ids, qint64 scelto, const std::function<BranoRef(const QString &)> &trova)
{
    BraniNoti r;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const BranoRef b = trova(valoriJson::testoDi(ids[i]));
        if (!b)
            continue;
        // Turns an index into the ids into one into the kept tracks: for three ids with the second
        // unknown, scelto 2 gives da 1.
        if (i == scelto)
            r.da = int(r.brani.size());
        r.brani.append(b);
    }
    return r;
}

QString nuovoId(QRandomGenerator &caso, std::int64_t oraMs)
{
    QString id = u"dev_"_s;
    for (int k = 0; k < 10; ++k)
        id += QString::number(caso.bounded(36), 36);
    return id + QString::number(qint64(oraMs), 36);
}

QString nome(const QString &testo, bool tv)
{
    const QString n = testo.trimmed().left(60);
    return n.isEmpty() ? (tv ? u"TV"_s : u"Computer"_s) : n;
}

QString piattaforma()
{
#ifdef Q_OS_WIN
    return u"windows"_s;
#else
    return QSysInfo::kernelType().toLower();
#endif
}

bool valido(const QJsonObject &stato, QString *perche)
{
    const auto sbagliato = [&](const QString &chiave) {
        if (perche)
            *perche = u"\"%1\" di tipo sbagliato"_s.arg(chiave);
        return false;
    };
    // Null passes like an absent key, since di itself sends null for these when there is nothing
    // to tell.
    for (const char16_t *chiave : {u"title", u"artist", u"trackId", u"cover"}) {
        const QJsonValue v = stato.value(chiave);
        if (!v.isUndefined() && !v.isNull() && !v.isString())
            return sbagliato(QString::fromUtf16(chiave));
    }
    for (const char16_t *chiave : {u"position", u"duration"}) {
        const QJsonValue v = stato.value(chiave);
        if (!v.isUndefined() && !v.isNull() && !(v.isDouble() && std::isfinite(v.toDouble())))
            return sbagliato(QString::fromUtf16(chiave));
    }
    for (const char16_t *chiave : {u"index", u"queueOffset", u"at"}) {
        const QJsonValue v = stato.value(chiave);
        // "at" is a time in milliseconds, far above 1e9, so it is exempt; the limit keeps the two
        // indexes within an int.
        const bool limitato = chiave == std::u16string_view(u"at") || (v.toDouble() >= 0 && v.toDouble() <= 1e9);
        if (!v.isUndefined() && !v.isNull() && !(valoriJson::eIntero(v) && limitato))
            return sbagliato(QString::fromUtf16(chiave));
    }
    const QJsonValue suona = stato.value(u"isPlaying");
    if (!suona.isUndefined() && !suona.isNull() && !suona.isBool())
        return sbagliato(u"isPlaying"_s);
    const QJsonValue coda = stato.value(u"queue");
    if (!coda.isUndefined() && !coda.isNull() && !coda.isArray())
        return sbagliato(u"queue"_s);
    // A missing or null queue converts to an empty array and passes.
    if (coda.toArray().size() > massimoCoda) {
        if (perche)
            *perche = u"coda di %1 voci"_s.arg(coda.toArray().size());
        return false;
    }
    return true;
}

} // namespace statoRemoto
