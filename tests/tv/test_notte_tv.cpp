/*
 * Drives night mode through key presses, taps and short real waits, and checks what it asks of the
 * player and the screen. Banco replaces those services with lambdas that record each call, so
 * tests compare whole lists and catch extra calls as well as missing ones. Opening takes a number
 * of minutes: positive values darken the screen for that long, -1 until a key, and 0 not at all.
 * Closing takes two steps, since a key only raises a request and the page's owner then calls
 * chiudi.
 */
#include "tv/notte_tv.h"

#include "attese.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Night mode with the player and the screen written down.
struct Banco
{
    QList<notte::Media> media;
    QList<bool> schermo;
    std::optional<qint64> salvati;
    // Declared last so that the lists and salvati exist before the lambdas can use them and
    // outlive notte. The lambdas capture this, so a Banco must stay where it was built.
    NotteTv notte{ServiziNotte{[this](notte::Media m) { media << m; }, [this](bool acceso) { schermo << acceso; },
                               [this] { return salvati; }, [this](int m) { salvati = m; }},
                  NotteTv::Tempi{5ms, 10ms}};

    // A full press. Tests that care about one half call tastoGiu or tastoSu themselves.
    void premi(int tasto)
    {
        notte.tastoGiu(tasto);
        notte.tastoSu(tasto);
    }
};

TEST(NotteTv, MenoUnoTieneSpentoFinoAUnTastoPoiUnSecondoTastoChiude)
{
    Banco b;
    QSignalSpy chiusura(&b.notte, &NotteTv::chiusuraRichiesta);
    b.notte.apri(-1);
    EXPECT_TRUE(b.notte.aperta());
    EXPECT_TRUE(b.notte.spento());
    EXPECT_EQ(b.schermo, QList<bool>{false});
    // The condition is never true, so this simply lets 30 ms go by, enough for six of the 5 ms
    // minutes.
    prova::aspettaFinche([] { return false; }, 30ms);
    EXPECT_TRUE(b.notte.spento()) << "-1 has no timer";

    b.notte.tastoGiu(Qt::Key_Down);
    EXPECT_TRUE(b.notte.spento()) << "only the let-go counts";
    b.notte.tastoSu(Qt::Key_Down);
    EXPECT_FALSE(b.notte.spento()) << "the dim light comes back";
    EXPECT_EQ(b.schermo, (QList<bool>{false, true}));
    EXPECT_EQ(chiusura.count(), 0);

    // The same kind of press now asks to close, because the first one was spent on bringing the
    // light back.
    b.premi(Qt::Key_Return);
    EXPECT_EQ(chiusura.count(), 1);
    b.notte.chiudi();
    EXPECT_FALSE(b.notte.aperta());
    EXPECT_EQ(b.schermo.last(), true);
}

TEST(NotteTv, ZeroResteAccesaEUnTastoChiude)
{
    Banco b;
    QSignalSpy chiusura(&b.notte, &NotteTv::chiusuraRichiesta);
    b.notte.apri(0);
    EXPECT_FALSE(b.notte.spento());
    EXPECT_TRUE(b.schermo.isEmpty()) << "never switched off";
    b.notte.tastoSu(Qt::Key_A);
    EXPECT_EQ(chiusura.count(), 0) << "a key that never went down here is not a press";
    b.notte.tocco();
    EXPECT_EQ(chiusura.count(), 1) << "a tap is a key";
}

TEST(NotteTv, IMinutiRiaccendonoLaLuceSoffusa)
{
    Banco b;
    b.notte.apri(2); // 2 × 5 ms here
    EXPECT_TRUE(b.notte.spento());
    // About 10 ms is expected. The 2 s is only a ceiling for slow machines, as the wait ends once
    // the condition holds.
    EXPECT_TRUE(prova::aspettaFinche([&] { return !b.notte.spento(); }, 2s));
    EXPECT_TRUE(b.notte.aperta()) << "the page stays black";
    EXPECT_EQ(b.schermo, (QList<bool>{false, true}));
}

TEST(NotteTv, ITastiMultimedialiComandanoIlLettoreSoloAllaPressione)
{
    Banco b;
    b.notte.apri(0);
    for (int t : {Qt::Key_MediaTogglePlayPause, Qt::Key_MediaPlay, Qt::Key_MediaPause, Qt::Key_MediaNext,
                  Qt::Key_AudioForward, Qt::Key_MediaPrevious, Qt::Key_AudioRewind})
        b.premi(t);
    // The second argument marks a held key repeating. The list below has one entry for each of the
    // seven presses, so neither this repeat nor the releases added a command.
    b.notte.tastoGiu(Qt::Key_MediaNext, true);
    using M = notte::Media;
    EXPECT_EQ(b.media, (QList<M>{M::playPausa, M::riprendi, M::pausa, M::avanti, M::avanti, M::indietro, M::indietro}));
    EXPECT_TRUE(b.notte.aperta()) << "media keys never close";
    // False means the key was not consumed, so it can travel on.
    EXPECT_FALSE(b.notte.tastoGiu(Qt::Key_Escape)) << "back is left to the page's back handling";
    EXPECT_FALSE(b.notte.tastoGiu(Qt::Key_Back));
}

TEST(NotteTv, IlChipDerivaNelRiquadro)
{
    Banco b;
    b.notte.apri(0);
    EXPECT_EQ(b.notte.posizione(), QPointF(0.75, 0.75));
    QSignalSpy mossa(&b.notte, &NotteTv::posizioneCambiata);
    ASSERT_TRUE(prova::aspettaFinche([&] { return mossa.count() >= 3; }, 2s));
    // A fixed seed gives the same 1000 points on every run, so a failure can be reproduced.
    QRandomGenerator caso(7);
    for (int i = 0; i < 1000; ++i) {
        const QPointF p = notte::posizioneCasuale(caso);
        ASSERT_TRUE(p.x() >= -0.8 && p.x() < 0.8 && p.y() >= -0.8 && p.y() < 0.8) << p.x() << p.y();
    }
    b.notte.chiudi();
    // Cleared after chiudi, so that moves made while the page was open are not counted.
    mossa.clear();
    prova::aspettaFinche([] { return false; }, 40ms);
    EXPECT_EQ(mossa.count(), 0) << "the drift stops with the page";
}

TEST(NotteTv, IlDialogoSegnaIMinutiSalvatiO30)
{
    Banco b;
    // Reads the choices afresh at each call, so it sees what salvaMinuti has just stored. An empty
    // string means no choice is marked.
    const auto marcata = [&] {
        for (const QVariant &r : b.notte.scelte())
            if (r.toMap().value(u"marcata"_s).toBool())
                return r.toMap().value(u"etichetta"_s).toString();
        return QString();
    };
    QStringList etichette;
    for (const QVariant &r : b.notte.scelte())
        etichette << r.toMap().value(u"etichetta"_s).toString();
    EXPECT_EQ(etichette, (QStringList{u"15 minuti"_s, u"30 minuti"_s, u"1 ora"_s, u"2 ore"_s,
                                      u"Finché non premo un tasto"_s, u"Non spegnere: solo luce soffusa"_s}));
    // Nothing has been saved yet: salvati is empty, and the mark falls on 30 minutes.
    EXPECT_EQ(marcata(), u"30 minuti"_s);
    b.notte.salvaMinuti(120);
    EXPECT_EQ(marcata(), u"2 ore"_s);
    b.notte.salvaMinuti(-1);
    EXPECT_EQ(marcata(), u"Finché non premo un tasto"_s);
    EXPECT_FALSE(b.notte.schermoDisponibile()) << "so the dialog is never shown here";
}

} // namespace
