// The shell's layout numbers and the insets pages inherit.
#include "guscio/disposizione.h"
#include "guscio/spazi.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using disposizione::calcola;

TEST(Disposizione, LargoDa860)
{
    struct Caso
    {
        double larghezza, insetto;
        bool tv;
        disposizione::Spazi spazi;
        double larghezzaMini, sinistraMini, bassoMini, altezzaOmbra;
    };
    const Caso casi[] = {
        {860, 0, false, {264, 38, 0, 96, true}, 532, 296, 18, 154},
        {859, 0, false, {0, 38, 0, 164, false}, 835, 12, 86, 222},
        {1400, 0, false, {264, 38, 0, 96, true}, 720, 472, 18, 154},
        {3840, 0, false, {264, 38, 0, 96, true}, 720, 1692, 18, 154},
        {400, 30, false, {0, 38, 0, 194, false}, 376, 12, 116, 252},
        {1920, 0, true, {0, 64, 0, 24, true}, 720, 732, 18, 154},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.larghezza);
        const auto r = calcola(c.larghezza, c.insetto, c.tv);
        EXPECT_EQ(r.spazi, c.spazi);
        EXPECT_DOUBLE_EQ(r.larghezzaMini, c.larghezzaMini);
        EXPECT_DOUBLE_EQ(r.sinistraMini, c.sinistraMini);
        EXPECT_DOUBLE_EQ(r.bassoMini, c.bassoMini);
        EXPECT_DOUBLE_EQ(r.altezzaOmbra, c.altezzaOmbra);
        EXPECT_DOUBLE_EQ(r.stopPieno, 72 / c.altezzaOmbra);
        EXPECT_DOUBLE_EQ(r.stopMedio, 0.6 * 72 / c.altezzaOmbra);
    }
    // Narrower than the parts around it: nothing negative.
    EXPECT_GE(calcola(10, 0, false).larghezzaMini, 0);
}

// Readers follow the nearest source above them, also once moved under it,
// and hear only real changes.
TEST(Spazi, EreditatiDallaFontePiuVicina)
{
    DisposizioneGuscio fonte;
    fonte.impostaLarghezza(1200);
    QQuickItem guscio;
    QQuickItem pagina; // made before it is placed, as a pushed page is
    QQuickItem figlio;
    figlio.setParentItem(&pagina);

    // As the engine makes them on first use.
    Spazi *lettore = Spazi::qmlAttachedProperties(&figlio);
    EXPECT_EQ(lettore->sinistra(), 0); // no source yet
    Spazi::qmlAttachedProperties(&guscio)->impostaFonte(&fonte);
    EXPECT_EQ(lettore->sinistra(), 0);
    pagina.setParentItem(&guscio);
    EXPECT_EQ(lettore->sinistra(), 264);

    QSignalSpy cambi(lettore, &Spazi::cambiati);
    fonte.impostaLarghezza(1300); // same insets
    EXPECT_EQ(cambi.count(), 0);
    fonte.impostaLarghezza(700);
    EXPECT_EQ(cambi.count(), 1);
    EXPECT_FALSE(lettore->largo());
    EXPECT_EQ(lettore->basso(), 164);

    QQuickItem altrove;
    pagina.setParentItem(&altrove); // an ancestor moved: follows its new chain
    EXPECT_EQ(lettore->basso(), 0);
    pagina.setParentItem(&guscio);
    EXPECT_EQ(lettore->basso(), 164);
}

} // namespace
