// Two devices of one account on a real ondalia-server: presence, the output
// choice, mirror mode, commands both ways and the take-over.
#include "apparecchio.h"

#include "asincrono/prossimo_segnale.h"
#include "player/audio_account.h"

#include "../server/dispositivo_remoto.h"
#include "attese.h"
#include "server_di_prova.h"
#include "testi_leggibili.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using prova::Apparecchio;
using prova::aspetta;
using prova::aspettaFinche;
using prova::ServerDiProva;

namespace {

// Each device fetches its own library, so the same track is a different object on each side; only
// the ids can be compared.
QStringList ids(const QList<BranoRef> &brani)
{
    QStringList r;
    for (const BranoRef &b : brani)
        r << b->id;
    return r;
}

ServerDiProva::Opzioni opzioniServer()
{
    ServerDiProva::Opzioni o;
    o.musica = prova::musicaDiPresenza();
    o.presenzaRemota = 3; // a device that holds no heartbeat is offline after this
    return o;
}

struct DueDispositivi : ::testing::Test
{
    ServerDiProva server{opzioniServer()};
    QString token = server.token();
    Apparecchio a{std::make_shared<Api>(token, server.url())};
    Apparecchio b{std::make_shared<Api>(token, server.url())};

    void SetUp() override
    {
        // The name is stored before presence starts, so that a announces itself as "Salotto", the
        // name the notices on b are later checked for.
        aspetta(a.archivio.scrivi(u"dispositivo.nome"_s, u"Salotto"_s));
        aspetta(a.telecomando->avvia(a.api));
        aspetta(b.telecomando->avvia(b.api));
        ASSERT_NE(a.telecomando->idDispositivo(), b.telecomando->idDispositivo());
        ASSERT_TRUE(a.vede(b, true));
        ASSERT_TRUE(b.vede(a, true));
    }
    void TearDown() override
    {
        // Some tests destroy a's presence to imitate a device that vanished, so it may be null
        // here. None of them does that to b.
        if (a.telecomando)
            aspetta(a.telecomando->ferma());
        aspetta(b.telecomando->ferma());
    }

    // Four tracks play on `a`; `b` makes `a` the output.
    void bSpecchiaA()
    {
        // mid(1) drops the first of the five tracks and index 1 starts the second of the remaining
        // four, so there is a track before the current one and two after it.
        a.lettore.riproduci(a.libreria.mid(1), 1);
        // Waiting for the position to pass 0.3 seconds proves that the engine is really playing,
        // not merely that it was asked to.
        ASSERT_TRUE(aspettaFinche([&] { return a.lettore.staSuonando() && a.lettore.tempoFine() > 0.3; }, 5s));
        ASSERT_TRUE(aspetta(b.telecomando->scegliUscita(a.telecomando->idDispositivo())));
        ASSERT_TRUE(b.lettore.inSpecchio());
        // scegliUscita() returning true does not mean that the mirror already has the queue; that
        // comes with a report from the output.
        ASSERT_TRUE(aspettaFinche([&] { return ids(b.lettore.coda()) == ids(a.lettore.coda()); }, 5s));
    }

    // Once the output has gone: what it said before reached the mirror, and
    // the mirror's held heartbeat was answered with nothing newer.
    bool dopoLUltimaNotizia()
    {
        QSignalSpy elaborate(b.telecomando.get(), &Telecomando::rispostaElaborata);
        return aspettaFinche([&] { return elaborate.size() >= 2; }, 5s);
    }

    // `a` is paused at `dove` while `b` mirrors it; `b` takes the audio over
    // and must stay paused there, without a moment of sound.
    void presaDiUnaPausa(double dove)
    {
        bSpecchiaA();
        a.lettore.vaiASecondi(dove);
        a.lettore.pausa();
        ASSERT_TRUE(aspettaFinche([&] { return !a.lettore.staSuonando() && !b.lettore.staSuonando(); }, 5s));
        ASSERT_NEAR(a.lettore.tempoFine(), dove, 0.5);
        const QString brano = a.lettore.corrente()->id;

        bool sentito = false; // the engine played, if only for a moment
        QObject ascolto;
        QObject::connect(b.motore, &Motore::suonando, &ascolto, [&](bool suona) { sentito = sentito || suona; });
        ASSERT_TRUE(aspetta(b.telecomando->scegliUscita(b.telecomando->idDispositivo())));
        ASSERT_TRUE(aspettaFinche([&] { return b.lettore.playlistMpv().size() == 4; }, 5s));
        EXPECT_EQ(b.lettore.corrente()->id, brano);
        EXPECT_TRUE(aspettaFinche([&] { return std::abs(b.lettore.tempoFine() - dove) < 0.5; }, 5s))
            << b.lettore.tempoFine();
        EXPECT_FALSE(aspettaFinche([&] { return b.lettore.staSuonando() || b.lettore.tempoFine() > dove + 0.5; }, 1500ms))
            << "it played from " << b.lettore.tempoFine();
        EXPECT_FALSE(sentito);
        EXPECT_FALSE(b.lettore.inSpecchio());
        b.lettore.riprendi();
        EXPECT_TRUE(aspettaFinche([&] { return b.lettore.staSuonando() && b.lettore.tempoFine() > dove + 0.2; }, 5s))
            << "it plays from there when asked";
    }

