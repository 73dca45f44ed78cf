// Ranking of a seed's candidates, the weighted shuffle, the same-artist /
// other-artist pattern and the merge with discovery tracks.
#include "radio/candidati.h"
#include "radio/coda_radio.h"

#include "libreria_radio.h"

#include <gtest/gtest.h>

#include <QSet>

#include <set>

using namespace Qt::StringLiterals;
using prova::B;

namespace {

constexpr int nessuno = IndiceRadio::senzaAnno;

// The score falls from 1.0 for the same year to 0.5 at three years and 0.0 at six, in either
// direction, then drops to -1.5. The same artist is allowed nine years before that drop. An
// unknown year on either side scores 0.5. The last row's difference, 4294967294, does not fit in
// an `int`, so it checks that the distance is taken without overflow.
TEST(Candidati, PunteggioDellAnno)
{
    struct Caso
    {
        int seme, anno;
        bool stesso;
        double atteso;
    };
    const QList<Caso> casi{
        {2000, 2000, false, 1.0}, {2000, 2003, false, 0.5}, {2003, 2000, false, 0.5}, {2000, 2006, false, 0.0},
        {2000, 2007, false, -1.5}, {2000, 2009, true, 0.0}, {2000, 2010, true, -1.5}, {nessuno, 2000, false, 0.5},
        {2000, nessuno, true, 0.5}, {2147483647, -2147483647, false, -1.5},
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(punteggioAnno(c.seme, c.anno, c.stesso), c.atteso) << c.seme << " " << c.anno;
    // Surrounding spaces are accepted, but the rest must be a whole number that fits: a year with
    // a month, an empty text and an oversized number all count as no year.
    EXPECT_EQ(IndiceRadio::annoDi(u" 1999 "_s), 1999);
    EXPECT_EQ(IndiceRadio::annoDi(u"1999-05"_s), nessuno);
    EXPECT_EQ(IndiceRadio::annoDi(u""_s), nessuno);
    EXPECT_EQ(IndiceRadio::annoDi(u"99999999999"_s), nessuno);
}

// One visited track: `totale` is its score as a main candidate, `scoperta` its score as a
// discovery.
struct Candidato
{
    QString id;
    bool stesso;
    double genere, totale, scoperta;
};

// Gathers what `perOgni` reports, in the order of its visits, which the test below expects to be
// the library's order.
QList<Candidato> candidati(const IndiceRadio &indice, const Brano &seme, const QSet<QString> &escludi = {})
{
    QList<Candidato> r;
    Classifica(indice, seme, escludi).perOgni([&](int i, bool stesso, double genere, double anno) {
        r.append({indice.brano(i)->id, stesso, genere, totaleCandidato(stesso, genere, anno, false),
                  totaleCandidato(stesso, genere, anno, true)});
    });
    return r;
}

TEST(Candidati, PunteggiDiOgniBrano)
{
    const auto l = prova::libreria({
        {u"s"_s, u"Anna"_s, u"Indie Pop"_s, u"2000"_s},
        {u"t1"_s, u"Anna"_s, u"Indie Pop"_s, u"2000"_s},
        {u"t2"_s, u"Bruno feat. Anna"_s, u"Pop"_s, u"2003"_s},
        {u"t3"_s, u"Carla"_s, u" indie pop "_s, u"1990"_s},
        {u"t4"_s, u"Dario"_s, u"Rock"_s, u""_s},
        {u"t5"_s, u"Elena"_s, u""_s, u"2000"_s},
        {u"t6"_s, u"Anna"_s, u"Pop"_s, u"2000"_s},
        {u"s"_s, u"Anna"_s, u"Pop"_s, u"2000"_s}, // the seed's id again: left out too
    });
    const IndiceRadio indice(*l);
    const QList<Candidato> attesi{
        {u"t1"_s, true, 1.0, 3.6, 1.0},
        {u"t2"_s, true, 0.6, 2.9, 0.3},
        {u"t3"_s, false, 1.0, 0.1, 0.1},
        {u"t4"_s, false, 0.0, 0.3, 0.3},
        {u"t5"_s, false, 0.0, 0.6, 0.6},
    };
    // "t6" is left out by its id; "altrove" is not in the library and changes nothing.
    const QList<Candidato> c = candidati(indice, *l->brani[0], {u"t6"_s, u"altrove"_s});
    ASSERT_EQ(c.size(), attesi.size());
    for (qsizetype i = 0; i < attesi.size(); ++i) {
        EXPECT_EQ(c[i].id, attesi[i].id);
        EXPECT_EQ(c[i].stesso, attesi[i].stesso) << attesi[i].id.toStdString();
        EXPECT_DOUBLE_EQ(c[i].genere, attesi[i].genere) << attesi[i].id.toStdString();
        EXPECT_NEAR(c[i].totale, attesi[i].totale, 1e-9) << attesi[i].id.toStdString();
        EXPECT_NEAR(c[i].scoperta, attesi[i].scoperta, 1e-9) << attesi[i].id.toStdString();
    }
    EXPECT_TRUE(Classifica(indice, *l->brani[0], {}).semeConGenere());

    // A seed without a genre scores no genre at all; one from outside the
    // library is ranked the same way.
    Brano senzaGenere;
    senzaGenere.id = u"altrove"_s;
    senzaGenere.artista = u"Carla"_s;
    EXPECT_FALSE(Classifica(indice, senzaGenere, {}).semeConGenere());
    const QList<Candidato> altri = candidati(indice, senzaGenere);
    // All eight tracks come back, both with the id "s" included, because this seed's id matches
    // none of them.
    ASSERT_EQ(altri.size(), 8);
    for (const Candidato &x : altri) {
        EXPECT_EQ(x.genere, 0);
        EXPECT_EQ(x.stesso, x.id == u"t3") << x.id.toStdString();
    }
}

// Offers each position with a random key derived from its total, and returns those kept in order.
// `Pesati` keeps at most `quanti` entries but counts every offer.
std::vector<int> pesati(const QList<double> &totali, QRandomGenerator &g, size_t quanti = 100)
{
    Pesati p(quanti);
    for (int i = 0; i < totali.size(); ++i)
        p.offri(i, chiavePesata(totali[i], g));
    EXPECT_EQ(p.offerti(), size_t(totali.size()));
    return p.ordinati();
}

TEST(Candidati, RimescolamentoPesato)
{
    // 3.0 leads and 0.0 trails by more than the 0.7 of chance; 2.0 and 1.5 may swap.
    const QList<double> totali{2.0, 0.0, 3.0, 1.5};
    // Collects the distinct orders over 200 seeds. Only {2, 0, 3, 1} and {2, 3, 0, 1} are
    // possible, because 2.0 and 1.5 are the only totals closer than 0.7.
    std::set<std::vector<int>> ordini;
    for (quint32 seme = 1; seme <= 200; ++seme) {
        QRandomGenerator g(seme);
        const std::vector<int> o = pesati(totali, g);
        ASSERT_EQ(o.size(), 4u);
        EXPECT_EQ(o.front(), 2);
        EXPECT_EQ(o.back(), 1);
        ordini.insert(o);
        // A key is drawn for every offer whatever the capacity, so the same seed gives the same
        // keys, and keeping two must return the first two of the full order.
        QRandomGenerator g2(seme);
        EXPECT_EQ(pesati(totali, g2, 2), std::vector<int>(o.begin(), o.begin() + 2)) << "the head alone is the same head";
        QRandomGenerator g3(seme);
        EXPECT_EQ(pesati(totali, g3), o) << "a seeded generator repeats the order";
    }
    EXPECT_EQ(ordini.size(), 2u);
    QRandomGenerator g(1);
    EXPECT_TRUE(pesati({}, g).empty());
    EXPECT_TRUE(pesati(totali, g, 0).empty());
}

TEST(Candidati, SchemaStessoArtistaEAltri)
{
    // The values themselves tell the source: below 6 is the same artist, from 6 up the others.
    const std::vector<int> a{0, 1, 2, 3, 4, 5}, b{6, 7, 8, 9, 10, 11};
    int primiDaA = 0, primi = 0;
    for (quint32 seme = 1; seme <= 100; ++seme) {
        QRandomGenerator g(seme);
        const std::vector<int> r = alterna(a, b, g, 20);
        // Twenty are asked for, but the two lists hold only twelve.
        ASSERT_EQ(r.size(), 12u);
        // Each list is taken in its own order.
        std::vector<int> daA, daB;
        std::partition_copy(r.begin(), r.end(), std::back_inserter(daA), std::back_inserter(daB), [](int x) { return x < 6; });
        EXPECT_EQ(daA, a);
        EXPECT_EQ(daB, b);
        // `diFila` counts same-artist picks in a row and `restaB` the other-artist tracks still to
        // come. The limit of two applies only while others remain: after the last of them the rest
        // of `a` must follow without a break.
        int diFila = 0, restaB = 6;
        for (size_t k = 0; k < r.size(); ++k) {
            const bool daStesso = r[k] < 6;
            diFila = daStesso ? diFila + 1 : 0;
            restaB -= daStesso ? 0 : 1;
            if (restaB > 0) {
                EXPECT_LE(diFila, 2) << "seed " << seme;
            }
            // Neither list of six can run out before one of the first six picks, so these show the
            // pattern undisturbed. Over 100 seeds they make 600 picks.
            if (k < 6) {
                primiDaA += daStesso;
                ++primi;
            }
        }
    }
    // Two draws in three go to the same artist, but never a third in a row:
    // about half the picks in the long run.
    const double quota = double(primiDaA) / primi;
    // A run of same-artist picks averages 2/3 + 4/9 = 10/9 for each other pick, a share of 10/19,
    // or about 0.53. The bounds leave room for chance.
    EXPECT_GT(quota, 0.42);
    EXPECT_LT(quota, 0.62);

    QRandomGenerator g(5);
    EXPECT_EQ(alterna(a, {}, g, 4), (std::vector<int>{0, 1, 2, 3})) << "others used up: more than two in a row";
    EXPECT_EQ(alterna({}, b, g, 3), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(alterna(a, b, g, 3).size(), 3u);
    EXPECT_TRUE(alterna(a, b, g, 0).empty());
    EXPECT_TRUE(alterna({}, {}, g, 5).empty());
}

TEST(Candidati, UnioneConLeScoperte)
{
    // Positions 0 to 11 are m1 to m12, 12 to 15 are d1 to d4, and 16 is a second track with the id
    // "m1". The calls below pass positions, and the repeated id tests that duplicates are judged
    // by id.
    const auto l = prova::libreria(prova::serie(u"m"_s, 12, u"A"_s, u"Pop"_s) + prova::serie(u"d"_s, 4, u"B"_s, u"Pop"_s)
                                   + QList<B>{{u"m1"_s, u"C"_s, u"Pop"_s, u"2000"_s}});
    const IndiceRadio indice(*l);
    const auto nomi = [&](const std::vector<int> &r) {
        QStringList n;
        for (const int i : r)
            n.append(indice.brano(i)->id);
        return n;
    };
    const std::vector<int> principali{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // One discovery follows every four main tracks. With room for eight, d1 takes the fifth place,
    // and the list is full before m8 would make way for d2.
    EXPECT_EQ(nomi(unisciScoperte(indice, principali, {12, 13}, 8)),
              (QStringList{u"m1"_s, u"m2"_s, u"m3"_s, u"m4"_s, u"d1"_s, u"m5"_s, u"m6"_s, u"m7"_s}));
    EXPECT_EQ(nomi(unisciScoperte(indice, principali, {12}, 50)),
              (QStringList{u"m1"_s, u"m2"_s, u"m3"_s, u"m4"_s, u"d1"_s, u"m5"_s, u"m6"_s, u"m7"_s, u"m8"_s, u"m9"_s,
                           u"m10"_s}));
    // A discovery track already in the list is skipped for the next one;
    // a main track whose id is already there is left out.
    EXPECT_EQ(nomi(unisciScoperte(indice, {0, 1, 2, 3, 16, 4}, {1, 14}, 50)),
              (QStringList{u"m1"_s, u"m2"_s, u"m3"_s, u"m4"_s, u"d3"_s, u"m5"_s}));
    EXPECT_TRUE(unisciScoperte(indice, principali, {12}, 0).empty());
    // The three main tracks come back alone, although a discovery is available and the limit is
    // far off.
    EXPECT_EQ(unisciScoperte(indice, {0, 1, 2}, {12}, 50).size(), 3u) << "no fourth main track, no discovery";
}

// Which tracks a radio draws from, by what the seed shares with them.
TEST(Candidati, DaQualiBraniPescaLaRadio)
{
    QList<B> brani = prova::serie(u"a"_s, 10, u"Anna"_s, u"Pop"_s) + prova::serie(u"b"_s, 10, u"Bruno"_s, u"Synthpop"_s, u"1998"_s)
                     + prova::serie(u"c"_s, 10, u"Carla"_s, u"Jazz"_s, u"1960"_s);
    brani.prepend({u"s"_s, u"Anna"_s, u"Pop"_s, u"2000"_s});
    const auto l = prova::libreria(brani);
    const IndiceRadio indice(*l);
    const Brano &seme = *l->brani[0];
    // Keeps the first letter of each id, which tells the group the track was made in.
    const auto prefissi = [](const QList<BranoRef> &r) {
        QString p;
        for (const BranoRef &b : r)
            p += b->id[0];
        return p;
    };
    for (quint32 s = 1; s <= 20; ++s) {
        QRandomGenerator g(s);
        const QString otto = prefissi(codaRadio(indice, seme, g, {}, 8));
        ASSERT_EQ(otto.size(), 8);
        // The fifth place is the first discovery slot of the merge, so the same artist must not
        // fill it.
        EXPECT_EQ(otto[4], u'b') << "the fifth is a discovery: another artist of the family: " << otto.toStdString();
        EXPECT_FALSE(otto.contains(u'c')) << "no genre in common";
        QRandomGenerator g2(s);
        EXPECT_EQ(prefissi(codaRadio(indice, seme, g2, {}, 8)), otto) << "a seeded generator repeats the radio";
    }
    QRandomGenerator g(1);
    const QList<BranoRef> tutti = codaRadio(indice, seme, g, {u"a1"_s, u"b2"_s}, 50);
    // Fewer than the 50 asked for: the seed and the two excluded ids leave nine tracks by Anna and
    // nine by Bruno.
    EXPECT_EQ(tutti.size(), 18) << "9 + 9, no jazz";
    EXPECT_EQ(prova::diversi(tutti), 18);
    EXPECT_FALSE(prova::idsDi(tutti).contains(u"a1"_s));
    EXPECT_FALSE(prova::idsDi(tutti).contains(u"s"_s));
    // A count of zero or below gives an empty queue.
    EXPECT_TRUE(codaRadio(indice, seme, g, {}, 0).isEmpty());
    EXPECT_TRUE(codaRadio(indice, seme, g, {}, -3).isEmpty());

    // A seed without a genre takes every other artist; with nothing in
    // common with anyone, every track.
    Brano senzaGenere;
    senzaGenere.id = u"x"_s;
    senzaGenere.artista = u"Anna"_s;
    // The whole library, "s" included, because the seed's own id is not in it.
    EXPECT_EQ(codaRadio(indice, senzaGenere, g).size(), 31);
    Brano estraneo;
    estraneo.id = u"y"_s;
    estraneo.artista = u"Zeta"_s;
    estraneo.genere = u"Opera"_s;
    EXPECT_EQ(codaRadio(indice, estraneo, g).size(), 31);

    // Discoveries come from other artists of the family while there are 5;
    // with fewer, from any track (here the only way jazz gets in).
    for (const int altriPop : {5, 3}) {
        const auto l2 = prova::libreria(prova::serie(u"a"_s, 12, u"Anna"_s, u"Pop"_s)
                                        + prova::serie(u"b"_s, altriPop, u"Bruno"_s, u"Pop"_s)
                                        + prova::serie(u"c"_s, 10, u"Carla"_s, u"Jazz"_s));
        const IndiceRadio i2(*l2);
        // Set once jazz turns up for any of the 30 seeds. With five other Pop artists' tracks it
        // must stay false throughout; with three, a single appearance is enough.
        bool jazz = false;
        for (quint32 s = 1; s <= 30; ++s) {
            QRandomGenerator gs(s);
            jazz = jazz || prefissi(codaRadio(i2, *l2->brani[0], gs)).contains(u'c');
        }
        EXPECT_EQ(jazz, altriPop < 5) << altriPop;
    }
}

TEST(Candidati, LibrerieAiMargini)
{
    QRandomGenerator g(3);
    {
        const auto vuota = prova::libreria({});
        const IndiceRadio indice(*vuota);
        Brano seme;
        seme.id = u"x"_s;
        // With nothing to draw from, the result is an empty queue.
        EXPECT_TRUE(codaRadio(indice, seme, g).isEmpty());
    }
    {
        const auto una = prova::libreria({{u"solo"_s, u"Anna"_s, u"Pop"_s, u"2000"_s}});
        const IndiceRadio indice(*una);
        // The only track is the seed itself, which a radio leaves out.
        EXPECT_TRUE(codaRadio(indice, *una->brani[0], g).isEmpty());
    }
    {
        QList<B> brani;
        // Every third track, the seed among them, has the year 1999. The others have a text that
        // is no year, so known and unknown years are ranked together.
        for (int i = 0; i < 30; ++i)
            brani.append({QString::number(i), u"Anna"_s, u""_s, i % 3 ? u"abc"_s : u"1999"_s});
        const auto senzaGeneri = prova::libreria(brani);
        const IndiceRadio indice(*senzaGeneri);
        const QList<BranoRef> r = codaRadio(indice, *senzaGeneri->brani[0], g);
        EXPECT_EQ(r.size(), 29) << "one artist, no genres: every other track, once";
        EXPECT_EQ(prova::diversi(r), 29);
    }
    {
        const auto tuttiUno = prova::libreria(prova::serie(u"t"_s, 80, u"Anna"_s, u"Rock"_s));
        const IndiceRadio indice(*tuttiUno);
        const QList<BranoRef> r = codaRadio(indice, *tuttiUno->brani[5], g);
        // With 79 candidates left, the queue stops at the default length of 50. The seed is taken
        // from the middle of the list here, not from its start.
        EXPECT_EQ(r.size(), 50);
        EXPECT_EQ(prova::diversi(r), 50);
    }
}

} // namespace
