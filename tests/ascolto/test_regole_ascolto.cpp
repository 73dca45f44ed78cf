/*
 * Pins down small calculations as plain input and output: when a drag closes, how times and labels
 * read, when shuffling is possible, how tall a bar is, how wide or tall the layout's parts are and
 * where a list scrolls. Each case passes literals to a free function and compares the returned
 * value. No player, window or shared state is involved, so the tests can run in any order.
 */
#include "ascolto/regole_ascolto.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace regoleAscolto;

// Either argument is enough by itself: 150 closes with a second value of 0, and 1200 closes after
// only 10. Values of 140 and 900 do not add up to a close, and a negative second value never
// counts as a flick here.
TEST(RegoleAscolto, ChiusuraDelTrascinamento)
{
    EXPECT_FALSE(chiude(100, 200)); // slow, short: springs back
    EXPECT_TRUE(chiude(150, 0));
    EXPECT_FALSE(chiude(140, 900)); // both limits are exclusive
    EXPECT_TRUE(chiude(10, 1200));  // a flick of any length
    EXPECT_FALSE(chiude(10, -2000)); // upwards
}

TEST(RegoleAscolto, TestiDelTempo)
{
    struct Caso
    {
        int durata;
        double secondi;
        const char *trascorso, *rimanente;
    };
    // The remaining time agrees with the elapsed text because whole seconds are subtracted: at
    // 50.7 of 200 it is 200 - 50 = 150, "-2:30", not 149.3 cut to "-2:29". Minutes are not folded
    // into hours, so 3700 - 61 = 3639 reads "-60:39". A negative position counts as 0.
    const Caso casi[] = {
        {200, 50.7, "0:50", "-2:30"},
        {200, 0, "0:00", "-3:20"},
        {200, 250, "4:10", "-0:00"}, // never below 0
        {0, 3, "0:03", "-0:00"},
        {3700, 61.99, "1:01", "-60:39"},
        {200, -1, "0:00", "-3:20"},
    };
    for (const Caso &c : casi) {
        EXPECT_EQ(trascorso(c.secondi), QString::fromUtf8(c.trascorso)) << c.secondi;
        EXPECT_EQ(rimanente(c.durata, c.secondi), QString::fromUtf8(c.rimanente)) << c.secondi;
    }
}

TEST(RegoleAscolto, FormatoSecondaRigaERigaSpecchio)
{
    EXPECT_EQ(etichettaFormato(u"flac"_s), u"Lossless"_s);
    EXPECT_EQ(etichettaFormato(u"mp3"_s), u"MP3"_s);
    EXPECT_EQ(etichettaFormato(u"opus"_s), u"OPUS"_s);
    EXPECT_EQ(secondaRiga(u"Mina"_s, false, u"Salotto"_s), u"Mina"_s);
    EXPECT_EQ(secondaRiga(u"Mina"_s, true, u"Salotto"_s), u"Mina  ·  su Salotto"_s);
    EXPECT_EQ(rigaSpecchio(u"Salotto"_s), u"Suona su Salotto: la coda si cambia da lì."_s);
}

TEST(RegoleAscolto, MescolaSoloConDueBraniDopo)
{
    // An index of -1 means no current entry, and the answer is no although five entries exist.
    EXPECT_FALSE(mescolabile(-1, 5));
    EXPECT_FALSE(mescolabile(3, 5)); // one follows
    EXPECT_TRUE(mescolabile(2, 5));
    EXPECT_FALSE(mescolabile(0, 0));
}