    // The mirror shows what the output last reported. The output reports
    // right after a command, sometimes before its engine confirmed it, and
    // again once it did: the agreement must outlast that.
    bool concordano()
    {
        const auto uguali = [&] {
            return b.lettore.staSuonando() == a.lettore.staSuonando() && b.lettore.indice() == a.lettore.indice();
        };
        if (!aspettaFinche(uguali, 5s))
            return false;
        QTest::qWait(300);
        return aspettaFinche(uguali, 5s);
    }
};

// The steps build on each other: each starts from the track, position and play state the previous
// one left, so they cannot be reordered freely. Commands are given on b and their effect is looked
// for on a.
TEST_F(DueDispositivi, LoSpecchioMostraEComandaLUscita)
{
    bSpecchiaA();
    EXPECT_EQ(b.lettore.nomeUscita(), u"Salotto");
    EXPECT_EQ(b.lettore.indice(), 1);
    EXPECT_NEAR(b.lettore.tempoFine(), a.lettore.tempoFine(), 1.0);
    EXPECT_TRUE(b.lettore.staSuonando());
    EXPECT_FALSE(a.lettore.inSpecchio()) << "the output plays on";

    b.lettore.avanti();
    // Checked without any wait: the mirror has to show the new index before the output could have
    // answered.
    EXPECT_EQ(b.lettore.indice(), 2) << "the guess shows at once";
    EXPECT_TRUE(aspettaFinche([&] { return a.lettore.indice() == 2; }, 5s));
    ASSERT_TRUE(concordano());
    b.lettore.pausa();
    EXPECT_TRUE(aspettaFinche([&] { return !a.lettore.staSuonando(); }, 5s));
    ASSERT_TRUE(concordano());
    // 14 seconds lies well inside a 30-second track and beyond the 3 seconds after which
    // indietro() restarts the track instead of going to the previous one. The check after
    // indietro() depends on it.
    b.lettore.vaiASecondi(14);
    EXPECT_TRUE(aspettaFinche([&] { return std::abs(a.lettore.tempoFine() - 14) < 0.5; }, 5s)) << a.lettore.tempoFine();
    b.lettore.riprendi();
    EXPECT_TRUE(aspettaFinche([&] { return a.lettore.staSuonando(); }, 5s));
    ASSERT_TRUE(concordano());
    b.lettore.indietro();
    EXPECT_TRUE(aspettaFinche([&] { return a.lettore.tempoFine() < 3; }, 5s)) << "past 3 s: back to the start of the track";
    // The index must still be 2; a position under 3 seconds alone would also fit a jump to the
    // previous track.
    EXPECT_EQ(a.lettore.indice(), 2);
    b.lettore.salta(0);
    EXPECT_TRUE(aspettaFinche([&] { return a.lettore.indice() == 0; }, 5s));
    EXPECT_TRUE(aspettaFinche([&] { return b.lettore.indice() == 0 && b.lettore.staSuonando(); }, 5s))
        << "the output's next report confirms it";

    // Shuffling is the output's: what follows the current track is reordered there.
    a.lettore.mescola = [](QList<int> &ordine) { std::reverse(ordine.begin(), ordine.end()); };
    // Index 0 is current, so only the three tracks after it move: positions 1 2 3 4 become 1 4 3
    // 2. The reversal stands in for chance, so the result is known beforehand.
    QStringList attesa = ids(a.lettore.coda());
    std::reverse(attesa.begin() + 1, attesa.end());
    // Asked of b although only a has the reversing function, so the expected order can only come
    // from the output.
    aspetta(b.lettore.mescolaProssimi());
    EXPECT_TRUE(aspettaFinche([&] { return ids(a.lettore.coda()) == attesa && ids(b.lettore.coda()) == attesa; }, 5s));

    QList<double> volumi;
    // Each distinct volume a goes through is recorded, so a value sent on the way to the last one
    // would show up in the list.
    QObject::connect(&a.lettore, &Lettore::cambiato, [&] {
        if (volumi.isEmpty() || volumi.last() != a.lettore.volume())
            volumi << a.lettore.volume();
    });
    // The four values are set without returning to the event loop, like a slider being dragged;
    // only the last may be sent.
    for (double v : {0.2, 0.3, 0.4, 0.5})
        b.lettore.impostaVolume(v);
    EXPECT_TRUE(aspettaFinche([&] { return a.lettore.volume() == 0.5; }, 5s));
    EXPECT_EQ(volumi, QList<double>{0.5}) << "one command, once the slider rests";

    // Queue edits are refused here and never reach the output.
    const QStringList codaA = ids(a.lettore.coda());
    // Adding and removing are refused with different texts. Both appear as the player's own
    // notice, not among the device's avvisi, which must still be empty at the end.
    aspetta(b.lettore.aggiungiInCoda(b.libreria.mid(0, 1)));
    EXPECT_EQ(b.lettore.avviso(), u"Mentre l'audio esce da Salotto si può solo far partire un brano.");
    aspetta(b.lettore.togli(1));
    EXPECT_EQ(b.lettore.avviso(), u"Mentre l'audio esce da Salotto la coda si cambia da quel dispositivo.");

    // A new list: the output plays it.
    b.lettore.riproduci(b.libreria.mid(0, 3), 2);
    // The old queue had four tracks and the new one has three, so a match cannot be a leftover.
    EXPECT_TRUE(aspettaFinche([&] { return ids(a.lettore.coda()) == ids(b.libreria.mid(0, 3)) && a.lettore.indice() == 2; }, 5s))
        << ids(a.lettore.coda()).join(u',').toStdString();
    EXPECT_NE(ids(a.lettore.coda()), codaA);

    // Local files cannot play elsewhere: nothing is sent.
    auto locali = b.libreria.mid(0, 2);
    for (BranoRef &t : locali) {
        // The list shares its track objects with b.libreria. Each is copied before it gets a path,
        // or the library's own tracks would become local too.
        t = std::make_shared<Brano>(*t);
        t->percorso = u"/musica/"_s + t->id + u".flac"_s;
    }
    const QStringList primaA = ids(a.lettore.coda());
    b.lettore.riproduci(locali, 0);
    // Something that must not happen cannot be polled for, so the test gives a command time to
    // arrive. One that got through would show, as this list has two tracks and the output's has
    // three.
    QTest::qWait(300);
    EXPECT_EQ(ids(a.lettore.coda()), primaA);
    EXPECT_TRUE(b.avvisi.isEmpty()) << b.avvisi.join(u" | ").toStdString();
}

// b first mirrors a, then chooses itself as the output. It must go on with the same queue, track
// and position, and a must become the mirror.
TEST_F(DueDispositivi, RiprendereLUscitaContinuaDoveEraLAltro)
{
    bSpecchiaA();
    // A position far from zero makes a resumed track distinguishable from one started again.
    a.lettore.vaiASecondi(12);
    ASSERT_TRUE(aspettaFinche([&] { return a.lettore.tempoFine() >= 12; }, 5s));
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore.tempoFine() >= 12; }, 5s)) << "a seek is reported at once";
    const QStringList codaA = ids(a.lettore.coda());
    const QString brano = a.lettore.corrente()->id;
    const double dove = a.lettore.tempoFine();
    // The clock starts right after the position is read, because the music moves on during the
    // take-over. If a was at 12.1 seconds and 2 seconds pass, b is expected near 14.1, give or
    // take 1.5.
    QElapsedTimer passato;
    passato.start();

    ASSERT_TRUE(aspetta(b.telecomando->scegliUscita(b.telecomando->idDispositivo())));
    EXPECT_FALSE(b.lettore.inSpecchio());
    // This wait is longer than the others because b has to open the track in its own engine and
    // seek before it plays.
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore.staSuonando() && b.lettore.tempoFine() > 12; }, 8s))
        << b.lettore.tempoFine();
    EXPECT_EQ(ids(b.lettore.coda()), codaA);
    EXPECT_EQ(b.lettore.corrente()->id, brano);
    EXPECT_NEAR(b.lettore.tempoFine(), dove + passato.elapsed() / 1000.0, 1.5) << "where the other one was, not from the start";
    EXPECT_TRUE(aspettaFinche([&] { return a.lettore.inSpecchio(); }, 5s)) << "the old output mirrors the new one";
    EXPECT_TRUE(aspettaFinche([&] { return std::abs(a.lettore.tempoFine() - b.lettore.tempoFine()) < 1; }, 5s));
    // The player's queue is right before the engine's playlist is; the latter is waited for
    // separately.
    EXPECT_TRUE(aspettaFinche([&] { return b.lettore.playlistMpv().size() == codaA.size(); }, 5s));
}

