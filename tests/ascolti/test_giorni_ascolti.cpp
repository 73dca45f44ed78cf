// The listening history's day labels and groups, and what the statistics
// show of the library.
#include "ascolti/giorni_ascolti.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace giorniAscolti;

namespace {

// A fixed zone with summer time, so the expected labels do not depend on where the tests run.
const QTimeZone roma("Europe/Rome");

// Takes the date and the clock time from the text and places them in `fuso`; used directly, the
// parsed value would be in the machine's own zone. "2025-03-09T08:05:00" in Rome is 07:05 UTC.
qint64 ms(const char *quando, const QTimeZone &fuso = roma)
{
    return QDateTime(QDateTime::fromString(QString::fromLatin1(quando), Qt::ISODate).date(),
                     QDateTime::fromString(QString::fromLatin1(quando), Qt::ISODate).time(), fuso)
        .toMSecsSinceEpoch();
}

BranoRef brano(const QString &id)
{
    auto b = std::make_shared<Brano>();
    b->id = id;
    b->titolo = id;
    return b;
}

QJsonObject ascolto(const QString &id, qint64 istante)
{
    return {{u"trackId"_s, id}, {u"at"_s, istante}};
}

} // namespace

TEST(GiorniAscolti, EtichetteDeiGiorni)
{
    ASSERT_TRUE(roma.isValid());
    // The label goes by calendar days and not by hours elapsed: two minutes across midnight are
    // "Ieri", while nearly 24 hours within one date are "Oggi". From two days back the date is
    // written out, with the year when it differs from the current one.
    const struct
    {
        const char *ascolto, *adesso;
        QString atteso;
    } casi[] = {
        {"2025-03-09T00:01:00", "2025-03-09T10:00:00", u"Oggi"_s},
        {"2025-03-08T23:59:00", "2025-03-09T00:01:00", u"Ieri"_s},       // across midnight
        {"2025-03-09T00:00:00", "2025-03-09T23:59:59", u"Oggi"_s},
        {"2025-03-07T12:00:00", "2025-03-09T10:00:00", u"Ven 7 mar"_s},
        {"2024-03-07T12:00:00", "2025-03-09T10:00:00", u"Gio 7 mar 2024"_s},
        {"2024-12-31T23:30:00", "2025-01-01T00:10:00", u"Ieri"_s},       // across the new year
        {"2024-12-30T23:30:00", "2025-01-01T00:10:00", u"Lun 30 dic 2024"_s},
        {"2025-01-01T00:00:00", "2025-01-01T00:10:00", u"Oggi"_s},
        // Summer time starts on 30 March 2025: 02:00 becomes 03:00, the day is 23 hours.
        {"2025-03-29T23:30:00", "2025-03-30T03:05:00", u"Ieri"_s},
        {"2025-03-30T00:30:00", "2025-03-30T23:55:00", u"Oggi"_s},
        {"2025-03-29T00:10:00", "2025-03-30T23:55:00", u"Ieri"_s},
        // It ends on 26 October 2025: the day is 25 hours.
        {"2025-10-25T23:59:00", "2025-10-26T23:59:00", u"Ieri"_s},
        {"2025-10-26T00:01:00", "2025-10-26T23:59:00", u"Oggi"_s},
        {"2025-10-24T23:59:00", "2025-10-26T00:30:00", u"Ven 24 ott"_s},
        {"2025-05-12T08:00:00", "2025-05-20T08:00:00", u"Lun 12 mag"_s},
        {"2025-08-17T08:00:00", "2025-08-20T08:00:00", u"Dom 17 ago"_s},
    };
    for (const auto &c : casi)
        EXPECT_EQ(etichetta(ms(c.ascolto), ms(c.adesso), roma), c.atteso) << c.ascolto << " at " << c.adesso;

    // The same instant is another day in another zone.
    const QTimeZone newYork("America/New_York");
    // 02:00 in Rome is 20:00 of 8 March in New York, and 10:00 in Rome is already 9 March there.
    // In Rome both fall on the same day, which would give "Oggi".
    EXPECT_EQ(etichetta(ms("2025-03-09T02:00:00"), ms("2025-03-09T10:00:00"), newYork), u"Ieri"_s);
    EXPECT_EQ(ora(ms("2025-03-09T08:05:00"), roma), u"08:05"_s);
    EXPECT_EQ(ora(ms("2025-03-09T23:59:00"), roma), u"23:59"_s);
    EXPECT_EQ(conteggio(1), u"1 brano ascoltato"_s);
    EXPECT_EQ(conteggio(2), u"2 brani ascoltati"_s);
}