TEST(RegoleAscolto, BarreDellEqualizzatore)
{
    // (0.3 + 0.7 * |0.5 sin(2π t (1 + 0.37 i) + 1.7 i) + 0.5|) * 14
    EXPECT_NEAR(altezzaBarra(0, 0), (0.3 + 0.7 * 0.5) * 14, 1e-9);
    // At t = 0.25 the sine of bar 0 is 1, giving the full 14; at 0.75 it is -1, leaving the floor
    // of 0.3 * 14 = 4.2.
    EXPECT_NEAR(altezzaBarra(0.25, 0), 14, 1e-9);
    EXPECT_NEAR(altezzaBarra(0.75, 0), 0.3 * 14, 1e-9);
    EXPECT_NEAR(altezzaBarra(0, 1), (0.3 + 0.7 * (0.5 * std::sin(1.7) + 0.5)) * 14, 1e-9);
    for (int i = 0; i < 3; ++i)
        for (double t = 0; t <= 1; t += 0.01) {
            EXPECT_GE(altezzaBarra(t, i), 0.3 * 14 - 1e-9);
            EXPECT_LE(altezzaBarra(t, i), 14 + 1e-9);
        }
}

TEST(RegoleAscolto, NumeriDellaDisposizione)
{
    EXPECT_TRUE(largo(860));
    EXPECT_FALSE(largo(859));
    EXPECT_DOUBLE_EQ(larghezzaColonna(1000), 420);
    EXPECT_DOUBLE_EQ(larghezzaColonna(1920), 440);
    EXPECT_DOUBLE_EQ(latoCopertinaLarga(1280, 800), std::min(0.86 * 800, 0.42 * 1280));
    EXPECT_DOUBLE_EQ(latoCopertinaLarga(1920, 600), 0.86 * 600);
    // The narrow cover is the smallest of three limits, never below 0: 372, 0.48 * 860 = 412.8 and
    // 860 - 400 = 460 give 372. With 300 and 450 the room left is -150, hence 0.
    EXPECT_DOUBLE_EQ(latoCopertinaStretta(372, 860, 400), 372);
    EXPECT_DOUBLE_EQ(latoCopertinaStretta(372, 600, 200), 0.48 * 600);
    EXPECT_DOUBLE_EQ(latoCopertinaStretta(372, 600, 450), 150); // short window: the cover gives way
    EXPECT_DOUBLE_EQ(latoCopertinaStretta(372, 300, 450), 0);
    EXPECT_DOUBLE_EQ(altezzaPannelloCoda(600), 0.36 * 600);
    EXPECT_DOUBLE_EQ(altezzaPannelloCoda(1080), 260);
    EXPECT_DOUBLE_EQ(valoreCursore(50, 200), 0.25);
    EXPECT_DOUBLE_EQ(valoreCursore(-5, 200), 0);
    EXPECT_DOUBLE_EQ(valoreCursore(500, 200), 1);
    // A zero width must give 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(valoreCursore(5, 0), 0);
    EXPECT_DOUBLE_EQ(sfumaturaBordi(500, 1000), 1);
    EXPECT_DOUBLE_EQ(sfumaturaBordi(40, 1000), 0.5);
    EXPECT_DOUBLE_EQ(sfumaturaBordi(-10, 1000), 0);
    EXPECT_DOUBLE_EQ(sfumaturaBordi(940, 1000), 0.5);
    EXPECT_DOUBLE_EQ(sfumaturaBordi(1200, 1000), 0);
}

TEST(RegoleAscolto, LaRigaCorrenteStaAUnTerzoDellaVistaFinchéLElencoLoConsente)
{
    struct Caso { double yRiga, altezza, inizio, contenuto, atteso; };
    // The target is yRiga - 0.3 * altezza, held between inizio and inizio + contenuto - altezza.
    // For the third case 4900 - 180 = 4720 is cut to 5000 - 600 = 4400. In the last case the upper
    // limit is -200, below the start, and the start must win.
    const Caso casi[] = {
        {1000, 600, 0, 5000, 820},   // 30 % down
        {100, 600, 0, 5000, 0},      // near the top: the list cannot go above its start
        {4900, 600, 0, 5000, 4400},  // near the end: no further than the last screen
        {300, 600, -50, 5000, 120},  // a list whose origin is not 0
        {200, 600, 0, 400, 0},       // shorter than the view: stays at the start
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(posizioneLettura(c.yRiga, c.altezza, c.inizio, c.contenuto), c.atteso) << c.yRiga;
}