TEST_F(DueDispositivi, ComandoAUnUscitaSparitaSenzaSaluto)
{
    bSpecchiaA();
    const QString idA = a.telecomando->idDispositivo();
    a.telecomando.reset(); // gone without a goodbye
    EXPECT_TRUE(b.vede(idA, false));
    EXPECT_TRUE(aspettaFinche([&] { return b.avvisi.contains(u"Salotto non risponde: è scollegato?"_s); }, 5s))
        << "told before any press";
    EXPECT_FALSE(b.lettore.staSuonando());
    b.avvisi.clear();
    b.lettore.playPausa();
    EXPECT_TRUE(aspettaFinche([&] { return !b.avvisi.isEmpty(); }, 5s));
    EXPECT_EQ(b.avvisi.value(0), u"Comando non arrivato: Salotto è scollegato?");
    EXPECT_TRUE(b.lettore.inSpecchio()) << "it may come back: still the output";
}

// The devices panel's choice: where the audio already comes out nothing is
// asked or said; elsewhere it moves and the user is told.
TEST_F(DueDispositivi, SpostareLAudio)
{
    QSignalSpy spostato(a.telecomando.get(), &Telecomando::audioSpostato);
    a.telecomando->spostaAudio(a.telecomando->idDispositivo()); // no output yet: this one
    EXPECT_EQ(spostato.size(), 1);
    EXPECT_TRUE(a.avvisi.isEmpty());

    ASSERT_TRUE(a.elencoDiventa([&](const QList<Dispositivo> &elenco) { return elenco.size() == 2; }));
    a.telecomando->spostaAudio(b.telecomando->idDispositivo());
    ASSERT_TRUE(aspettaFinche([&] { return spostato.size() == 2; }));
    EXPECT_EQ(a.avvisi, QStringList{u"L'audio ora esce da "_s + b.telecomando->nome() + u"."_s});
    EXPECT_TRUE(a.lettore.inSpecchio());

    // A move cut short by a sign-out is no failure to report.
    a.avvisi.clear();
    a.telecomando->spostaAudio(a.telecomando->idDispositivo());
    aspetta(a.telecomando->ferma());
    ASSERT_TRUE(aspettaFinche([&] { return spostato.size() == 3; }));
    EXPECT_TRUE(a.avvisi.isEmpty()) << a.avvisi.join(u'|').toStdString();
}

