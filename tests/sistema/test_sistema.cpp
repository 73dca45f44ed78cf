// The platform flags and the first window size, from the environment.
#include "sistema/sistema.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Starts from an empty environment and not from the system's, so variables set on the machine that
// runs the tests cannot change a result.
QProcessEnvironment ambiente(std::initializer_list<std::pair<QString, QString>> valori)
{
    QProcessEnvironment e;
    for (const auto &[k, v] : valori)
        e.insert(k, v);
    return e;
}

TEST(Sistema, TelevisioneELeggero)
{
    struct Caso
    {
        QProcessEnvironment ambiente;
        bool tv;
        int leggero;
    };
    const QList<Caso> casi{
        {ambiente({}), false, 0},
        {ambiente({{u"ONDALIA_TV"_s, u"1"_s}}), true, 63},
        {ambiente({{u"ONDALIA_TV"_s, u"true"_s}}), false, 0},
        {ambiente({{u"ONDALIA_TV"_s, u"yes"_s}}), false, 0},
        {ambiente({{u"ONDALIA_TV"_s, u"1"_s}, {u"ONDALIA_LEGGERO"_s, u"0"_s}}), true, 0},
        {ambiente({{u"ONDALIA_TV"_s, u"1"_s}, {u"ONDALIA_LEGGERO"_s, u"abc"_s}}), true, 63},
        {ambiente({{u"ONDALIA_LEGGERO"_s, u"abc"_s}}), false, 0},
        {ambiente({{u"ONDALIA_LEGGERO"_s, u"12"_s}}), false, 12},
    };
    // Only "1" turns the television on. On its own it brings 63 for leggero; a readable number
    // wins over that, even 0, while "abc" counts as not set and falls back to 63 with the
    // television and 0 without.
    for (const Caso &c : casi) {
        const Piattaforma p(c.ambiente);
        EXPECT_EQ(p.tv(), c.tv) << c.ambiente.toStringList().join(u' ').toStdString();
        EXPECT_EQ(p.leggero(), c.leggero) << c.ambiente.toStringList().join(u' ').toStdString();
    }
    // A partial value: 5 (4 + 1) must include sfondoPiatto and leave angoliSemplici out.
    EXPECT_TRUE(Piattaforma(ambiente({{u"ONDALIA_LEGGERO"_s, u"5"_s}})).senza(sistema::sfondoPiatto));
    EXPECT_FALSE(Piattaforma(ambiente({{u"ONDALIA_LEGGERO"_s, u"5"_s}})).senza(sistema::angoliSemplici));
}

TEST(Sistema, DimensioniDellaFinestra)
{
    struct Caso
    {
        QSizeF schermo;
        QProcessEnvironment ambiente;
        QSizeF iniziale, minima;
    };
    // 1366 * 0.9 = 1229.4 is the width on the small screen, while 2560 stops at 1280 instead of
    // reaching 2304. With both variables set the television wins: half of 1920x1080, and a smaller
    // minimum height.
    const QList<Caso> casi{
        {{1366, 768}, ambiente({}), {1229.4, 662.4}, {360, 600}},
        {{2560, 1440}, ambiente({}), {1280, 820}, {360, 600}},
        {{1920, 1080}, ambiente({{u"ONDALIA_TELEFONO"_s, u"1"_s}}), {400, 820}, {360, 600}},
        {{1920, 1080}, ambiente({{u"ONDALIA_TV"_s, u"1"_s}, {u"ONDALIA_TELEFONO"_s, u"1"_s}}), {960, 540}, {640, 360}},
    };
    for (const Caso &c : casi) {
        const auto d = sistema::dimensioniFinestra(c.schermo, c.ambiente);
        // Sizes such as 1229.4 have no exact binary form, hence the tolerance; the minimum sizes
        // are whole numbers.
        EXPECT_NEAR(d.iniziale.width(), c.iniziale.width(), 1e-9);
        EXPECT_NEAR(d.iniziale.height(), c.iniziale.height(), 1e-9);
        EXPECT_EQ(d.minima, c.minima);
    }
}

} // namespace
