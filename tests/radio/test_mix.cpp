// New arrivals, "Per te" and what the page "Radio" shows.
#include "radio/contenuti_radio.h"
#include "radio/mix.h"

#include "libreria_radio.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::B;

namespace {

// Five past midnight leaves room for almost a whole day: 23 hours later it is 23:05 on the same
// date.
const QDateTime mattina(QDate(2026, 3, 10), QTime(0, 5));

// Seconds since the epoch, counted back from mattina: giorniFa(2) is 172800 seconds earlier. A
// negative number gives a moment in the future.
qint64 giorniFa(double giorni)
{
    return mattina.toSecsSinceEpoch() - qint64(giorni * 86400);
}

TEST(Mix, NuoveAggiunte)
{
    // The tracks of 44 and 46 days sit on either side of the age limit. A time of 0 is left out,
    // while a date in the future counts as new and sorts first. "due" and "pari" have the same
    // second, so they keep the library's order.
    const auto l = prova::libreria({
        {u"ieri"_s, u"A"_s, u""_s, u""_s, giorniFa(1)},
        {u"44"_s, u"A"_s, u""_s, u""_s, giorniFa(44)},
        {u"46"_s, u"A"_s, u""_s, u""_s, giorniFa(46)},
        {u"mai"_s, u"A"_s, u""_s, u""_s, 0},
        {u"due"_s, u"A"_s, u""_s, u""_s, giorniFa(2)},
        {u"pari"_s, u"A"_s, u""_s, u""_s, giorniFa(2)},
        {u"domani"_s, u"A"_s, u""_s, u""_s, giorniFa(-1)},
    });
    EXPECT_EQ(prova::idsDi(nuoveAggiunte(*l, mattina)),
              (QStringList{u"domani"_s, u"ieri"_s, u"due"_s, u"pari"_s, u"44"_s}));

    // One track a day for twenty days, all recent enough, so only the limit of six cuts the list.
    QList<B> tanti;
    for (int i = 0; i < 20; ++i)
        tanti.append({QString::number(i), u"A"_s, u""_s, u""_s, giorniFa(i)});
    EXPECT_EQ(prova::idsDi(nuoveAggiunte(*prova::libreria(tanti), mattina)),
              (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_TRUE(nuoveAggiunte(*prova::libreria({}), mattina).isEmpty());
}

// Many tracks close to the seeds with equal scores, so only chance orders them.
std::shared_ptr<const Libreria> libreriaPerTe()
{
    // Each seed has a series that matches it: "nuovo", new by its date, shares genre and year with
    // the p tracks, and "pref", a seed only as a favourite, with the r tracks. The j tracks share
    // no artist, genre or year with either.
    QList<B> brani{{u"nuovo"_s, u"Anna"_s, u"Pop"_s, u"2020"_s, giorniFa(3)},
                   {u"pref"_s, u"Bruno"_s, u"Rock"_s, u"1990"_s}};
    brani += prova::serie(u"p"_s, 30, u"Carla"_s, u"Pop"_s, u"2020"_s);
    brani += prova::serie(u"r"_s, 30, u"Dario"_s, u"Rock"_s, u"1990"_s);
    brani += prova::serie(u"j"_s, 10, u"Elena"_s, u"Jazz"_s, u"1950"_s);
    // The second argument lists the tracks played lately. They must stay out of the suggestions
    // although they match the seeds.
    return prova::libreria(brani, {u"p1"_s, u"p2"_s, u"r1"_s});
}

TEST(Mix, PerTeStabileNelGiornoDiversoIlGiornoDopo)
{
    const auto l = libreriaPerTe();
    const IndiceRadio indice(*l);
    const QList<BranoRef> preferiti{l->perId().value(u"pref"_s)};
    const QList<BranoRef> oggi = perTe(indice, preferiti, mattina);
    // With the seeds and the played tracks out, 28 p and 29 r tracks remain for 14 places, so
    // another draw almost surely gives another list.
    ASSERT_EQ(oggi.size(), 14);
    // The lists are compared element by element, so the order must stay the same too.
    EXPECT_EQ(perTe(indice, preferiti, mattina.addSecs(23 * 3600)), oggi) << "the same day, later";
    // "nuovo" is then four days old and still a seed. The seeds have not changed, only the date
    // has.
    EXPECT_NE(perTe(indice, preferiti, mattina.addDays(1)), oggi) << "the next day";
    for (const BranoRef &b : oggi) {
        EXPECT_NE(b->id, u"nuovo"_s) << "a seed is never suggested";
        EXPECT_NE(b->id, u"pref"_s);
        EXPECT_FALSE(QStringList({u"p1"_s, u"p2"_s, u"r1"_s}).contains(b->id)) << "played lately";
        EXPECT_FALSE(b->id.startsWith(u'j')) << "nothing in common with any seed";
    }
}

TEST(Mix, PerTeSenzaSemiOLibreria)
{
    const auto l = libreriaPerTe();
    const IndiceRadio indice(*l);
    // Forty-five days on, nothing is new and no favourites: no seeds.
    EXPECT_TRUE(perTe(indice, {}, mattina.addDays(45)).isEmpty());
    const auto vuota = prova::libreria({});
    const IndiceRadio indiceVuoto(*vuota);
    EXPECT_TRUE(perTe(indiceVuoto, {}, mattina).isEmpty());
    // A favourite the library does not hold still seeds.
    const BranoRef fuori = prova::brano({u"fuori"_s, u"Dario"_s, u"Rock"_s, u"1990"_s});
    const QList<BranoRef> r = perTe(indice, {fuori}, mattina.addDays(45));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.first()->artista, u"Dario"_s);
}

TEST(Mix, ContenutiDellaPaginaRadio)
{
    QList<B> brani = prova::serie(u"p"_s, 3, u"Anna"_s, u"Pop"_s) + prova::serie(u"r"_s, 3, u"Bruno"_s, u"Rock"_s);
    struct Caso
    {
        // Ids of the tracks played, the latest first.
        QStringList recenti;
        QStringList preferiti;
        QString seme;
        // Expected number of entries in ripartiDa, not a position.
        int ripartiDa;
    };
    // The seed is the latest track played, or else the last favourite, or else the library's first
    // track. Two recent tracks fill ripartiDa with 2 entries, while a single one leaves it empty.
    const QList<Caso> casi{
        {{u"r2"_s, u"p1"_s}, {u"p3"_s}, u"r2"_s, 2},
        {{u"r2"_s}, {u"p2"_s, u"p3"_s}, u"r2"_s, 0},
        {{}, {u"p2"_s, u"p3"_s}, u"p3"_s, 0},
        {{}, {}, u"p1"_s, 0},
    };
    for (const Caso &c : casi) {
        const auto l = prova::libreria(brani, c.recenti);
        const IndiceRadio indice(*l);
        QList<BranoRef> preferiti;
        for (const QString &id : c.preferiti)
            preferiti.append(l->perId().value(id));
        const ContenutiRadio r = contenutiRadio(indice, preferiti);
        // Stops here on a null seed, because the next line dereferences it.
        ASSERT_TRUE(r.semePersonale);
        EXPECT_EQ(r.semePersonale->id, c.seme);
        EXPECT_EQ(r.ripartiDa.size(), c.ripartiDa);
        // Three tracks in each family are enough for both to get a mix.
        EXPECT_EQ(r.mix.size(), 2);
    }
    // One family only: no mix row. No library tracks: no card.
    const auto una = prova::libreria(prova::serie(u"p"_s, 5, u"Anna"_s, u"Pop"_s));
    EXPECT_TRUE(contenutiRadio(IndiceRadio(*una), {}).mix.isEmpty());
    const auto vuota = prova::libreria({});
    const ContenutiRadio nulla = contenutiRadio(IndiceRadio(*vuota), {});
    EXPECT_FALSE(nulla.semePersonale);
    EXPECT_TRUE(nulla.artisti.isEmpty());

    EXPECT_EQ(testoSemePersonale(u"Onda"_s), u"Da \"Onda\""_s);
    EXPECT_EQ(testoRadioDi(u"Anna"_s), u"Radio di Anna"_s);
}

TEST(Mix, ArtistiDellaPagina)
{
    QList<B> brani;
    // Artista 0 gets 20 tracks and Artista 19 just one, so the order by number of tracks is known.
    // The dash keeps ids apart: without it, track 11 of artist 1 and track 1 of artist 11 would
    // both be "a111".
    for (int a = 0; a < 20; ++a)
        brani += prova::serie(u"a%1-"_s.arg(a), 20 - a, u"Artista %1"_s.arg(a), u"Pop"_s);
    // Artists need a cover to be listed.
    QList<BranoRef> elenco;
    for (const B &b : std::as_const(brani)) {
        elenco.append(prova::brano(b));
        elenco.last()->copertina = u"c"_s;
    }
    // With no list of top artists from the server, artists are ranked by their number of tracks
    // and cut at 14.
    const auto senzaTop = Libreria::daServer(elenco, {}, {});
    const ContenutiRadio r = contenutiRadio(IndiceRadio(*senzaTop), {});
    ASSERT_EQ(r.artisti.size(), 14);
    EXPECT_EQ(r.artisti.first().nome, u"Artista 0"_s);

    QList<BranoRef> copia;
    // Copies the tracks themselves, not the pointers, so the two libraries share no track object.
    for (const BranoRef &b : std::as_const(elenco))
        copia.append(std::make_shared<Brano>(*b));
    const auto conTop = Libreria::daServer(
        copia, QJsonObject{{u"topArtists"_s, QJsonArray{QJsonObject{{u"name"_s, u"Artista 7"_s}}}}}, {});
    const ContenutiRadio t = contenutiRadio(IndiceRadio(*conTop), {});
    // One name from the server replaces the whole ranking: the other 19 artists have covers too,
    // but do not fill the row.
    ASSERT_EQ(t.artisti.size(), 1);
    EXPECT_EQ(t.artisti.first().nome, u"Artista 7"_s);
}

TEST(Mix, SemeDellaRadioDiUnArtista)
{
    // "f" is found under Bruno although its artist text also names a guest. For Anna, a3 comes
    // before it in the recent list and wins, and the case of the name does not matter.
    const auto l = prova::libreria(prova::serie(u"a"_s, 5, u"Anna"_s, u"Pop"_s)
                                       + QList<B>{{u"f"_s, u"Bruno feat. Anna"_s, u"Pop"_s, u"2000"_s}},
                                   {u"a3"_s, u"f"_s});
    QRandomGenerator g(4);
    EXPECT_EQ(semeArtista(*l, u"Bruno"_s, g)->id, u"f"_s) << "the latest recent track of the artist";
    EXPECT_EQ(semeArtista(*l, u"ANNA"_s, g)->id, u"a3"_s);
    // An unknown artist gives a null track.
    EXPECT_FALSE(semeArtista(*l, u"Nessuno"_s, g));

    const auto senzaRecenti = prova::libreria(prova::serie(u"a"_s, 5, u"Anna"_s, u"Pop"_s));
    QSet<QString> visti;
    // Without recent tracks the generator picks one. Each seed always gives the same pick, so the
    // test is repeatable, and fifty seeds must reach at least three of the five tracks.
    for (quint32 s = 1; s <= 50; ++s) {
        QRandomGenerator gs(s);
        visti.insert(semeArtista(*senzaRecenti, u"Anna"_s, gs)->id);
    }
    EXPECT_GT(visti.size(), 2) << "a track of the artist by chance";
}

} // namespace
