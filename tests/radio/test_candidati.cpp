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
    EXPECT_EQ(IndiceRadio::annoDi(u" 1999 "_s), 1999);
    EXPECT_EQ(IndiceRadio::annoDi(u"1999-05"_s), nessuno);
    EXPECT_EQ(IndiceRadio::annoDi(u""_s), nessuno);
    EXPECT_EQ(IndiceRadio::annoDi(u"99999999999"_s), nessuno);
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
    const Brano &seme = *l->brani[0];
    const QSet<QString> escludi{u"t6"_s};

    struct Atteso
    {
        QString id;
        bool stesso;
        double genere, totale, scoperta;
    };
    const QList<Atteso> attesi{
        {u"t1"_s, true, 1.0, 3.6, 1.0},
        {u"t2"_s, true, 0.6, 2.9, 0.3},
        {u"t3"_s, false, 1.0, 0.1, 0.1},
        {u"t4"_s, false, 0.0, 0.3, 0.3},
        {u"t5"_s, false, 0.0, 0.6, 0.6},
    };
    const std::vector<Candidato> normali = candidati(indice, seme, escludi, false);
    const std::vector<Candidato> scoperta = candidati(indice, seme, escludi, true);
    ASSERT_EQ(normali.size(), size_t(attesi.size()));
    ASSERT_EQ(scoperta.size(), size_t(attesi.size()));
    for (qsizetype i = 0; i < attesi.size(); ++i) {
        const Candidato &c = normali[size_t(i)];
        EXPECT_EQ(indice.brano(c.brano)->id, attesi[i].id);
        EXPECT_EQ(c.stessoArtista, attesi[i].stesso) << attesi[i].id.toStdString();
        EXPECT_DOUBLE_EQ(c.punteggioGenere, attesi[i].genere) << attesi[i].id.toStdString();
        EXPECT_NEAR(c.totale, attesi[i].totale, 1e-9) << attesi[i].id.toStdString();
        EXPECT_NEAR(scoperta[size_t(i)].totale, attesi[i].scoperta, 1e-9) << attesi[i].id.toStdString();
        EXPECT_TRUE(c.semeConGenere);
    }

    // A seed without a genre scores no genre at all; one from outside the
    // library is ranked the same way.
    Brano senzaGenere;
    senzaGenere.id = u"altrove"_s;
    senzaGenere.artista = u"Carla"_s;
    const std::vector<Candidato> c = candidati(indice, senzaGenere, {}, false);
    ASSERT_EQ(c.size(), 8u);
    for (const Candidato &x : c) {
        EXPECT_EQ(x.punteggioGenere, 0);
        EXPECT_FALSE(x.semeConGenere);
        EXPECT_EQ(x.stessoArtista, indice.brano(x.brano)->id == u"t3") << indice.brano(x.brano)->id.toStdString();
    }
}

std::vector<Candidato> fatti(const QList<std::tuple<bool, double, double>> &dati, bool semeConGenere = true)
{
    std::vector<Candidato> r;
    int i = 0;
    for (const auto &[stesso, genere, totale] : dati)
        r.push_back({i++, stesso, genere, totale, semeConGenere});
    return r;
}

TEST(Candidati, RimescolamentoPesato)
{
    // 3.0 leads and 0.0 trails by more than the 0.7 of chance; 2.0 and 1.5 may swap.
    const std::vector<Candidato> c = fatti({{false, 0, 2.0}, {false, 0, 0.0}, {false, 0, 3.0}, {false, 0, 1.5}});
    std::set<std::vector<int>> ordini;
    for (quint32 seme = 1; seme <= 200; ++seme) {
        QRandomGenerator g(seme);
        const std::vector<int> o = pesati(c, g);
        ASSERT_EQ(o.size(), 4u);
        EXPECT_EQ(o.front(), 2);
        EXPECT_EQ(o.back(), 1);
        ordini.insert(o);
        QRandomGenerator g2(seme);
        EXPECT_EQ(pesati(c, g2, 2), std::vector<int>(o.begin(), o.begin() + 2)) << "the head alone is the same head";
    }
    EXPECT_EQ(ordini.size(), 2u);
    QRandomGenerator g(1);
    EXPECT_TRUE(pesati({}, g).empty());
}

// Places 0-5 by the seed's artist, 6-11 by others of its genre, 12-13 by
// others of other genres.
std::vector<Candidato> misti(bool semeConGenere = true)
{
    QList<std::tuple<bool, double, double>> dati;
    for (int i = 0; i < 6; ++i)
        dati.append({true, 1.0, 3.0});
    for (int i = 0; i < 6; ++i)
        dati.append({false, 0.6, 1.0});
    for (int i = 0; i < 2; ++i)
        dati.append({false, 0.0, 0.5});
    return fatti(dati, semeConGenere);
}

TEST(Candidati, SchemaStessoArtistaEAltri)
{
    int primiDaA = 0, primi = 0;
    for (quint32 seme = 1; seme <= 100; ++seme) {
        QRandomGenerator g(seme);
        const std::vector<int> r = codaDaCandidati(misti(), g, 20, false);
        // The genre-less others are left out while the seed has a genre.
        ASSERT_EQ(r.size(), 12u);
        EXPECT_EQ(QSet<int>(r.begin(), r.end()).size(), 12);
        int diFila = 0, restaB = 6;
        for (size_t k = 0; k < r.size(); ++k) {
            const bool a = r[k] < 6;
            diFila = a ? diFila + 1 : 0;
            restaB -= a ? 0 : 1;
            if (restaB > 0) {
                EXPECT_LE(diFila, 2) << "seed " << seme;
            }
            if (k < 6) {
                primiDaA += a;
                ++primi;
            }
        }
        QRandomGenerator g2(seme);
        EXPECT_EQ(codaDaCandidati(misti(), g2, 20, false), r) << "a seeded generator repeats the queue";
    }
    // Two draws in three go to the same artist, but never a third in a row:
    // about half the picks in the long run.
    const double quota = double(primiDaA) / primi;
    EXPECT_GT(quota, 0.42);
    EXPECT_LT(quota, 0.62);
}

