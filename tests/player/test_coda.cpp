// The queue's editing rules without any engine: every answer, replayed on a
// copy of the engine's list, gives the queue again; marks and numbers follow
// their entries.
#include "con_motore_finto.h"

#include "player/coda.h"
#include "player/modello_coda.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::brani;

namespace {

QStringList idsDi(const Coda &c)
{
    QStringList r;
    for (const VoceCoda &v : c.voci())
        r << v.brano->id;
    return r;
}

// libmpv's playlist, fed the edits.
void replica(QStringList &motore, const QList<ModificaMotore> &modifiche)
{
    // The edits must be replayed in order, because each index refers to the list as the previous
    // edit left it.
    for (const ModificaMotore &m : modifiche) {
        switch (m.tipo) {
        case ModificaMotore::aggiungi: motore.append(m.brano->id); break;
        case ModificaMotore::togli: motore.removeAt(m.da); break;
        // QList::move wants the final position, while the edit names the item to go before: from 1
        // to 3 becomes move(1, 2).
        case ModificaMotore::sposta: motore.move(m.da, m.a > m.da ? m.a - 1 : m.a); break;
        }
    }
}

TEST(Coda, DoveSiInserisce)
{
    const auto t = brani(9);
    struct Caso
    {
        Coda::Dove dove;
        QStringList attesi;
        QList<bool> segni;
    };
    // Queue 1 2 3 4 playing 2, with 3 already the user's.
    const QList<Caso> casi{
        {Coda::Dove::subito, {u"1"_s, u"2"_s, u"8"_s, u"9"_s, u"3"_s, u"4"_s}, {false, false, true, true, true, false}},
        {Coda::Dove::dopoIMiei, {u"1"_s, u"2"_s, u"3"_s, u"8"_s, u"9"_s, u"4"_s}, {false, false, true, true, true, false}},
        {Coda::Dove::inFondo, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"8"_s, u"9"_s}, {false, false, true, false, false, false}},
    };
    // The pair goes right after the playing track, after the run of marked entries, or to the end.
    // Only at the end does it stay unmarked.
    for (const Caso &caso : casi) {
        Coda c;
        c.sostituisci(t.mid(0, 4));
        // Moving an entry onto its own place keeps the order and only sets its mark; the first
        // argument is the index playing.
        ASSERT_TRUE(c.sposta(1, 2, 2, true));
        QStringList motore = idsDi(c);
        const auto modifiche = c.inserisci(1, {t[7], t[8]}, caso.dove);
        ASSERT_TRUE(modifiche);
        replica(motore, *modifiche);
        EXPECT_EQ(idsDi(c), caso.attesi) << int(caso.dove);
        EXPECT_EQ(motore, caso.attesi) << int(caso.dove);
        QList<bool> segni;
        for (const VoceCoda &v : c.voci())
            segni << v.mio;
        EXPECT_EQ(segni, caso.segni) << int(caso.dove);
    }
}

TEST(Coda, ModificheACasoTengonoIlMotoreUgualeEINumeriUnici)
{
    // A fixed seed makes a failure come back at the same step.
    QRandomGenerator caso(7);
    const auto t = brani(30);
    Coda c;
    c.sostituisci(t.mid(0, 10));
    QStringList motore = idsDi(c);
    // The shuffle draws from the same generator, so it repeats with the rest.
    const Coda::Mescola mescola = [&](QList<int> &l) { std::shuffle(l.begin(), l.end(), caso); };
    for (int passo = 0; passo < 2000; ++passo) {
        const int n = int(c.size());
        // An empty queue has no current entry, hence -1; bounded is not asked for a number below
        // 0.
        const int indice = n ? int(caso.bounded(n)) : -1;
        std::optional<QList<ModificaMotore>> m;
        switch (caso.bounded(5)) {
        // The tracks are drawn with repetition, so the same one can be in the queue several times,
        // even twice in one insert.
        case 0: m = c.inserisci(indice, {t[caso.bounded(30)], t[caso.bounded(30)]}, Coda::Dove(caso.bounded(3))); break;
        // The index runs from -1 to n, one beyond each end, so removals that cannot be done are
        // tried too.
        case 1: m = c.togli(indice, int(caso.bounded(n + 2)) - 1); break;
        // Both places run from 0 to n: n names no entry to move, but as a target it means past the
        // last one.
        case 2: m = c.sposta(indice, int(caso.bounded(n + 1)), int(caso.bounded(n + 1)), caso.bounded(2) == 1); break;
        case 3: m = c.mescolaProssimi(indice, mescola); break;
        case 4:
            // An extra removal from the tail when the queue is long, which holds back its growth
            // over 2000 steps.
            if (n > 25)
                m = c.togli(indice, n - 1);
            break;
        }
        // An answer without a value brings no edits; the comparison below then requires the queue
        // to be unchanged too.
        if (m)
            replica(motore, *m);
        ASSERT_EQ(motore, idsDi(c)) << "step " << passo;
        QSet<int> numeri;
        for (const VoceCoda &v : c.voci())
            numeri.insert(v.numero);
        // Two entries sharing a number would make the set smaller than the queue.
        ASSERT_EQ(numeri.size(), c.size()) << "step " << passo;
    }
}

