// Genre families and the parts of a genre text.
#include "radio/famiglie_generi.h"
#include "radio/indice_radio.h"
#include "radio/mix.h"

#include "libreria_radio.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::B;

namespace {

TEST(Famiglie, SegmentiDiUnGenere)
{
    // The ampersand does not cut "R & B": with or without spaces it comes back as the single part
    // "rnb". Runs of separators leave no empty parts, and parts such as "Film" or "Various
    // Artists" are dropped, so a text made only of those gives an empty list.
    const QList<std::pair<QString, QStringList>> casi{
        {u"R & B / Soul"_s, {u"rnb"_s, u"soul"_s}},
        {u"R&B"_s, {u"rnb"_s}},
        {u"Rock - Pop"_s, {u"rock"_s, u"pop"_s}},
        {u"Hip-Hop"_s, {u"hip-hop"_s}}, // a hyphen without spaces does not split
        {u" Pop ;; Rock|Jazz+Blues "_s, {u"pop"_s, u"rock"_s, u"jazz"_s, u"blues"_s}},
        {u"Film, Soundtrack"_s, {}},
        {u"Various Artists / House"_s, {u"house"_s}},
        {u"Colonna Sonora & Musica"_s, {}},
        {u""_s, {}},
        {u"&&&///"_s, {}},
    };
    for (const auto &[genere, attesi] : casi)
        EXPECT_EQ(segmentiGenere(genere), attesi) << genere.toStdString();
}

TEST(Famiglie, FamigliaDiUnGenere)
{
    // In texts of several words the last one decides: "Pop Rock" is rock, "Trap Soul" is soul.
    // Dropped parts do not count, so "Film / Pop" is pop. A genre outside the table gives the
    // empty key, as does a very long meaningless text.
    const QList<std::pair<QString, QString>> casi{
        {u"Indie Pop"_s, u"pop"_s},       // ends with "pop", though it contains "indie"
        {u"Pop Rock"_s, u"rock"_s},
        {u"dance-pop"_s, u"pop"_s},
        {u"Piano"_s, u"classical"_s},
        {u"R & B / Soul"_s, u"urban"_s},  // one part each: the earlier part wins
        {u"Soul / R & B"_s, u"soul"_s},
        {u"Rock, Pop, Pop"_s, u"pop"_s},  // most parts win
        {u"Drum and Bass"_s, u"electronic"_s},
        {u"Reggaeton"_s, u"latin"_s},
        {u"house music"_s, u"electronic"_s},
        {u"Trap Soul"_s, u"soul"_s},
        {u"Cantautorale"_s, u"folk"_s},
        {u"Film / Pop"_s, u"pop"_s},
        {u"Soundtrack"_s, u""_s},
        {u"Jazz"_s, u""_s},
        {u""_s, u""_s},
        {QString(10000, u'x'), u""_s},
    };
    // Only 40 characters go into the message, or the row of 10000 would flood it.
    for (const auto &[genere, attesa] : casi)
        EXPECT_EQ(famigliaGenere(genere), attesa) << genere.left(40).toStdString();
}

TEST(Famiglie, TabellaEVoci)
{
    // The order of the table matters as well as its size, since it breaks ties between families of
    // equal size.
    ASSERT_EQ(famiglieGeneri().size(), 8u);
    EXPECT_EQ(famiglieGeneri()[0].chiave, u"urban"_s);
    const Famiglia *pop = famiglia(u"pop"_s);
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->nome, u"Pop"_s);
    EXPECT_EQ(pop->colore, 0xFFFF4D94u);
    EXPECT_EQ(famiglia(u"soul"_s)->nome, u"Soul & Funk"_s);
    // An unknown key gives a null pointer, so callers must check before reading a field.
    EXPECT_EQ(famiglia(u"jazz"_s), nullptr);

    Brano b;
    EXPECT_EQ(famigliaDi(b), u""_s);
    b.genere = u"Alternative Metal"_s;
    EXPECT_EQ(famigliaDi(b), u"rock"_s);
}

TEST(Famiglie, FamiglieDiUnaLibreria)
{
    QList<B> brani = prova::serie(u"p"_s, 3, u"Anna"_s, u"Pop"_s) + prova::serie(u"r"_s, 5, u"Bruno"_s, u"Rock"_s)
                     + prova::serie(u"e"_s, 2, u"Carla"_s, u"House"_s) + prova::serie(u"s"_s, 4, u"Dario"_s, u"Soundtrack"_s);
    // Inserted between p1 and p2, with its genre in lower case: p9 must join the pop family and
    // keep its place in the library's order.
    brani.insert(1, B{u"p9"_s, u"Elena"_s, u"indie pop"_s, u"1999"_s});
    const auto l = prova::libreria(brani);
    const IndiceRadio indice(*l);
    const QList<FamigliaConBrani> famiglie = famiglieDi(indice);
    // Rock has 5 tracks and pop 4, so rock comes first.
    ASSERT_EQ(famiglie.size(), 2); // electronic has 2, the soundtrack none
    EXPECT_EQ(famiglie[0].chiave, u"rock"_s);
    EXPECT_EQ(prova::idsDi(famiglie[1].brani), (QStringList{u"p1"_s, u"p9"_s, u"p2"_s, u"p3"_s}));
    // Asked for by key, a family too small for the list still gives its tracks.
    EXPECT_EQ(prova::idsDi(braniDellaFamiglia(indice, u"electronic"_s)), (QStringList{u"e1"_s, u"e2"_s}));
    EXPECT_TRUE(braniDellaFamiglia(indice, u"jazz"_s).isEmpty());

    // Equal sizes keep the table's order.
    const auto pari = prova::libreria(prova::serie(u"f"_s, 3, u"A"_s, u"Folk"_s) + prova::serie(u"u"_s, 3, u"B"_s, u"Rap"_s));
    const IndiceRadio indicePari(*pari);
    EXPECT_EQ(famiglieDi(indicePari)[0].chiave, u"urban"_s);
}

} // namespace