TEST(Candidati, SchemaQuandoUnaParteManca)
{
    QRandomGenerator g(5);
    // Others used up: the same artist goes on, more than two in a row.
    const std::vector<Candidato> soloA = fatti({{true, 1, 3}, {true, 1, 3}, {true, 1, 3}, {true, 1, 3}});
    EXPECT_EQ(codaDaCandidati(soloA, g, 10, false).size(), 4u);
    // No same-artist tracks and none of the genre: everything, by score.
    const std::vector<Candidato> senzaGenere = fatti({{false, 0, 0.1}, {false, 0, 2.0}, {false, 0, 0.3}});
    EXPECT_EQ(codaDaCandidati(senzaGenere, g, 10, false).front(), 1);
    EXPECT_EQ(codaDaCandidati(senzaGenere, g, 10, false).size(), 3u);
    // A seed without a genre takes every other artist's track.
    EXPECT_EQ(codaDaCandidati(misti(false), g, 20, false).size(), 14u);
    EXPECT_TRUE(codaDaCandidati(misti(), g, 0, false).empty());
    EXPECT_TRUE(codaDaCandidati({}, g, 5, false).empty());
}

TEST(Candidati, ScopertaSoloDaAltriArtistiDelGenere)
{
    QRandomGenerator g(9);
    const std::vector<int> r = codaDaCandidati(misti(), g, 20, true);
    EXPECT_EQ(QSet<int>(r.begin(), r.end()), (QSet<int>{6, 7, 8, 9, 10, 11}));
    // Fewer than 5 such tracks: any track will do.
    const std::vector<Candidato> pochi = fatti({{true, 1, 1}, {false, 0.6, 1}, {false, 0, 1}, {true, 1, 1}});
    EXPECT_EQ(codaDaCandidati(pochi, g, 20, true).size(), 4u);
}

TEST(Candidati, UnioneConLeScoperte)
{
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
    EXPECT_EQ(unisciScoperte(indice, {0, 1, 2}, {12}, 50).size(), 3u) << "no fourth main track, no discovery";
}

// The radio queue is the main list with the discovery list merged in, both
// drawn from the same generator in that order.
TEST(Candidati, CodaRadioUnisceLeDueListe)
{
    QList<B> brani = prova::serie(u"a"_s, 10, u"Anna"_s, u"Pop"_s) + prova::serie(u"b"_s, 10, u"Bruno"_s, u"Synthpop"_s, u"1998"_s)
                     + prova::serie(u"c"_s, 10, u"Carla"_s, u"Jazz"_s, u"1960"_s);
    brani.prepend({u"s"_s, u"Anna"_s, u"Pop"_s, u"2000"_s});
    const auto l = prova::libreria(brani);
    const IndiceRadio indice(*l);
    const Brano &seme = *l->brani[0];
    for (const int limite : {8, 50}) {
        QRandomGenerator g(42), atteso(42);
        const QList<BranoRef> coda = codaRadio(indice, seme, g, {}, limite);
        const std::vector<int> principali = codaDaCandidati(candidati(indice, seme, {}, false), atteso, limite, false);
        const std::vector<int> scoperte =
            codaDaCandidati(candidati(indice, seme, {}, true), atteso, std::max(int(std::lround(limite * 0.25)), 4), true);
        QList<BranoRef> attesa;
        for (const int i : unisciScoperte(indice, principali, scoperte, limite))
            attesa.append(indice.brano(i));
        EXPECT_EQ(coda, attesa);
        if (limite == 8) {
            ASSERT_EQ(coda.size(), 8);
            EXPECT_TRUE(coda[4]->id.startsWith(u'b')) << "the fifth is a discovery: another artist of the family";
        }
    }
    QRandomGenerator g(1);
    const QList<BranoRef> tutti = codaRadio(indice, seme, g, {u"a1"_s, u"b2"_s}, 50);
    EXPECT_EQ(tutti.size(), 18) << "the seed's genre family only: 9 + 9, no jazz";
    EXPECT_FALSE(prova::idsDi(tutti).contains(u"a1"_s));
    EXPECT_FALSE(prova::idsDi(tutti).contains(u"s"_s));
    EXPECT_TRUE(codaRadio(indice, seme, g, {}, 0).isEmpty());
    EXPECT_TRUE(codaRadio(indice, seme, g, {}, -3).isEmpty());
}

TEST(Candidati, LibrerieAiMargini)
{
    QRandomGenerator g(3);
    {
        const auto vuota = prova::libreria({});
        const IndiceRadio indice(*vuota);
        Brano seme;
        seme.id = u"x"_s;
        EXPECT_TRUE(codaRadio(indice, seme, g).isEmpty());
    }
    {
        const auto una = prova::libreria({{u"solo"_s, u"Anna"_s, u"Pop"_s, u"2000"_s}});
        const IndiceRadio indice(*una);
        EXPECT_TRUE(codaRadio(indice, *una->brani[0], g).isEmpty());
    }
    {
        QList<B> brani;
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
        EXPECT_EQ(r.size(), 50);
        EXPECT_EQ(prova::diversi(r), 50);
    }
}

} // namespace
