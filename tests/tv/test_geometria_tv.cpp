/*
 * Checks the geometry behind arrow-key focus on a television screen: which rectangle an arrow
 * leads to, how far a view scrolls to show it, and the text logged for each step. Choices come
 * back as an index into the list passed in, or -1, so the order of candidates is part of every
 * expected result. A table of cases drives scegli, while separate tests pin the scores from
 * punteggio that those choices agree with. The tests share only constant rectangles, so they can
 * run in any order.
 */
#include "tv/geometria_tv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using geometriaTv::Direzione;

namespace {

struct CasoScelta
{
    // Shown when a case fails, because the generated test names carry only an index.
    const char *nome;
    QRectF nodo;
    Direzione direzione;
    QList<QRectF> candidati;
    // Position in candidati of the expected choice, or -1 when none qualifies. Reordering a case's
    // candidates means changing this too.
    int atteso;
};

// Two buttons side by side, a third below the left one.
const QRectF sinistro(0, 0, 100, 40);
const QRectF destro(120, 0, 100, 40);
// y grows downwards, so this top lies 40 below the bottom of sinistro. With both centres at x 50,
// going down scores 4 * 40 + 0 = 160.
const QRectF sotto(0, 80, 100, 40);

class Scelta : public testing::TestWithParam<CasoScelta>
{};

TEST_P(Scelta, VaDoveDeve)
{
    const CasoScelta &c = GetParam();
    EXPECT_EQ(geometriaTv::scegli(c.nodo, c.direzione, c.candidati), c.atteso) << c.nome;
}

// Scores explain the less obvious rows. In "a 4 volte" the first candidate has a gap of 10 and
// centres 150 apart, 4 * 10 + 150 = 190, and beats 4 * 60 + 0 = 240. In "il contenitore cede" the
// container would win on score alone, 310 against 470, yet the control inside it is chosen. The
// tie is 210 on both sides. Tests are named by index because GoogleTest accepts only letters,
// digits and underscores there, and nome holds spaces.
INSTANTIATE_TEST_SUITE_P(
    FrecceTv, Scelta,
    testing::Values(
        CasoScelta{"destra verso il vicino", sinistro, Direzione::destra, {destro, sotto}, 0},
        // The right button's centre is nearer (dx 120 vs 0) but lies level:
        // only the one below qualifies, and vertical distance counts 4 times.
        CasoScelta{"giu verso quello sotto", sinistro, Direzione::giu, {destro, sotto}, 1},
        CasoScelta{"giu preferisce il piu vicino in verticale", sinistro, Direzione::giu,
                   {QRectF(300, 60, 100, 40), QRectF(0, 200, 100, 40)}, 0},
        CasoScelta{"a 4 volte, la distanza verticale vince", sinistro, Direzione::giu,
                   {QRectF(150, 50, 100, 40), QRectF(0, 100, 100, 40)}, 0},
        CasoScelta{"su dalla riga sotto", sotto, Direzione::su, {sinistro, destro}, 0},
        CasoScelta{"sinistra dal destro", destro, Direzione::sinistra, {sinistro, sotto}, 0},
        CasoScelta{"niente a sinistra del primo", sinistro, Direzione::sinistra, {destro, sotto}, -1},
        CasoScelta{"niente sopra la prima riga", sinistro, Direzione::su, {destro, sotto}, -1},
        // 40 % of the shorter height (40) is 16: 15 of overlap is too little,
        // 16 is enough.
        CasoScelta{"sovrapposto per 15 di 40: niente", sinistro, Direzione::destra, {QRectF(120, 25, 100, 40)}, -1},
        CasoScelta{"sovrapposto per 16 di 40: si", sinistro, Direzione::destra, {QRectF(120, 24, 100, 40)}, 0},
        CasoScelta{"sinistra con la stessa regola", destro, Direzione::sinistra, {QRectF(0, 25, 100, 40)}, -1},
        CasoScelta{"toccarsi di 2 conta come accanto", sinistro, Direzione::destra, {QRectF(98, 0, 50, 40)}, 0},
        CasoScelta{"sovrapporsi di 3 no", sinistro, Direzione::destra, {QRectF(97, 0, 50, 40)}, -1},
        // A card holding two buttons: the card yields to them, and down from
        // it enters it at its top-left button.
        CasoScelta{"giu da una scheda entra nel suo primo bottone", QRectF(0, 0, 300, 200), Direzione::giu,
                   {QRectF(150, 100, 60, 30), QRectF(20, 100, 60, 30), QRectF(0, 300, 100, 40)}, 1},
        CasoScelta{"destra da una scheda entra anche", QRectF(0, 0, 300, 200), Direzione::destra,
                   {QRectF(400, 0, 60, 30), QRectF(20, 150, 60, 30), QRectF(20, 100, 60, 30)}, 2},
        CasoScelta{"su non entra: esce", QRectF(0, 100, 300, 200), Direzione::su,
                   {QRectF(20, 150, 60, 30), QRectF(0, 0, 100, 40)}, 1},
        CasoScelta{"il contenitore cede ai suoi controlli", QRectF(0, 0, 100, 40), Direzione::giu,
                   {QRectF(0, 80, 400, 200), QRectF(250, 100, 60, 30)}, 1},
        CasoScelta{"a pari punteggio vince il primo nell'ordine", QRectF(100, 0, 100, 40), Direzione::giu,
                   {QRectF(150, 80, 100, 40), QRectF(50, 80, 100, 40)}, 0},
        CasoScelta{"nessun candidato", sinistro, Direzione::giu, {}, -1}),
    [](const testing::TestParamInfo<CasoScelta> &i) { return std::to_string(i.index); });

TEST(FrecceTv, PunteggiDelleQuattroDirezioni)
{
    const QRectF r(100, 100, 100, 40); // centre 150, 120
    // The gap runs between facing edges: the candidate ends at 60 and r starts at 100, so 40. The
    // sideways part is between centres, 170 - 150 = 20.
    EXPECT_EQ(geometriaTv::punteggio(r, QRectF(160, 20, 20, 40), Direzione::su), 4 * 40 + 20.0);
    EXPECT_EQ(geometriaTv::punteggio(r, QRectF(60, 200, 20, 40), Direzione::giu), 4 * 60 + 80.0);
    // Sideways moves weigh differently: the gap counts once, 230 - 200 = 30, and the offset
    // between centres twice, 130 - 120 = 10.
    EXPECT_EQ(geometriaTv::punteggio(r, QRectF(230, 110, 20, 40), Direzione::destra), 30 + 2 * 10.0);
    EXPECT_EQ(geometriaTv::punteggio(r, QRectF(50, 90, 20, 40), Direzione::sinistra), 30 + 2 * 10.0);
    // The candidate's bottom is at 103, past the top of r at 100. A candidate that does not
    // qualify gives a result that tests false, not a high score.
    EXPECT_FALSE(geometriaTv::punteggio(r, QRectF(160, 20, 20, 83), Direzione::su)) << "reaches 3 into it";
    EXPECT_TRUE(geometriaTv::punteggio(r, QRectF(160, 20, 20, 82), Direzione::su)) << "2 of overlap allowed";
}

TEST(FrecceTv, IlPrimoEQuelloInAltoASinistra)
{
    // Tops within 4 count as one row, read by left.
    EXPECT_EQ(geometriaTv::primo({QRectF(200, 10, 50, 50), QRectF(20, 13, 50, 50), QRectF(0, 100, 50, 50)}), 1);
    // Left order applies only within a row, so the rectangle at x 20 loses here although it is
    // further left.
    EXPECT_EQ(geometriaTv::primo({QRectF(200, 10, 50, 50), QRectF(20, 15, 50, 50)}), 0) << "5 apart: the higher";
    EXPECT_EQ(geometriaTv::primo({}), -1);
}

TEST(FrecceTv, LaBandaCentraSottoLaBarra)
{
    // View 1000 high: the element of 100 sits centred in the band between
    // 100 and 1000 - 28, top at 100 + (1000 - 100 - 100 - 28) / 2 = 486.
    EXPECT_DOUBLE_EQ(geometriaTv::offsetBanda(2000, 100, 1000, true, 0, 5000), 2000 - 486);
    // Without the bar the band starts at 24 instead of 100: (1000 - 24 - 100 - 28) / 2 = 424 below
    // that start.
    EXPECT_DOUBLE_EQ(geometriaTv::offsetBanda(2000, 100, 1000, false, 0, 5000), 2000 - 24 - 424);
    // An element that cannot fit is aligned with the start of the band, 2000 - 100, so its
    // beginning stays visible.
    EXPECT_DOUBLE_EQ(geometriaTv::offsetBanda(2000, 2000, 1000, true, 0, 5000), 1900) << "taller than the band";
    // Unclamped this would be 50 - 486 = -436.
    EXPECT_DOUBLE_EQ(geometriaTv::offsetBanda(50, 100, 1000, true, 0, 5000), 0) << "clamped to the top";
    EXPECT_DOUBLE_EQ(geometriaTv::offsetBanda(4950, 100, 1000, true, 0, 4000), 4000) << "and to the end";
    // Plain centring has no bar or margins: 1000 - (800 - 200) / 2 = 700. The next case would give
    // -200 and stops at the lower limit.
    EXPECT_DOUBLE_EQ(geometriaTv::offsetCentrato(1000, 200, 800, 0, 5000), 700);
    EXPECT_DOUBLE_EQ(geometriaTv::offsetCentrato(100, 200, 800, 0, 5000), 0);
}

TEST(FrecceTv, RigheDelRegistro)
{
    EXPECT_EQ(geometriaTv::rigaPerso(Direzione::giu, u"Home"_s), u"freccia giu: fuoco perso, riparto da \"Home\""_s);
    // Coordinates are rounded to whole numbers, not cut: 9.6 becomes 10.
    EXPECT_EQ(geometriaTv::rigaPasso(Direzione::destra, u"Home"_s, u"Novità"_s, QPointF(120.4, 9.6)),
              u"freccia destra: \"Home\" -> \"Novità\" (120, 10)"_s);
    // With no destination the position is left out of the line as well.
    EXPECT_EQ(geometriaTv::rigaPasso(Direzione::su, u"Home"_s, std::nullopt, {}),
              u"freccia su: \"Home\" -> \"(niente)\""_s);
    EXPECT_EQ(geometriaTv::rigaControllo(u"dopo 300 ms"_s, u"Radio"_s), u"  dopo 300 ms: \"Radio\""_s);
    EXPECT_EQ(geometriaTv::rigaPaginaNuova(u"Riproduci"_s), u"  pagina nuova: fuoco su \"Riproduci\""_s);
}

} // namespace
