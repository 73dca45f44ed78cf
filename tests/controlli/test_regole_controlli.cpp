// The pressable control's scale and animations, and what the lightweight
// bits switch off.
#include "controlli/regole_controlli.h"
#include "controlli/scala_premibile.h"

#include <gtest/gtest.h>

namespace {

using regole::StatoPremibile;

// The first rule that holds decides the scale: pressed, then focus, then hover. Pressed returns
// scalaPremuto itself, so 0.985 comes back even with focus and hover on. Focus gives 1.05 unless
// bit 5 (32) is set, and hover gives 1.02 only when sollevaAlPassaggio is set too.
TEST(RegoleControlli, ScalaBersaglioPrimaRegolaCheVale)
{
    struct Caso
    {
        const char *nome;
        StatoPremibile stato;
        int leggero;
        double attesa;
    };
    // Fields a row does not name keep their defaults, so each row shows just what its case depends
    // on. 63 includes 32 and stops the focus zoom; 1 | 8 | 64 is 73, which leaves that bit clear,
    // so 1.05 stays.
    const Caso casi[] = {
        {"riposo", {}, 0, 1.0},
        {"premuto", {.premuto = true, .scalaPremuto = 0.9}, 0, 0.9},
        {"premuto con fuoco e sopra", {.premuto = true, .fuoco = true, .sopra = true, .sollevaAlPassaggio = true, .scalaPremuto = 0.985}, 0, 0.985},
        {"fuoco", {.fuoco = true}, 0, 1.05},
        {"fuoco con zoom spento", {.fuoco = true}, 32, 1.0},
        {"fuoco con tutto spento", {.fuoco = true}, 63, 1.0},
        {"fuoco batte il passaggio", {.fuoco = true, .sopra = true, .sollevaAlPassaggio = true}, 0, 1.05},
        {"sopra e solleva", {.sopra = true, .sollevaAlPassaggio = true}, 0, 1.02},
        {"sopra senza sollevare", {.sopra = true}, 0, 1.0},
        {"altri bit non toccano lo zoom", {.fuoco = true}, 1 | 8 | 64, 1.05},
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(regole::scalaBersaglio(c.stato, c.leggero), c.attesa) << c.nome;
}

TEST(RegoleControlli, AnimazioneDellaScala)
{
    const auto premuto = regole::animazioneScala(true, false);
    EXPECT_EQ(premuto.durata, 110);
    EXPECT_EQ(premuto.curva.type(), QEasingCurve::OutQuad);

    const auto normale = regole::animazioneScala(false, false);
    EXPECT_EQ(normale.durata, 240);
    EXPECT_EQ(normale.curva.type(), QEasingCurve::OutCubic);

    // Springing back goes past the end and settles on it.
    const auto molla = regole::animazioneScala(false, true);
    EXPECT_EQ(molla.durata, 240);
    EXPECT_EQ(molla.curva.type(), QEasingCurve::BezierSpline);
    double massimo = 0;
    // The curve is sampled at 101 points to find its peak, which must be more than 1% past the end
    // value.
    for (int i = 0; i <= 100; ++i)
        massimo = std::max(massimo, molla.curva.valueForProgress(i / 100.0));
    EXPECT_GT(massimo, 1.01);
    EXPECT_NEAR(molla.curva.valueForProgress(1), 1, 1e-9);
}

TEST(RegoleControlli, BitLeggeriSpengonoGliEffetti)
{
    // bit 0: shadows; bit 3: glass rim and shadows; bit 5: focus zoom and its fade.
    for (int leggero = 0; leggero < 128; ++leggero) {
        // The loop covers all combinations of seven bits, so each effect is checked with the
        // unrelated bits both set and clear. For 40 (32 + 8) the glass effects are off and the
        // focus fade lasts 0, while the shadows of bit 0 stay on.
        SCOPED_TRACE(leggero);
        EXPECT_EQ(regole::ombraFuoco(leggero), !(leggero & 1));
        EXPECT_EQ(regole::ombraBottone(leggero), !(leggero & 1));
        EXPECT_EQ(regole::luceVetro(1, leggero), !(leggero & 8));
        EXPECT_EQ(regole::ombreVetro(true, leggero), !(leggero & 8));
        EXPECT_EQ(regole::durataFuoco(leggero), (leggero & 32) ? 0 : 160);
    }
    // A rim strength of zero or less draws no light, even with no lightweight bit set.
    EXPECT_FALSE(regole::luceVetro(0, 0));
    EXPECT_FALSE(regole::luceVetro(-1, 0));
    EXPECT_TRUE(regole::luceVetro(0.6, 0));
    EXPECT_FALSE(regole::ombreVetro(false, 0));
}

TEST(RegoleControlli, RiduciTrasparenzaRiempieOpaco)
{
    const QColor accento = QColor::fromRgbF(0.04f, 0.52f, 1.0f, 0.88f);
    EXPECT_EQ(regole::riempimentoVetro(accento, false), accento);
    // With transparency reduced the fill is one opaque colour (alpha FF) whatever the tint: the
    // blue accent and the faint white both give it.
    EXPECT_EQ(regole::riempimentoVetro(accento, true).rgba(), 0xFF1C1C1Eu);
    EXPECT_EQ(regole::riempimentoVetro(QColor::fromRgbF(1, 1, 1, 0.11f), true).rgba(), 0xFF1C1C1Eu);
}

// Runs the scale's animation to its end without waiting for it.
void finisci(ScalaPremibile &s)
{
    // The duration is read at each call because a press takes 110 and a release 240.
    s.animazione().setCurrentTime(s.animazione().duration());
}

TEST(ScalaPremibile, PremereERilasciareConIlFuoco)
{
    ScalaPremibile s;
    s.impostaFuoco(true);
    // The target changes at once, while scala() gets there only as the animation advances.
    EXPECT_DOUBLE_EQ(s.bersaglio(), 1.05);
    EXPECT_EQ(s.animazione().easingCurve().type(), QEasingCurve::OutCubic);
    finisci(s);
    EXPECT_DOUBLE_EQ(s.scala(), 1.05);

    s.impostaPremuto(true);
    EXPECT_DOUBLE_EQ(s.bersaglio(), 0.96);
    EXPECT_EQ(s.animazione().duration(), 110);
    EXPECT_EQ(s.animazione().easingCurve().type(), QEasingCurve::OutQuad);
    finisci(s);
    EXPECT_DOUBLE_EQ(s.scala(), 0.96);

    // Back to 1.05 through the overshooting curve, passing beyond it.
    s.impostaPremuto(false);
    EXPECT_TRUE(s.rilasciato());
    EXPECT_DOUBLE_EQ(s.bersaglio(), 1.05);
    EXPECT_EQ(s.animazione().duration(), 240);
    EXPECT_EQ(s.animazione().easingCurve().type(), QEasingCurve::BezierSpline);
    // 150 of 240 is a progress of 0.625, where the spring curve is already beyond its end value.
    s.animazione().setCurrentTime(150);
    EXPECT_GT(s.scala(), 1.05);
    finisci(s);
    EXPECT_DOUBLE_EQ(s.scala(), 1.05);
}

TEST(ScalaPremibile, IlPassaggioDelMouseCancellaIlRilascio)
{
    ScalaPremibile s;
    s.impostaSollevaAlPassaggio(true);
    s.impostaSopra(true);
    EXPECT_DOUBLE_EQ(s.bersaglio(), 1.02);
    s.impostaPremuto(true);
    s.impostaPremuto(false);
    EXPECT_TRUE(s.rilasciato());
    // Leaving the control starts an ordinary move to 1.0, so the released mark must go or the
    // spring curve would be used again.
    s.impostaSopra(false);
    EXPECT_FALSE(s.rilasciato());
    EXPECT_DOUBLE_EQ(s.bersaglio(), 1.0);
    EXPECT_EQ(s.animazione().easingCurve().type(), QEasingCurve::OutCubic);
}

TEST(ScalaPremibile, LeggeroTieneFermoIlFuoco)
{
    ScalaPremibile s;
    s.impostaLeggero(63);
    s.impostaFuoco(true);
    EXPECT_DOUBLE_EQ(s.bersaglio(), 1.0);
    // The target stays at 1.0, where the scale already is, so there is nothing to animate.
    EXPECT_EQ(s.animazione().state(), QAbstractAnimation::Stopped);
    EXPECT_DOUBLE_EQ(s.scala(), 1.0);
}

} // namespace
