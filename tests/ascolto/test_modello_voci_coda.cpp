// The queue list on a real player (engine that obeys at once): each edit
// is the smallest change of rows, and every row action reaches the queue
// and the engine's playlist.
#include "ascolto/modello_voci_coda.h"

#include "con_motore_finto.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace prova;

namespace {

QStringList titoli(const ModelloVociCoda &m)
{
    QStringList r;
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.data(m.index(i), ModelloVociCoda::ruoloTitolo).toString();
    return r;
}

} // namespace

TEST(ModelloVociCoda, RigheDelLettoreECambiMinimi)
{
    ConMotore c;
    ModelloVociCoda m(c.lettore);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.brani(), 0);

    c.lettore.riproduci(brani(5));
    c.finisciCatena();
    EXPECT_EQ(titoli(m), (QStringList{u"Brano 2"_s, u"Brano 3"_s, u"Brano 4"_s, u"Brano 5"_s}));
    EXPECT_EQ(m.brani(), 4);
    EXPECT_TRUE(m.mescolabile());
    EXPECT_TRUE(m.modificabile());

    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    QSignalSpy tolte(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy spostate(&m, &QAbstractItemModel::rowsMoved);
    QSignalSpy aggiunte(&m, &QAbstractItemModel::rowsInserted);

    m.riordina(3, 0); // Brano 5 right after the current one
    aspettaFinche([&] { return c.motore->voci == c.attesi(); });
    EXPECT_EQ(idDi(c.lettore.coda()), (QStringList{u"1"_s, u"5"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(c.motore->voci, c.attesi());
    EXPECT_EQ(spostate.size(), 1);

    // Without headings, dropping a row in place changes no mark.
    m.riordina(0, 0);
    EXPECT_FALSE(c.lettore.segni().at(1));
    // Marking one entry brings the headings in: rows are added, none reset.
    c.lettore.spostaNellaCoda(1, 1, true);
    EXPECT_EQ(titoli(m), (QStringList{u"In coda"_s, u"Brano 5"_s, u"A seguire"_s, u"Brano 2"_s, u"Brano 3"_s, u"Brano 4"_s}));
    EXPECT_EQ(reset.size(), 0);

    // Dragging "Brano 3" up into "In coda" marks it.
    m.riordina(4, 2);
    aspettaFinche([&] { return c.motore->voci == c.attesi(); });
    EXPECT_EQ(titoli(m), (QStringList{u"In coda"_s, u"Brano 5"_s, u"Brano 3"_s, u"A seguire"_s, u"Brano 2"_s, u"Brano 4"_s}));
    EXPECT_EQ(c.lettore.segni(), (QList<bool>{false, true, true, false, false}));

    // Removing the last row, then a row whose entry is gone does nothing.
    const int numero = m.data(m.index(5), ModelloVociCoda::ruoloNumero).toInt();
    const int indice = m.data(m.index(5), ModelloVociCoda::ruoloIndice).toInt();
    m.togli(numero, indice);
    aspettaFinche([&] { return c.motore->voci == c.attesi(); });
    EXPECT_EQ(idDi(c.lettore.coda()), (QStringList{u"1"_s, u"5"_s, u"3"_s, u"2"_s}));
    EXPECT_EQ(c.motore->voci, c.attesi());
    m.togli(numero, indice);
    m.salta(numero, indice);
    EXPECT_EQ(c.lettore.coda().size(), 4);
    EXPECT_EQ(c.lettore.indice(), 0);
    EXPECT_EQ(aggiunte.size(), 2); // the two headings
    EXPECT_EQ(reset.size(), 0);

    // Playing a row moves the current entry: the rows before it go.
    m.salta(m.data(m.index(4), ModelloVociCoda::ruoloNumero).toInt(), 3);
    EXPECT_EQ(c.motore->comandi.last(), u"salta 3"_s);
    c.motore->annunciaBrano(3);
    EXPECT_EQ(c.lettore.indice(), 3);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.brani(), 0);
    EXPECT_FALSE(m.mescolabile());
}