TEST(Coda, UnaCodaNuovaTieneINumeriDeiBraniCheRestano)
{
    const auto t = brani(4);
    Coda c;
    c.sostituisci({t[0], t[1], t[0]});
    const int primo = c.numero(0), terzo = c.numero(2);
    // The first two copies of t[0] take the numbers of the old rows 0 and 2, although they now
    // stand at rows 1 and 2. t[2] and the third copy were not there before and get new numbers.
    c.sostituisci({t[2], t[0], t[0], t[0]});
    EXPECT_EQ(c.numero(1), primo) << "copies keep their numbers in order";
    EXPECT_EQ(c.numero(2), terzo);
    EXPECT_GT(c.numero(3), std::max({primo, terzo, c.numero(0)})) << "a third copy is new";
    EXPECT_EQ(c.posizione(terzo), 2);
}

// The model tells every edit as the smallest change of rows.
TEST(ModelloCoda, OgniModificaEUnCambioDiRighe)
{
    const auto t = brani(8);
    Coda c;
    ModelloCoda modello;
    // Watches every signal of the model and aborts the run at the first breach of the item model
    // rules, such as a row count that does not match the rows announced.
    QAbstractItemModelTester tester(&modello, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy azzerati(&modello, &QAbstractItemModel::modelReset);
    QSignalSpy inseriti(&modello, &QAbstractItemModel::rowsInserted);
    QSignalSpy tolti(&modello, &QAbstractItemModel::rowsRemoved);
    QSignalSpy spostati(&modello, &QAbstractItemModel::rowsMoved);
    QSignalSpy cambiati(&modello, &QAbstractItemModel::dataChanged);
    // Compares every row with the queue, so a change announced with the right signal but the wrong
    // data still fails.
    const auto controlla = [&] {
        ASSERT_EQ(modello.rowCount(), c.size());
        for (int i = 0; i < c.size(); ++i) {
            EXPECT_EQ(modello.data(modello.index(i), ModelloCoda::ruoloId).toString(), c.brano(i)->id);
            EXPECT_EQ(modello.data(modello.index(i), ModelloCoda::ruoloMio).toBool(), c.mio(i));
            EXPECT_EQ(modello.data(modello.index(i), ModelloCoda::ruoloNumero).toInt(), c.numero(i));
        }
    };

    // Filling an empty model counts as one insert, not as a reset.
    c.sostituisci(t.mid(0, 4));
    modello.aggiorna(c);
    EXPECT_EQ(inseriti.size(), 1);
    c.inserisci(0, {t[4], t[5]}, Coda::Dove::subito);
    modello.aggiorna(c);
    EXPECT_EQ(inseriti.size(), 2);
    // Arguments 1 and 2 of rowsInserted are the first and last new row: two tracks after row 0
    // take rows 1 to 2.
    EXPECT_EQ(inseriti.last().at(1).toInt(), 1);
    EXPECT_EQ(inseriti.last().at(2).toInt(), 2);
    controlla();

    c.togli(0, 3);
    modello.aggiorna(c);
    EXPECT_EQ(tolti.size(), 1);
    controlla();

    // One move towards the end and one towards the start; each must be told as a single move, not
    // as a removal and an insert.
    c.sposta(0, 1, 4, false);
    modello.aggiorna(c);
    c.sposta(0, 4, 2, true);
    modello.aggiorna(c);
    EXPECT_EQ(spostati.size(), 2);
    controlla();

    cambiati.clear();
    // Same place, opposite mark: no row moves, so only dataChanged may tell it.
    c.sposta(0, 3, 3, !c.mio(3));
    modello.aggiorna(c);
    EXPECT_EQ(cambiati.size(), 1);
    controlla();

    // An insert that also unmarks the entries already there.
    cambiati.clear();
    // Two edits before a single aggiorna, so the model has to find both the new row and the
    // changed marks by comparing with what it held.
    c.segnaTutti(false);
    c.inserisci(0, {t[6]}, Coda::Dove::inFondo);
    modello.aggiorna(c);
    EXPECT_EQ(inseriti.size(), 3);
    EXPECT_GE(cambiati.size(), 1) << "the rows whose mark went are told";
    controlla();

    EXPECT_EQ(azzerati.size(), 0) << "no edit resets the list";
    // Tracks 6 and 7 are in both lists, yet replacing a filled queue is told as a reset.
    c.sostituisci(t.mid(5, 3));
    modello.aggiorna(c);
    EXPECT_EQ(azzerati.size(), 1);
    controlla();
}

} // namespace
