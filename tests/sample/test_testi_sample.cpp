/*
 * Checks the text helpers that split an artist credit into names and that turn counts, durations,
 * byte sizes and ids into text. Most inputs sit in tables, one row per rule or boundary, and a
 * failing row prints its input. The tests share no state, so they can run in any order.
 */
#include "sample/formati.h"
#include "sample/separa_artisti.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(SeparaArtisti, FormeRealiDeiCrediti)
{
    // A guest in brackets is dropped, not split off: "Anna (ft Bruno) & Dario" gives Anna and
    // Dario. Empty pieces between separators are dropped too. "Ftéa" needs é to count as a letter,
    // or "Ft" would look like a whole word.
    const std::pair<QString, QStringList> casi[] = {
        // the documented examples
        {u"Anna feat. Bruno"_s, {u"Anna"_s, u"Bruno"_s}},
        {u"Anna & Bruno, Carla"_s, {u"Anna"_s, u"Bruno"_s, u"Carla"_s}},
        {u"Anna (con Bruno)"_s, {u"Anna"_s}},
        {u"Max"_s, {u"Max"_s}},
        {u"Anna x Bruno"_s, {u"Anna"_s, u"Bruno"_s}},
        // featuring, in brackets and not, any letter case
        {u"Anna featuring Bruno"_s, {u"Anna"_s, u"Bruno"_s}},
        {u"Anna FEAT Bruno"_s, {u"Anna"_s, u"Bruno"_s}},
        {u"Anna ft. Bruno"_s, {u"Anna"_s, u"Bruno"_s}},
        {u"Anna Ft Bruno & Carla"_s, {u"Anna"_s, u"Bruno"_s, u"Carla"_s}},
        {u"Anna (feat. Bruno)"_s, {u"Anna"_s}},
        {u"Anna (Featuring Bruno & Carla)"_s, {u"Anna"_s}},
        {u"Anna (ft Bruno) & Dario"_s, {u"Anna"_s, u"Dario"_s}},
        {u"Anna (with Bruno)"_s, {u"Anna"_s}},
        // names that only begin like a separator word stay whole
        {u"Feather"_s, {u"Feather"_s}},
        {u"Ftown feat. Anna"_s, {u"Ftown"_s, u"Anna"_s}},
        {u"Featherweight & The Feats"_s, {u"Featherweight"_s, u"The Feats"_s}},
        {u"Anna (Contessa)"_s, {u"Anna (Contessa)"_s}},
        {u"Anna (Withered Remix)"_s, {u"Anna (Withered Remix)"_s}},
        // vs needs white space after it; with and x need it on both sides
        {u"Anna vs Bruno"_s, {u"Anna"_s, u"Bruno"_s}},
        {u"Anna vs. Bruno"_s, {u"Anna"_s, u"Bruno"_s}},
        {u"Devs"_s, {u"Devs"_s}},
        {u"Anna with Bruno"_s, {u"Anna"_s, u"Bruno"_s}},
        {u"Withers"_s, {u"Withers"_s}},
        {u"Xavier x Xena"_s, {u"Xavier"_s, u"Xena"_s}},
        {u"Malcolm X"_s, {u"Malcolm X"_s}},
        // punctuation separators
        {u"Anna · Bruno"_s, {u"Anna"_s, u"Bruno"_s}},
        {u"Anna;Bruno ; Carla"_s, {u"Anna"_s, u"Bruno"_s, u"Carla"_s}},
        {u"Anna,,Bruno, "_s, {u"Anna"_s, u"Bruno"_s}},
        // Unicode names
        {u"Björk feat. Zoë & Ólafur"_s, {u"Björk"_s, u"Zoë"_s, u"Ólafur"_s}},
        {u"Françoise ft. Жанна"_s, {u"Françoise"_s, u"Жанна"_s}},
        {u"Élodie x Åsa"_s, {u"Élodie"_s, u"Åsa"_s}},
        {u"Ftéa"_s, {u"Ftéa"_s}},
        // empty and blank credits
        {u""_s, {}},
        {u"   "_s, {}},
        {u" & , "_s, {}},
    };
    for (const auto &[credito, attesi] : casi)
        EXPECT_EQ(separaArtisti(credito), attesi) << credito.toStdString();
}

TEST(Formati, ConteggiEDurate)
{
    EXPECT_EQ(nBrani(0), u"0 brani");
    EXPECT_EQ(nBrani(1), u"1 brano");
    EXPECT_EQ(nBrani(12), u"12 brani");

    // Minutes do not roll over into hours: 3700 s is 61 × 60 + 40, so "61:40". A negative length
    // shows as zero.
    const std::pair<qint64, const char16_t *> brevi[] = {
        {0, u"0:00"}, {5, u"0:05"}, {60, u"1:00"}, {187, u"3:07"}, {3700, u"61:40"}, {-3, u"0:00"}};
    for (const auto &[s, t] : brevi)
        EXPECT_EQ(durata(s), QStringView(t)) << s;

    // Seconds are cut, not rounded: 3599 s stays at 59 min. Hours do not roll over into days, so
    // 90061 s, 25 × 3600 + 61, is "25 h 1 min".
    const std::pair<qint64, const char16_t *> lunghe[] = {
        {0, u"0 min"}, {59, u"0 min"}, {2520, u"42 min"}, {3599, u"59 min"},
        {3600, u"1 h 0 min"}, {3900, u"1 h 5 min"}, {90061, u"25 h 1 min"}};
    for (const auto &[s, t] : lunghe)
        EXPECT_EQ(durataLunga(s), QStringView(t)) << s;
}

TEST(Formati, MisureEIdComeNomiDiFile)
{
    // Units step by 1024 and halves round up: 1536 bytes are 1.5 kB, shown as 2 kB. The unit is
    // picked before rounding, so one byte short of a megabyte reads "1024 kB". Only gigabytes get
    // a decimal, written with a comma.
    const std::pair<qint64, const char16_t *> misure[] = {
        {0, u"0 kB"},           {511, u"0 kB"},           {512, u"1 kB"},         {1536, u"2 kB"},
        {1048575, u"1024 kB"},  {1048576, u"1 MB"},       {1572864, u"2 MB"},     {1073741823, u"1024 MB"},
        {1073741824, u"1,0 GB"}, {1610612736, u"1,5 GB"}, {10737418240, u"10,0 GB"}};
    for (const auto &[b, t] : misure)
        EXPECT_EQ(misura(b), QStringView(t)) << b;

    EXPECT_EQ(idSanificato(u"a/b:c"_s), u"a_b_c");
    EXPECT_EQ(idSanificato(u"Ok_-09zZ"_s), u"Ok_-09zZ");
    // Each character outside ASCII letters, digits, underscore and hyphen becomes one underscore,
    // so seven characters stay seven and no dot or slash is left.
    EXPECT_EQ(idSanificato(u"../è .x"_s), u"______x");
}

} // namespace