TEST_F(DueDispositivi, ByeQuandoSiFermaEAllUscita)
{
    bSpecchiaA();
    // A goodbye ends the output at once, unlike silence.
    aspetta(a.telecomando->ferma());
    EXPECT_TRUE(aspettaFinche([&] { return !b.lettore.inSpecchio(); }, 5s));
    // ferma() leaves the presence object alive, so its id can still be asked for here, unlike
    // after a reset.
    EXPECT_TRUE(b.vede(a, false));
    EXPECT_TRUE(b.avvisi.isEmpty());

    // Ending the account's audio takes the presence stop as a callback; afterwards presence must
    // be off and the queue empty.
    aspetta(fermaAudioDellAccount(b.lettore, [&] { b.telecomando->ferma(); }));
    EXPECT_FALSE(b.telecomando->attivo());
    EXPECT_TRUE(b.lettore.coda().isEmpty());
    // b no longer asks the server for anything, so a fresh device of the same account has to
    // confirm that it is seen as offline.
    Apparecchio terzo{std::make_shared<Api>(token, server.url())};
    aspetta(terzo.telecomando->avvia(terzo.api));
    EXPECT_TRUE(terzo.vede(b, false));
    aspetta(terzo.telecomando->ferma());
}

// A second account uses the very same device id as a. Lists, output choice and goodbyes must be
// kept apart by account, not by id alone.
TEST_F(DueDispositivi, UnAltroAccountNonVedeNulla)
{
    bSpecchiaA();
    Apparecchio altro{std::make_shared<Api>(server.token(ServerDiProva::utenteAltro()), server.url())};
    // The same machine signed in to another account keeps its id.
    aspetta(altro.archivio.scrivi(u"dispositivo"_s, a.telecomando->idDispositivo()));
    aspetta(altro.telecomando->avvia(altro.api));
    EXPECT_EQ(altro.telecomando->idDispositivo(), a.telecomando->idDispositivo());
    // Only itself is listed, although a and b are online at the same time.
    ASSERT_TRUE(altro.elencoDiventa([&](const QList<Dispositivo> &e) { return e.size() == 1; }));
    EXPECT_FALSE(altro.telecomando->idUscita()) << "not the other account's output";
    EXPECT_FALSE(altro.lettore.inSpecchio());
    // b belongs to the first account, so it cannot be chosen from here, while the device itself
    // can.
    EXPECT_FALSE(aspetta(altro.telecomando->scegliUscita(b.telecomando->idDispositivo())));
    EXPECT_TRUE(aspetta(altro.telecomando->scegliUscita(altro.telecomando->idDispositivo())));

    // Ours are untouched.
    EXPECT_TRUE(b.lettore.inSpecchio());
    EXPECT_EQ(b.telecomando->idUscita(), a.telecomando->idDispositivo());
    ASSERT_TRUE(a.elencoDiventa([&](const QList<Dispositivo> &e) { return e.size() == 2; }));
    // This goodbye carries the same id as a, yet the first account must go on as before.
    aspetta(altro.telecomando->ferma());
    EXPECT_TRUE(a.vede(b, true));
}