TEST(GiorniAscolti, GruppiPerGiorno)
{
    const QHash<QString, BranoRef> brani{{u"a"_s, brano(u"a"_s)}, {u"b"_s, brano(u"b"_s)}};
    const qint64 adesso = ms("2025-03-09T10:00:00");

    // Yesterday 23:59 and today 00:01; a track that left the library; the
    // old "id" key.
    QJsonArray storia{ascolto(u"a"_s, ms("2025-03-09T00:01:00")), ascolto(u"via"_s, ms("2025-03-09T00:00:30")),
                      QJsonObject{{u"id"_s, u"b"_s}, {u"at"_s, ms("2025-03-08T23:59:00")}}};
    QList<Gruppo> g = gruppi(storia, brani, 7, adesso, roma);
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0].etichetta, u"Oggi"_s);
    ASSERT_EQ(g[0].ascolti.size(), 1) << "the track that left is skipped";
    EXPECT_EQ(g[1].etichetta, u"Ieri"_s);
    EXPECT_EQ(g[1].ascolti.first().brano->id, u"b"_s);
    // Two groups came back where seven were allowed, so the history has been shown to its end.
    EXPECT_FALSE(altriGiorni(storia, g.size(), 7));

    // 100 plays today, then one a day for 9 more days: 7 days and "Mostra
    // altro"; with 14 days shown all 10, and no more to show.
    storia = {};
    // The plays are one second apart, so the oldest is 99 seconds before 10:00 and all of them
    // stay in today's group. The limit of 7 counts days, not plays.
    for (int i = 0; i < 100; ++i)
        storia.append(ascolto(i % 2 ? u"a"_s : u"b"_s, adesso - i * 1000));
    // Steps of 24 hours from 10:00 on 9 March back to 28 February. Rome's clocks do not change in
    // that stretch, so each play lands on a day of its own: 9 plus today make 10.
    for (int giorno = 1; giorno <= 9; ++giorno)
        storia.append(ascolto(u"a"_s, adesso - giorno * 86400000LL));
    g = gruppi(storia, brani, 7, adesso, roma);
    ASSERT_EQ(g.size(), 7);
    EXPECT_EQ(g[0].ascolti.size(), 100);
    EXPECT_TRUE(altriGiorni(storia, g.size(), 7));
    g = gruppi(storia, brani, 14, adesso, roma);
    EXPECT_EQ(g.size(), 10);
    EXPECT_FALSE(altriGiorni(storia, g.size(), 14));

    // A day seen again later joins its group, which keeps its place.
    storia = {ascolto(u"a"_s, ms("2025-03-09T09:00:00")), ascolto(u"a"_s, ms("2025-03-08T09:00:00")),
              ascolto(u"b"_s, ms("2025-03-09T08:00:00"))};
    g = gruppi(storia, brani, 7, adesso, roma);
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0].ascolti.size(), 2);

    EXPECT_TRUE(gruppi({}, brani, 7, adesso, roma).isEmpty());
    // The groups shown equal the limit, as in the 7 of 7 case above that does offer more, so an
    // empty history has to be told apart.
    EXPECT_FALSE(altriGiorni({}, 0, 0)) << "an empty history shows no \"Mostra altro\"";
}

TEST(GiorniAscolti, ClassificheDellaLibreria)
{
    QHash<QString, BranoRef> brani;
    QJsonArray top;
    for (int i = 0; i < 20; ++i) {
        const QString id = u"b%1"_s.arg(i);
        // Leaves b1 in the ranking but not in the library.
        if (i != 1)
            brani.insert(id, brano(id));
        top.append(QJsonObject{{u"id"_s, id}, {u"plays"_s, 40 - i}});
    }
    top.insert(0, QJsonObject{{u"id"_s, u"b0"_s}}); // no count
    const QJsonObject statistiche{
        {u"topTracks"_s, top},
        {u"topArtists"_s, QJsonArray{QJsonObject{{u"name"_s, u"ANNA"_s}, {u"plays"_s, 7}},
                                     QJsonObject{{u"name"_s, u"Nessuno"_s}, {u"plays"_s, 3}}, QJsonObject{}}}};

    const QList<BranoTop> t = braniTop(statistiche, brani);
    // The ranking has 21 entries and 20 of them are in the library. The limit of 12 applies after
    // b1 is left out: cutting first would leave 11.
    ASSERT_EQ(t.size(), 12);
    EXPECT_EQ(t[0].ascolti, 0) << "a missing count reads as 0";
    // The order of the statistics is kept, not sorted again by count: the entry without plays
    // stays ahead of the b0 that has 40.
    EXPECT_EQ(t[1].brano->id, u"b0"_s);
    EXPECT_EQ(t[2].brano->id, u"b2"_s) << "a track no longer in the library is left out";

    // "ANNA" finds Anna in spite of the capitals. Unlike tracks, artists that are not found keep
    // their place, so the result has as many items as the ranking, each with its text.
    const QList<ArtistaTop> a = artistiTop(statistiche, {Artista{u"anna"_s, u"Anna"_s, {}}, Artista{u"bruno"_s, u"Bruno"_s, {}}});
    ASSERT_EQ(a.size(), 3);
    ASSERT_TRUE(a[0].artista);
    EXPECT_EQ(a[0].artista->nome, u"Anna"_s);
    EXPECT_EQ(a[0].testo, u"7 ascolti"_s);
    EXPECT_FALSE(a[1].artista) << "an artist not in the library leaves an empty cell";
    EXPECT_FALSE(a[2].artista) << "a missing name is the empty string";
    EXPECT_EQ(a[2].testo, u"0 ascolti"_s);
}
