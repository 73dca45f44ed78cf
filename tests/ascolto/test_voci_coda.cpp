/*
 * Checks how a queue becomes list rows and how a row action finds its way back to the queue. The
 * row builder lists the entries after the current one and puts headings between groups; the lookup
 * turns an entry's number back into its present index; the reorder step turns a drop on a row into
 * a queue move, with or without a new mark. Rows are a snapshot, so several cases change the queue
 * afterwards and expect the number, not the old index, to decide.
 */
#include "ascolto/voci_coda.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vociCoda::Spostamento;

namespace {

// A queue of tracks "1"… with marks: `segni` has one character per entry,
// 'm' for the user's own.
Coda codaCon(const QString &segni)
{
    QList<BranoRef> brani;
    for (qsizetype i = 0; i < segni.size(); ++i) {
        auto b = std::make_shared<Brano>();
        b->id = QString::number(i + 1);
        b->titolo = u"Brano %1"_s.arg(i + 1);
        brani << b;
    }
    Coda c;
    c.sostituisci(brani);
    // Moving an entry onto its own index changes only its mark, so the order 1, 2, 3… survives.
    // The current index is -1 here so that even the first entry can be marked.
    for (int i = 0; i < segni.size(); ++i)
        if (segni[i] == u'm')
            c.sposta(-1, i, i, true);
    return c;
}

// "[In coda] 3 4 [A seguire] 5": headings in brackets, tracks by queue number.
QString descrivi(const QList<vociCoda::Voce> &voci)
{
    QStringList parti;
    for (const auto &v : voci)
        parti << (v.intestazione ? (v.mio ? u"[In coda]"_s : u"[A seguire]"_s) : QString::number(v.numero));
    return parti.join(u' ');
}

} // namespace

TEST(VociCoda, IntestazioniSoloConVociDellUtente)
{
    struct Caso
    {
        QString segni;
        int corrente;
        QString atteso;
    };
    // Headings depend only on entries after the current one. Once one of those is marked, a
    // heading opens the list and another follows at each change of mark, which is why "..m.."
    // shows [A seguire] twice.
    const Caso casi[] = {
        {u"....."_s, 0, u"2 3 4 5"_s},
        {u"....."_s, 4, u""_s},
        {u"....."_s, -1, u"1 2 3 4 5"_s},
        {u".mm.."_s, 0, u"[In coda] 2 3 [A seguire] 4 5"_s},
        {u"..m.."_s, 0, u"[A seguire] 2 [In coda] 3 [A seguire] 4 5"_s},
        {u"m...."_s, 0, u"2 3 4 5"_s}, // the current entry's mark does not count
        {u"....m"_s, 3, u"[In coda] 5"_s},
        {u""_s, -1, u""_s},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(descrivi(vociCoda::voci(codaCon(c.segni), c.corrente)), c.atteso) << c.segni.toStdString();
}

TEST(VociCoda, ChiaviENumeriTengonoLaRigaAttaccataAllaVoce)
{
    // Rows are heading, 2, 3, heading, 4, 5. Heading keys count the headings from 0, while entry
    // keys come from the entry's number and so survive a removal above them.
    Coda c = codaCon(u".mm.."_s);
    auto voci = vociCoda::voci(c, 0);
    EXPECT_EQ(voci[0].chiave, u"gruppo-0"_s);
    EXPECT_EQ(voci[3].chiave, u"gruppo-1"_s);
    EXPECT_EQ(voci[1].chiave, QString::number(c.numero(1)));
    EXPECT_EQ(voci[1].indice, 1);
    c.togli(0, 1);
    const auto dopo = vociCoda::voci(c, 0);
    EXPECT_EQ(dopo[1].chiave, voci[2].chiave); // entry 3 moved up, same row
    EXPECT_EQ(dopo[1].indice, 1);
}

TEST(VociCoda, DoveTrovaLaVoceAncheDopoUnaModifica)
{
    Coda c = codaCon(u"....."_s);
    // Index 3 holds number 4. Removing index 1 shifts it to 2, so the old index 3 passed to the
    // lookup is only a hint.
    const int n3 = c.numero(3);
    EXPECT_EQ(vociCoda::dove(c, 0, n3, 3), 3);
    c.togli(0, 1);
    EXPECT_EQ(vociCoda::dove(c, 0, n3, 3), 2); // moved up: found by its number
    c.togli(0, 2);
    EXPECT_EQ(vociCoda::dove(c, 0, n3, 2), -1); // removed
    EXPECT_EQ(vociCoda::dove(c, 2, c.numero(1), 1), -1); // now before the current one
    EXPECT_EQ(vociCoda::dove(c, 0, c.numero(0), 0), -1); // the current one itself
    EXPECT_EQ(vociCoda::dove(c, 0, 9999, 40), -1);
}

TEST(VociCoda, RiordinaDaBersaglioESegno)
{
    // Rows: [In coda] 2 3 [A seguire] 4 5 6, current entry 0.
    struct Caso
    {
        const char *cosa;
        int da, a;
        std::optional<Spostamento> atteso;
    };
    // The target row is counted with the dragged row already taken out. The new index is the
    // current one plus 1 plus the entries above the drop, and the mark comes from the nearest
    // heading above. For 1 to 3 the rows left are heading, 3, heading, 4…: one entry lies above,
    // so the index is 0 + 1 + 1 = 2, unmarked.
    const Caso casi[] = {
        {"a heading does not move", 0, 2, std::nullopt},
        {"into In coda: marked", 5, 2, Spostamento{4, 2, true}},
        {"back into A seguire: unmarked", 1, 3, Spostamento{1, 2, false}},
        {"before every heading: the first heading's mark", 6, 0, Spostamento{5, 1, true}},
        {"to the end", 1, 6, Spostamento{1, 5, false}},
        {"inside A seguire", 6, 4, Spostamento{5, 3, false}},
        {"dropped where it was: only the mark", 2, 2, Spostamento{2, 2, true}},
        {"outside the list", 1, 9, std::nullopt},
    };
    const Coda c = codaCon(u".mm..."_s);
    const auto voci = vociCoda::voci(c, 0);
    ASSERT_EQ(voci.size(), 7);
    for (const Caso &caso : casi)
        EXPECT_EQ(vociCoda::riordina(voci, c, 0, caso.da, caso.a), caso.atteso) << caso.cosa;
}

TEST(VociCoda, RiordinaSenzaIntestazioniNonCambiaIlSegno)
{
    const Coda c = codaCon(u"....."_s);
    const auto voci = vociCoda::voci(c, 1);
    // With current entry 1 the rows are indices 2, 3 and 4, so row 2 dropped on row 0 is a move
    // from 4 to 2. The empty mark means "leave it as it is", which differs from false.
    EXPECT_EQ(vociCoda::riordina(voci, c, 1, 2, 0), (Spostamento{4, 2, std::nullopt}));
    EXPECT_EQ(vociCoda::riordina(voci, c, 1, 0, 1), (Spostamento{2, 3, std::nullopt}));
}

TEST(VociCoda, UnaRigaLaCuiVoceNonCeNonFaNiente)
{
    Coda c = codaCon(u"....."_s);
    // These rows are kept from before the removal on purpose: row 1 still names the removed entry,
    // and row 3 names one that has slid from index 4 to 3.
    const auto voci = vociCoda::voci(c, 0);
    c.togli(0, 2);
    EXPECT_EQ(vociCoda::riordina(voci, c, 0, 1, 0), std::nullopt);
    // A row that only moved is found where it is now.
    EXPECT_EQ(vociCoda::riordina(voci, c, 0, 3, 0), (Spostamento{3, 1, std::nullopt}));
}