// Malformed answers are fed to the mirror in place of real ones. None may end mirror mode or
// change the known output, and a good report afterwards must restore the display.
TEST_F(DueDispositivi, RisposteStraneNonToccanoLoSpecchio)
{
    bSpecchiaA();
    // Paused, the track cannot end and move the index, so the values saved below stay comparable
    // to the end of the test.
    a.lettore.pausa();
    ASSERT_TRUE(aspettaFinche([&] { return !b.lettore.staSuonando(); }, 5s));
    const QStringList buona = ids(b.lettore.coda());
    const int indice = b.lettore.indice();
    const QString uscita = a.telecomando->idDispositivo();

    QJsonArray enorme;
    for (int i = 0; i < 50000; ++i)
        enorme.append(u"x"_s + QString::number(i));
    // In order: wrong types at the top level, with a number as the output id; unknown and
    // ill-typed commands with a broken state; a queue of 50000 entries; a position that is text.
    // The last three name the right output, so it is their contents that have to be refused.
    const QList<QJsonObject> risposte{
        {{u"commands"_s, u"tutti"_s}, {u"outputDeviceId"_s, 12}},
        {{u"commands"_s, QJsonArray{7, QJsonObject{{u"action"_s, u"vola"_s}}, QJsonObject{{u"action"_s, u"seek"_s}, {u"value"_s, u"tanto"_s}}}},
         {u"outputDeviceId"_s, uscita},
         {u"outputState"_s, QJsonObject{{u"queue"_s, 12}, {u"index"_s, u"primo"_s}}}},
        {{u"outputDeviceId"_s, uscita}, {u"outputState"_s, QJsonObject{{u"queue"_s, enorme}, {u"index"_s, 3}}}},
        {{u"outputDeviceId"_s, uscita}, {u"outputState"_s, QJsonObject{{u"position"_s, u"metà"_s}}}},
    };
    for (const QJsonObject &r : risposte) {
        // The spy is made anew for each answer and before the command, so it counts only what is
        // processed from here on.
        QSignalSpy elaborate(b.telecomando.get(), &Telecomando::rispostaElaborata);
        server.guasto(QJsonObject{{u"prefisso"_s, u"/api/remote/heartbeat"_s},
                                  {u"stato"_s, 200},
                                  {u"corpo"_s, QString::fromUtf8(QJsonDocument(r).toJson(QJsonDocument::Compact))},
                                  {u"volte"_s, 1}});
        b.lettore.playPausa(); // a command makes the output report, which wakes the mirror's heartbeat
        // The held heartbeat is answered as usual; the next one gets the fault.
        EXPECT_TRUE(aspettaFinche([&] { return elaborate.size() >= 2; }, 5s));
        server.togliGuasti();
        EXPECT_TRUE(b.lettore.inSpecchio());
        EXPECT_EQ(b.telecomando->idUscita(), uscita);
    }
    // An index outside the window is shown as well as it can be.
    a.lettore.pausa();
    server.guasto(QJsonObject{{u"prefisso"_s, u"/api/remote/heartbeat"_s},
                              {u"stato"_s, 200},
                              {u"corpo"_s, QString::fromUtf8(QJsonDocument(QJsonObject{{u"outputDeviceId"_s, uscita},
                                                                                       {u"outputState"_s, QJsonObject{{u"queue"_s, QJsonArray{buona.value(0)}}, {u"index"_s, 99}}}})
                                                                 .toJson(QJsonDocument::Compact))},
                              // Until cleared: the output's own heartbeats share the path and may take a few.
                              {u"volte"_s, -1}});
    EXPECT_TRUE(aspettaFinche([&] { return b.lettore.coda().size() == 1; }, 5s));
    // The window has one track and the reported index is 99, so the only place left to show is 0.
    EXPECT_EQ(b.lettore.indice(), 0);
    server.togliGuasti();
    // Back to the queue and index saved before the faults, without choosing the output again.
    EXPECT_TRUE(aspettaFinche([&] { return ids(b.lettore.coda()) == buona && b.lettore.indice() == indice; }, 5s))
        << "the next good report is shown";
}

// An output killed and started again under its id may be handed commands
// sent to it meanwhile (this server drops them, another may not): they were
// for the run that died.
TEST_F(DueDispositivi, RiavviatoNonEsegueIComandiDiPrima)
{
    bSpecchiaA();
    const QString idA = a.telecomando->idDispositivo();
    const QStringList coda = ids(b.lettore.coda());
    a.telecomando.reset(); // killed: no goodbye
    aspetta(b.telecomando->ferma());
    const QJsonArray vecchi{QJsonObject{{u"action"_s, u"volume"_s}, {u"value"_s, 30}},
                            QJsonObject{{u"action"_s, u"play_tracks"_s},
                                        {u"value"_s, QJsonObject{{u"trackIds"_s, QJsonArray::fromStringList(coda)},
                                                                 {u"startIndex"_s, 1}}}}};
    const QJsonObject risposta{{u"commands"_s, vecchi}, {u"outputDeviceId"_s, idA}};
    server.guasto(QJsonObject{{u"prefisso"_s, u"/api/remote/heartbeat"_s},
                              {u"stato"_s, 200},
                              {u"corpo"_s, QString::fromUtf8(QJsonDocument(risposta).toJson(QJsonDocument::Compact))},
                              {u"volte"_s, 1}});

    Apparecchio riavviato{std::make_shared<Api>(token, server.url())};
    aspetta(riavviato.archivio.scrivi(u"dispositivo"_s, idA));
    QSignalSpy elaborate(riavviato.telecomando.get(), &Telecomando::rispostaElaborata);
    aspetta(riavviato.telecomando->avvia(riavviato.api));
    ASSERT_TRUE(aspettaFinche([&] { return elaborate.size() >= 3; }, 5s));
    EXPECT_TRUE(riavviato.lettore.coda().isEmpty()) << ids(riavviato.lettore.coda()).join(u',').toStdString();
    EXPECT_DOUBLE_EQ(riavviato.lettore.volume(), 0.8);
    EXPECT_TRUE(riavviato.lettore.playlistMpv().isEmpty());

    // Commands sent once it is back are its own.
    aspetta(b.telecomando->avvia(b.api));
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore.inSpecchio(); }, 5s));
    b.lettore.impostaVolume(0.5);
    EXPECT_TRUE(aspettaFinche([&] { return riavviato.lettore.volume() == 0.5; }, 5s));
    aspetta(riavviato.telecomando->ferma());
}

// A killed output: what the server last heard from it comes back with every
// held heartbeat, and must not undo the user's pause.
TEST_F(DueDispositivi, LUscitaMortaNonTornaASuonare)
{
    bSpecchiaA();
    a.telecomando.reset();
    ASSERT_TRUE(dopoLUltimaNotizia());
    b.lettore.pausa();
    bool risuona = false;
    QObject ascolto; // goes before the player stops mirroring at the end
    QObject::connect(&b.lettore, &Lettore::cambiato, &ascolto, [&] { risuona = risuona || b.lettore.staSuonando(); });
    QSignalSpy elaborate(b.telecomando.get(), &Telecomando::rispostaElaborata);
    ASSERT_TRUE(aspettaFinche([&] { return elaborate.size() >= 2; }, 5s)) << "two held heartbeats answered";
    EXPECT_FALSE(risuona);
    EXPECT_FALSE(b.lettore.staSuonando());
}

