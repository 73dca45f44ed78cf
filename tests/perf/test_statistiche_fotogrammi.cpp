/*
 * Checks the frame statistics at three levels: the free functions that judge one gap or read one
 * setting, the object that gathers samples through aggiungi and aggiungiGap, and the tab-separated
 * line it gives for a period. Samples stay in the object until svuota, so each case starts from a
 * new one. The last test covers the memory figure such a line can carry.
 */
#include "perf/statistiche_fotogrammi.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace perf;

TEST(StatisticheFotogrammi, FotogrammiSaltatiDalloSpazioTraDueInizi)
{
    const struct
    {
        double gap;
        int saltati;
    } casi[] = {
        {16.7, 0}, {20, 0},  // on time
        {21, 1},             // 1.26 frames: less one is 0, at least 1
        {25, 1},  {50, 2},   // 2.99 frames, nearest 3, less one
        {99, 5},  {100, 0},  // the window is open at both ends
        {150, 0},            // a pause, not a stutter
    };
    for (const auto &c : casi)
        EXPECT_EQ(saltatiDaGap(c.gap), c.saltati) << c.gap;

    StatisticheFotogrammi s;
    s.aggiungiGap(50);
    s.aggiungiGap(25);
    s.aggiungiGap(150);
    // 50 ms gives 2 and 25 ms gives 1; the 150 ms pause adds nothing.
    EXPECT_EQ(s.saltati(), 3);
}

TEST(StatisticheFotogrammi, PeriodoDaOndaliaPerfMs)
{
    // The text must be an integer from end to end: "12abc" gives the default 2000, not 12.
    const struct
    {
        QString valore;
        int ms;
    } casi[] = {{u"500"_s, 500}, {u"abc"_s, 2000}, {{}, 2000}, {u"1.5"_s, 2000}, {u"12abc"_s, 2000}};
    for (const auto &c : casi)
        EXPECT_EQ(periodo(c.valore).count(), c.ms) << c.valore.toStdString();
}

TEST(StatisticheFotogrammi, Percentile95AllIndiceFloorDelNovantacinquePerCento)
{
    const struct
    {
        int quanti;
        double p95;
    } casi[] = {
        {1, 1},     // the only one
        {10, 10},   // floor(9.5) = 9: the last
        {20, 20},   // floor(19) = 19: the last
        {21, 20},   // floor(19.95) = 19
        {100, 96},  // floor(95) = 95: the 96th
    };
    for (const auto &c : casi) {
        StatisticheFotogrammi s;
        // Values are their own rank, so index i after sorting holds i + 1. Unsorted, index 19 of
        // 21 samples would hold 2 instead of 20.
        for (int i = c.quanti; i >= 1; --i) // unsorted on purpose
            s.aggiungi(0, i);
        EXPECT_EQ(s.disegnoP95(), c.p95) << c.quanti;
    }
    EXPECT_EQ(StatisticheFotogrammi().disegnoP95(), 0);
}

TEST(StatisticheFotogrammi, UnaRigaPerPeriodo)
{
    EXPECT_EQ(intestazione(),
              u"ora\tfotogrammi\tcostruz_ms\tdisegno_ms\tdisegno_p95\tdisegno_max\tsopra_16ms\tram_mb\tsaltati"_s);

    StatisticheFotogrammi s;
    s.aggiungi(2.0, 4.0);
    s.aggiungi(17.0, 3.0);  // a slow build
    s.aggiungi(1.0, 20.26); // a slow raster
    s.aggiungiGap(50);
    // Means are 20 / 3 = 6.7 and 27.26 / 3 = 9.1; with three samples the p95 index is floor(2.85)
    // = 2, the largest. The 160 ms are cut to .1, not rounded to .2.
    EXPECT_EQ(s.riga(QTime(14, 3, 27, 160), 123), u"14:03:27.1\t3\t6.7\t9.1\t20.3\t20.3\t2\t123\t2"_s);
    // An unknown memory figure leaves its column empty; dropping the column would put the skipped
    // count at index 7.
    EXPECT_EQ(s.riga(QTime(9, 0, 0), std::nullopt).section(u'\t', 7, 7), QString());

    s.svuota();
    EXPECT_TRUE(s.vuote());
    EXPECT_EQ(s.saltati(), 0);
}

TEST(StatisticheFotogrammi, MemoriaResidenteDaStatm)
{
    // The second field counts pages: 2560 * 4096 bytes are exactly 10 MiB.
    EXPECT_EQ(ramMb("90000 2560 300 10 0 500 0\n", 4096), 10);
    EXPECT_EQ(ramMb("90000 2688 300 10 0 500 0\n", 4096), 11); // 10.5 rounds up
    EXPECT_EQ(ramMb("", 4096), std::nullopt);
    EXPECT_EQ(ramMb("90000 x", 4096), std::nullopt);
    const auto propria = ramMbDelProcesso();
    ASSERT_TRUE(propria);
    EXPECT_GT(*propria, 0);
}