// An output that hangs: its heartbeats still come, with the same old report,
// but it runs nothing. After a while without a newer report, the mirror
// stops and says so.
TEST_F(DueDispositivi, ComandoSenzaRispostaDellUscita)
{
    const QString idA = a.telecomando->idDispositivo();
    a.lettore.riproduci(a.libreria.mid(1), 0);
    ASSERT_TRUE(aspettaFinche([&] { return a.lettore.staSuonando(); }, 5s));
    a.telecomando.reset();
    ASSERT_TRUE(b.vede(idA, false)) << "its held heartbeat closed";
    const remoto::Dispositivo appeso(server.url(), token, idA.toStdString());
    QJsonObject ultimo = remoto::stato(ids(a.lettore.coda()), true, 1);
    ultimo[u"at"_s] = QDateTime::currentMSecsSinceEpoch(); // a time from 1970 would be no time at all

    QTimer battiti;
    QObject::connect(&battiti, &QTimer::timeout, [&] { appeso.battito(ultimo); });
    battiti.start(200);
    ASSERT_EQ(appeso.battito(ultimo).stato, 200);
    ASSERT_TRUE(aspetta(b.telecomando->scegliUscita(idA)));
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore.staSuonando(); }, 5s));

    b.lettore.avanti();
    ASSERT_TRUE(b.lettore.staSuonando());
    ASSERT_TRUE(aspettaFinche([&] { return !b.avvisi.isEmpty(); }, 5s));
    ASSERT_EQ(b.avvisi.size(), 1);
    EXPECT_TRUE(b.avvisi[0].startsWith(u"Comando non arrivato: ") && b.avvisi[0].endsWith(u" è scollegato?"))
        << b.avvisi[0].toStdString();
    EXPECT_FALSE(b.lettore.staSuonando());
    const double fermo = b.lettore.tempoFine();
    QTest::qWait(600); // past a tick of the mirror's clock
    EXPECT_EQ(b.lettore.tempoFine(), fermo) << "the position no longer runs";
    EXPECT_TRUE(b.lettore.inSpecchio());
}

// The server says the output is offline: the mirror stops and tells the user
// once, not with every answer.
TEST_F(DueDispositivi, UscitaFuoriLineaDettaUnaVolta)
{
    bSpecchiaA();
    const QString uscita = a.telecomando->idDispositivo();
    a.telecomando.reset();
    const auto risposta = [&](bool inLinea) {
        const QJsonObject stato{{u"queue"_s, QJsonArray{b.libreria.value(1)->id}}, {u"index"_s, 0},
                                {u"trackId"_s, b.libreria.value(1)->id}, {u"isPlaying"_s, true},
                                {u"position"_s, 5.0}, {u"at"_s, QDateTime::currentMSecsSinceEpoch() + 1000}};
        const QJsonObject r{{u"outputDeviceId"_s, uscita}, {u"outputOnline"_s, inLinea}, {u"outputState"_s, stato}};
        return QString::fromUtf8(QJsonDocument(r).toJson(QJsonDocument::Compact));
    };
    const auto guasto = [&](bool inLinea, int volte) {
        server.guasto(QJsonObject{{u"prefisso"_s, u"/api/remote/heartbeat"_s},
                                  {u"stato"_s, 200},
                                  {u"corpo"_s, risposta(inLinea)},
                                  {u"volte"_s, volte}});
    };
    QSignalSpy elaborate(b.telecomando.get(), &Telecomando::rispostaElaborata);
    guasto(false, -1);
    ASSERT_TRUE(aspettaFinche([&] { return elaborate.size() >= 6; }, 15s));
    EXPECT_EQ(b.avvisi, QStringList{u"Salotto non risponde: è scollegato?"_s});
    EXPECT_FALSE(b.lettore.staSuonando()) << "even when its last report said it played";
    const double fermo = b.lettore.tempoFine();
    QTest::qWait(600);
    EXPECT_EQ(b.lettore.tempoFine(), fermo);

    // Back online, then gone again: told again.
    server.togliGuasti();
    guasto(true, 1);
    guasto(false, -1);
    EXPECT_TRUE(aspettaFinche([&] { return b.avvisi.size() >= 2; }, 5s)) << b.avvisi.join(u" | ").toStdString();
    server.togliGuasti();
}

// Taking over a playback paused near its start leaves it paused here.
TEST_F(DueDispositivi, PresaDiUnaPausaVicinoAllInizio)
{
    presaDiUnaPausa(0.3); // no seek
}

TEST_F(DueDispositivi, PresaDiUnaPausaPiuAvanti)
{
    presaDiUnaPausa(12); // a seek once the list has opened, paused
}

// A choice of output answered after another output was learnt must not undo it.
TEST_F(DueDispositivi, SceltaSuperataNonVince)
{
    bSpecchiaA();
    const QString terzo = u"dev_terzo000000000"_s;
    QStringList uscite;
    QObject ascolto;
    QObject::connect(b.telecomando.get(), &Telecomando::cambiato, &ascolto, [&] {
        if (uscite.isEmpty() || uscite.last() != b.telecomando->idUscitaQml())
            uscite << b.telecomando->idUscitaQml();
    });
    server.guasto(QJsonObject{{u"prefisso"_s, u"/api/remote/output"_s}, {u"ritardoMs"_s, 1500}, {u"volte"_s, 1}});
    auto scelta = b.telecomando->scegliUscita(b.telecomando->idDispositivo());
    server.guasto(QJsonObject{
        {u"prefisso"_s, u"/api/remote/heartbeat"_s},
        {u"stato"_s, 200},
        {u"corpo"_s, QString::fromUtf8(QJsonDocument(QJsonObject{{u"outputDeviceId"_s, terzo}}).toJson(QJsonDocument::Compact))}});
    ASSERT_TRUE(aspettaFinche([&] { return b.telecomando->idUscita() == terzo; }, 5s));
    EXPECT_TRUE(aspetta(std::move(scelta)));
    EXPECT_FALSE(uscite.contains(b.telecomando->idDispositivo())) << uscite.join(u", ").toStdString();
    server.togliGuasti();
}

// A take-over cut short because another device became the output meanwhile
// leaves nothing behind: when that output goes, the queue from before comes back.
TEST(Presenza, PresaInterrottaNonResta)
{
    ServerDiProva server{opzioniServer()};
    TempiLettore tempiLettore = Apparecchio::tempiLettoreBrevi();
    tempiLettore.limitePartenza = 300ms; // the engine, paused by the mirror, never starts
    Apparecchio d{std::make_shared<Api>(server.token(), server.url()), Apparecchio::tempiBrevi(), tempiLettore};
    QSignalSpy elaborate(d.telecomando.get(), &Telecomando::rispostaElaborata);
    aspetta(d.telecomando->avvia(d.api));
    ASSERT_TRUE(aspettaFinche([&] { return elaborate.size() >= 2; }, 5s));

    const QStringList presi = ids(d.libreria.mid(0, 3));
    const QJsonObject presa{{u"action"_s, u"take_over"_s},
                            {u"value"_s, QJsonObject{{u"queue"_s, QJsonArray::fromStringList(presi)},
                                                     {u"index"_s, 0},
                                                     {u"position"_s, 5.0},
                                                     {u"isPlaying"_s, true}}}};
    const QJsonObject altrove{
        {u"outputDeviceId"_s, u"dev_altro0000000000"_s},
        {u"outputState"_s, QJsonObject{{u"queue"_s, QJsonArray{d.libreria[3]->id, d.libreria[4]->id}},
                                       {u"index"_s, 0},
                                       {u"trackId"_s, d.libreria[3]->id},
                                       {u"isPlaying"_s, false},
                                       {u"position"_s, 0.0},
                                       {u"at"_s, QDateTime::currentMSecsSinceEpoch()}}}};
    const auto corpo = [](const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); };
    server.guasto(QJsonObject{{u"prefisso"_s, u"/api/remote/heartbeat"_s},
                              {u"stato"_s, 200},
                              {u"corpo"_s, corpo(QJsonObject{{u"commands"_s, QJsonArray{presa}}})},
                              {u"volte"_s, 1}});
    // The report that starting the take-over makes is answered: another device plays.
    server.guasto(QJsonObject{{u"prefisso"_s, u"/api/remote/heartbeat"_s}, {u"stato"_s, 200}, {u"corpo"_s, corpo(altrove)}});
    ASSERT_TRUE(aspettaFinche([&] { return d.lettore.inSpecchio() && d.lettore.coda().size() == 2; }, 5s));
    const qsizetype prima = elaborate.size();
    ASSERT_TRUE(aspettaFinche([&] { return elaborate.size() > prima + 1; }, 5s)) << "the take-over gave up";

    server.togliGuasti(); // the real server knows no output
    ASSERT_TRUE(aspettaFinche([&] { return !d.lettore.inSpecchio(); }, 5s));
    EXPECT_FALSE(d.telecomando->idUscita());
    EXPECT_EQ(ids(d.lettore.coda()), presi) << ids(d.lettore.coda()).join(u',').toStdString();
    aspetta(d.telecomando->ferma());
}

// A take-over delivered while another device is the output would make two
// devices play: it is ignored.
TEST_F(DueDispositivi, PresaMentreLUscitaEAltroveIgnorata)
{
    bSpecchiaA();
    // Read before the reset; the forged answer below must still name a as the output.
    const QString uscita = a.telecomando->idDispositivo();
    a.telecomando.reset(); // only the mirror asks the server from now on
    QSignalSpy elaborate(b.telecomando.get(), &Telecomando::rispostaElaborata);
    // The track comes from b's own library, so the command could be carried out; only the other
    // output stands in its way.
    const QJsonObject presa{{u"action"_s, u"take_over"_s},
                            {u"value"_s, QJsonObject{{u"queue"_s, QJsonArray{b.libreria.value(0)->id}}, {u"isPlaying"_s, true}}}};
    server.guasto(QJsonObject{{u"prefisso"_s, u"/api/remote/heartbeat"_s},
                              {u"stato"_s, 200},
                              {u"corpo"_s, QString::fromUtf8(QJsonDocument(QJsonObject{{u"commands"_s, QJsonArray{presa}}, {u"outputDeviceId"_s, uscita}})
                                                                 .toJson(QJsonDocument::Compact))},
                              {u"volte"_s, 1}});
    // Two processed answers are needed: the heartbeat already held when the fault was set gets a
    // normal reply, and the next one carries the take-over.
    ASSERT_TRUE(aspettaFinche([&] { return elaborate.size() >= 2; }, 5s));
    QTest::qWait(500); // what a take-over starts reaches the engine through the player's chain
    EXPECT_TRUE(b.lettore.inSpecchio());
    // Being in mirror mode would not show whether sound had started as well; the engine's empty
    // playlist does.
    EXPECT_TRUE(b.lettore.playlistMpv().isEmpty()) << "nothing was opened here";
}

// The loop's waits, driven: offline it only checks every 10 s; a server
// that is gone is retried after 3, 6, 9 ... 30 s.
TEST(Presenza, FuoriLineaEServerAssente)
{
    ServerDiProva server{opzioniServer()};
    const QString token = server.token();
    Apparecchio d{std::make_shared<Api>(token, server.url())};
    Apparecchio testimone{std::make_shared<Api>(token, server.url())};
    QList<std::chrono::milliseconds> attese;
    QObject contesto;
    // Each wait the loop asks for is written down and replaced by 5 milliseconds, so minutes of
    // waiting can be checked in moments.
    d.telecomando->attendi = [&](std::chrono::milliseconds t) {
        attese << t;
        // The context is passed as a parameter because a coroutine keeps its parameters in its own
        // frame, whereas the captures of this temporary lambda would be gone once it resumes.
        return [](QObject *c) -> QCoro::Task<> { co_await asincrono::pausa(c, 5ms); }(&contesto);
    };
    // Set before the start, so even the first round of the loop finds the device offline.
    d.inLinea = false;
    aspetta(d.telecomando->avvia(d.api));
    ASSERT_TRUE(aspettaFinche([&] { return attese.size() >= 3; }, 5s));
    EXPECT_EQ(attese.value(0), 10s);
    EXPECT_EQ(attese.value(2), 10s);
    // The second device looks from the server's side: if d had sent a heartbeat, two devices would
    // be listed.
    aspetta(testimone.telecomando->avvia(testimone.api));
    ASSERT_TRUE(testimone.elencoDiventa([&](const QList<Dispositivo> &e) { return e.size() == 1; }))
        << "no heartbeat while offline";

    // A 200 that is not our answer (a portal's page) is a failure, not a reason to ask again at once.
    server.guasto(QJsonObject{{u"prefisso"_s, u"/api/remote/heartbeat"_s}, {u"stato"_s, 200}, {u"corpo"_s, u"<html>accedi al wifi</html>"_s}});
    // Nothing runs between the clearing and the switch to online, so no further 10-second wait can
    // slip in ahead of the 3 and 6.
    attese.clear();
    d.inLinea = true;
    ASSERT_TRUE(aspettaFinche([&] { return attese.size() >= 2; }, 5s));
    EXPECT_EQ(attese.mid(0, 2), (QList<std::chrono::milliseconds>{3s, 6s}));
    server.togliGuasti();
    // The error count must be back at 0 first, or the next series would not start from 3 seconds.
    ASSERT_TRUE(aspettaFinche([&] { return d.telecomando->errori() == 0; }, 5s));

    server.ferma();
    attese.clear();
    ASSERT_TRUE(aspettaFinche([&] { return attese.size() >= 12; }, 10s));
    // The nth failure waits 3 times n seconds, capped at 30: the tenth reaches 30 and the eleventh
    // would be 33. Unshortened, these twelve waits add up to 225 seconds.
    const QList<std::chrono::milliseconds> attesi{3s, 6s, 9s, 12s, 15s, 18s, 21s, 24s, 27s, 30s, 30s, 30s};
    EXPECT_EQ(attese.mid(0, 12), attesi);
    // The server is already gone, so stopping has to complete without an answer from it.
    aspetta(d.telecomando->ferma());
    aspetta(testimone.telecomando->ferma());
}

// The identity is made once and kept; the name follows the rules.
TEST(Presenza, IdentitaENomeRestano)
{
    ServerDiProva server{opzioniServer()};
    Apparecchio d{std::make_shared<Api>(server.token(), server.url())};
    aspetta(d.telecomando->avvia(d.api));
    const QString id = d.telecomando->idDispositivo();
    // The id in use must be the stored one, since that is what a later start finds.
    EXPECT_EQ(aspetta(d.archivio.leggi(u"dispositivo"_s)), id);
    EXPECT_EQ(d.telecomando->nome(), u"Computer");
    aspetta(d.telecomando->rinomina(QString(80, u'z')));
    EXPECT_EQ(d.telecomando->nome(), QString(60, u'z'));
    // Renamed while presence is running: the server must learn the new name without a restart.
    EXPECT_TRUE(d.elencoDiventa([&](const QList<Dispositivo> &e) { return e.size() == 1 && e[0].nome == QString(60, u'z'); }))
        << "the new name reaches the server";
    aspetta(d.telecomando->ferma());
    // A second start on the same store must find the id and the shortened name again, not make new
    // ones.
    aspetta(d.telecomando->avvia(d.api));
    EXPECT_EQ(d.telecomando->idDispositivo(), id);
    EXPECT_EQ(d.telecomando->nome(), QString(60, u'z'));
    // A blank name does not stay as blanks: the device goes back to its default.
    aspetta(d.telecomando->rinomina(u"   "_s));
    EXPECT_EQ(d.telecomando->nome(), u"Computer");
    aspetta(d.telecomando->ferma());
}

} // namespace
