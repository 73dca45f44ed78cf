// The player's rules with an engine that obeys at once, so that every step
// can be checked; the real libmpv has its own tests.
#include "con_motore_finto.h"

#include "api/flussi_sessione.h"
#include "player/audio_account.h"
#include "player/lettore.h"
#include "segreti/archivio_ripiego.h"
#include "registro/registro.h"

#include "attese.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::brani;
using prova::brevi;
using prova::ConMotore;
using prova::ids;

namespace {

TEST(LettoreSenzaMotore, RiproduciScegliEFiltra)
{
    // The factory gives no engine, so the player has to keep the queue, the index and the time by
    // its own clock.
    Lettore l([] { return nullptr; }, brevi());
    const auto cinque = brani(5);
    // A start outside the queue is brought to the nearest end: 99 becomes 4, and -3 becomes 0.
    l.riproduci(cinque, 99);
    EXPECT_EQ(l.indice(), 4);
    l.riproduci(cinque, -3);
    EXPECT_EQ(l.indice(), 0);
    EXPECT_TRUE(l.staSuonando());

    // Offline: only local and downloaded tracks; the start moves to the first kept one.
    l.inLinea = [] { return false; };
    l.fileScaricato = [](const QString &id) { return id == u"4" ? std::optional<QString>(u"/off/4.flac"_s) : std::nullopt; };
    auto conLocale = brani(5);
    conLocale[1]->percorso = u"/musica/2.flac"_s;
    // Track 2 has a local path and track 4 a downloaded file, so those two remain. The requested
    // start, track 3, is dropped, and playback begins from index 0.
    l.riproduci(conLocale, 2);
    EXPECT_EQ(ids(l.coda()), (QStringList{u"2"_s, u"4"_s}));
    EXPECT_EQ(l.indice(), 0);
    // Here the requested track survives the filter: it stays current although its index falls from
    // 3 to 1.
    l.riproduci(conLocale, 3);
    EXPECT_EQ(l.corrente()->id, u"4");

    l.fileScaricato = [](const QString &) { return std::optional<QString>(); };
    const QList<BranoRef> prima = l.coda();
    l.riproduci(brani(3));
    EXPECT_EQ(l.avviso(), u"Senza connessione: questo brano non è scaricato.");
    EXPECT_EQ(l.coda(), prima) << "the queue is left as it was";

    l.inLinea = [] { return true; };
    // The order is random, so only the set of ids can be compared, after sorting. Playing
    // something also clears the earlier warning.
    l.riproduci(cinque, 2, true);
    EXPECT_EQ(l.indice(), 0);
    QStringList mescolati = ids(l.coda());
    std::sort(mescolati.begin(), mescolati.end());
    EXPECT_EQ(mescolati, ids(cinque));
    EXPECT_TRUE(l.avviso().isEmpty());
}

TEST(LettoreSenzaMotore, TrasportoEOrologio)
{
    Lettore l([] { return nullptr; }, brevi());
    l.riproduci(brani(3, 2));
    // The list reaches the engine after riproduci returns, so the transport commands must wait for
    // it.
    ASSERT_TRUE(aspettaFinche([&] { return l.motore()->playlist().size() == 3; }, std::chrono::seconds(1)));
    l.avanti();
    l.avanti();
    l.avanti();
    EXPECT_EQ(l.indice(), 0) << "wraps after the last";
    l.indietro();
    EXPECT_EQ(l.indice(), 2) << "at 3 s or less, back to the previous (the last from the first)";
    // 0.75 of a 2 s track is 1.5 s: secondi() gives the whole seconds, tempoFine() keeps the
    // fraction.
    l.vaiA(0.75);
    EXPECT_EQ(l.secondi(), 1);
    EXPECT_DOUBLE_EQ(l.tempoFine(), 1.5);
    // A time past the end stops at the duration, 2 s.
    l.vaiASecondi(99);
    EXPECT_EQ(l.secondi(), 2);

    // The clock plays on: a 2-second track ends and the next starts.
    l.salta(0);
    ASSERT_TRUE(aspettaFinche([&] { return l.indice() == 1; }, std::chrono::seconds(2)));
    l.playPausa();
    EXPECT_FALSE(l.staSuonando());
    const int fermoA = l.indice();
    const double secondi = l.secondi();
    // The condition is never true: this just lets the event loop run for 30 ms, in which a paused
    // clock must not move.
    aspettaFinche([] { return false; }, std::chrono::milliseconds(30));
    EXPECT_EQ(l.indice(), fermoA);
    EXPECT_EQ(l.secondi(), secondi);

    // The volume goes from 0 to 1 here, and a higher value is cut to 1.
    l.impostaVolume(1.7);
    EXPECT_EQ(l.volume(), 1.0);
    EXPECT_EQ(l.avanzamento(), secondi / 2);
    aspetta(l.svuota());
    EXPECT_TRUE(l.coda().isEmpty());
    EXPECT_EQ(l.indice(), -1);
    EXPECT_FALSE(l.corrente());
    EXPECT_EQ(l.avanzamento(), 0);
    // With an empty queue there is no index to move to, so these calls must return without
    // touching anything.
    l.salta(3);
    l.avanti();
    l.indietro(); // nothing to do, nothing breaks
}

TEST(LettoreConMotore, CollegaERiproduci)
{
    ConMotore c;
    // The engine counts the volume up to 100 and receives it as soon as it is connected.
    EXPECT_TRUE(c.motore->comandi.contains(u"volume 80"_s));

    QList<QStringList> cambi;
    // The callback gets the queue from the current track onwards: starting at index 1 of 4 it
    // reports 2, 3 and 4.
    c.lettore.alCambioBrano = [&](const QList<BranoRef> &daQui) { cambi << ids(daQui); };
    // Two queues in quick succession: the engine opens only the second.
    c.lettore.riproduci(brani(2));
    c.lettore.riproduci(brani(4), 1);
    // The opening runs in a chain of pending steps. Letting it finish shows that the first queue,
    // already replaced, was skipped.
    c.finisciCatena();
    EXPECT_EQ(c.motore->comandi.filter(u"apri"_s), QStringList{u"apri 1"_s});
    EXPECT_EQ(c.motore->voci, c.attesi());
    EXPECT_EQ(c.motore->intestazioni.value(u"Authorization"_s), u"Bearer tok");
    EXPECT_EQ(cambi.last(), (QStringList{u"2"_s, u"3"_s, u"4"_s}));

    c.motore->annunciaBrano(2);
    EXPECT_EQ(c.lettore.indice(), 2);
    EXPECT_EQ(cambi.last(), (QStringList{u"3"_s, u"4"_s}));
    EXPECT_TRUE(testoRegistro().contains(u"brano 3/4: Brano 3 - Artista"_s));

    // The position is in milliseconds and the duration in seconds. At 2.5 s, still within the
    // first 3, going back is left to the engine.
    emit c.motore->posizione(2500, 200);
    EXPECT_EQ(c.lettore.secondi(), 2);
    c.lettore.indietro();
    EXPECT_EQ(c.motore->comandi.last(), u"indietro");
    emit c.motore->posizione(4500, 200);
    c.lettore.indietro();
    EXPECT_EQ(c.motore->comandi.last(), u"cerca 0") << "after 3 s the track restarts";
    c.lettore.salta(1);
    EXPECT_EQ(c.motore->comandi.last(), u"salta 1");
    // Half of the 200 s reported as the duration is second 100.
    c.lettore.vaiA(0.5);
    EXPECT_EQ(c.motore->comandi.last(), u"cerca 100");
}

TEST(LettoreConMotore, ErroriDelFlusso)
{
    ConMotore c;
    int controlli = 0;
    c.lettore.controllaSessione = [&] { ++controlli; };
    c.lettore.riproduci(brani(2));
    // An address that does not open also triggers one check of the session, besides the readable
    // warning.
    emit c.motore->errore(u"Failed to open http://server.prova/api/library/stream/1."_s);
    EXPECT_EQ(c.lettore.avviso(), u"Non riesco ad aprire il brano dal server.");
    EXPECT_EQ(controlli, 1);
}

TEST(LettoreConMotore, RiposoAFineCodaEPoiPlay)
{
    ConMotore c;
    c.lettore.riproduci(brani(2));
    c.finisciCatena();
    c.motore->annunciaBrano(0);
    emit c.motore->suonando(true);
    // Three seconds of positions make this a track that was really played; otherwise going idle
    // would look like a failure and start the recovery.
    for (int p = 0; p <= 3000; p += 250)
        emit c.motore->posizione(p, 200);
    // The engine must also confirm that it is idle when asked. The player stops only after that
    // answer, hence the wait below.
    c.motore->aRiposoRisposta = true;
    emit c.motore->riposo();
    ASSERT_TRUE(aspettaFinche([&] { return c.lettore.fermo(); }, std::chrono::seconds(1)));
    EXPECT_FALSE(c.lettore.staSuonando());

    // While stopped, a stream error shows nothing.
    emit c.motore->errore(u"Failed to open http://server.prova/api/library/stream/2."_s);
    EXPECT_TRUE(c.lettore.avviso().isEmpty());

    // Clearing the list first makes sure that the opening found below is a new one, caused by Play
    // on a stopped player.
    c.motore->comandi.clear();
    c.lettore.playPausa();
    c.finisciCatena();
    ASSERT_TRUE(aspettaFinche([&] { return c.motore->comandi.contains(u"apri 0"_s); }, std::chrono::seconds(1)));
    EXPECT_FALSE(c.lettore.fermo());
    EXPECT_TRUE(c.lettore.staSuonando());
}

TEST(CodaConMotore, OgniModificaTieneIlMotoreUgualeAllaCoda)
{
    ConMotore c;
    const auto tutti = brani(12);
    c.lettore.riproduci(tutti.mid(0, 4), 1);
    c.finisciCatena();
    // The rule that each edit must keep: the engine's entries match the queue in content and
    // order, and there is one mark per track.
    const auto controlla = [&](const char *dopo) {
        EXPECT_EQ(c.motore->voci, c.attesi()) << dopo;
        EXPECT_EQ(c.lettore.segni().size(), c.lettore.coda().size()) << dopo;
    };

    // Tracks added this way go after the current one and before the rest, and carry a mark: with 2
    // current, 5 and 6 land ahead of 3.
    aspetta(c.lettore.aggiungiInCoda({tutti[4], tutti[5]}));
    controlla("aggiungi in coda");
    EXPECT_EQ(ids(c.lettore.coda()), (QStringList{u"1"_s, u"2"_s, u"5"_s, u"6"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(c.lettore.mieiInAttesa(), 2);
    aspetta(c.lettore.aggiungiInCoda({tutti[6]}));
    EXPECT_EQ(ids(c.lettore.coda()).mid(2, 3), (QStringList{u"5"_s, u"6"_s, u"7"_s})) << "after the earlier batch";
    // The second argument sends the track to the end of the queue instead, without a mark.
    aspetta(c.lettore.aggiungiInCoda({tutti[7]}, true));
    EXPECT_EQ(c.lettore.coda().last()->id, u"8");
    EXPECT_FALSE(c.lettore.segni().last());
    aspetta(c.lettore.inserisciDopo({tutti[8]}));
    EXPECT_EQ(c.lettore.coda()[2]->id, u"9") << "right after the current, ahead of the marked ones";
    controlla("inserisci dopo");

    aspetta(c.lettore.togli(3));
    controlla("togli");
    // Index 1 is the current track, 0 lies before it and 99 is outside the queue: none of the
    // three is removed, as the checks on track 2 further down confirm.
    aspetta(c.lettore.togli(1));
    aspetta(c.lettore.togli(0));
    aspetta(c.lettore.togli(99));
    controlla("togli fuori posto");

    aspetta(c.lettore.sposta(2, 6));
    controlla("sposta in giù");
    // The third argument sets the mark of the moved entry, which lands exactly at index 3.
    aspetta(c.lettore.sposta(7, 3, false));
    controlla("sposta in su");
    EXPECT_FALSE(c.lettore.segni()[3]);
    // The current track can neither be moved nor have its place taken by another entry.
    aspetta(c.lettore.sposta(1, 4));
    aspetta(c.lettore.sposta(4, 1));
    controlla("sposta sul corrente: niente");

    // With equal indexes nothing moves, and only the mark changes.
    aspetta(c.lettore.sposta(5, 5, true));
    EXPECT_TRUE(c.lettore.segni()[5]);
    aspetta(c.lettore.sposta(5, 5, false));
    EXPECT_FALSE(c.lettore.segni()[5]);

    // Shuffling is random, so a single round could keep the right order by luck.
    for (int volta = 0; volta < 5; ++volta) {
        aspetta(c.lettore.sposta(2, 2, true));
        const QString primoMio = c.lettore.coda()[2]->id;
        aspetta(c.lettore.mescolaProssimi());
        controlla("mescola");
        EXPECT_EQ(c.lettore.coda()[2]->id, primoMio) << "marked entries stay first";
        EXPECT_EQ(c.lettore.coda()[1]->id, u"2") << "the current track stays";
    }
    const auto numeri = [&] {
        QList<int> n;
        for (int i = 0; i < c.lettore.coda().size(); ++i)
            n << c.lettore.numeroVoce(i);
        return n;
    };
    QList<int> distinti = numeri();
    // std::unique compares neighbours only, so the numbers have to be sorted before it can find a
    // duplicate.
    std::sort(distinti.begin(), distinti.end());
    EXPECT_EQ(std::unique(distinti.begin(), distinti.end()), distinti.end()) << "queue numbers are unique";
    // The number follows a track through moves and leads back to its present index; an unknown
    // number gives -1.
    const int numeroDel2 = c.lettore.numeroVoce(1);
    EXPECT_EQ(c.lettore.posizioneVoce(numeroDel2), 1);
    EXPECT_EQ(c.lettore.posizioneVoce(-5), -1);

    // A new queue sharing tracks keeps their numbers.
    c.lettore.riproduci({tutti[1], tutti[10]});
    EXPECT_EQ(c.lettore.numeroVoce(0), numeroDel2);
    // The numbers survive a new queue but the marks do not.
    EXPECT_TRUE(c.lettore.segni() == QList<bool>(2, false));
}

// Edits made before the opening ran reach the engine exactly once.
TEST(CodaConMotore, LeModificheSubitoDopoRiproduciArrivanoUnaVolta)
{
    ConMotore c;
    const auto tutti = brani(100);
    c.lettore.riproduci(tutti.mid(0, 5));
    // The three edits are started without waiting, so the queue changes at once while the engine
    // has yet to open it.
    auto dopo = c.lettore.inserisciDopo({tutti[99]});
    // The indexes refer to the queue left by the previous edit: 1 100 2 3 4 5 loses index 4, the
    // track 4, and then index 3 moves to 2, giving 1 100 3 2 5.
    auto via = c.lettore.togli(4);
    auto su = c.lettore.sposta(3, 2);
    aspetta(std::move(dopo));
    aspetta(std::move(via));
    aspetta(std::move(su));
    EXPECT_EQ(ids(c.lettore.coda()), (QStringList{u"1"_s, u"100"_s, u"3"_s, u"2"_s, u"5"_s}));
    EXPECT_EQ(c.motore->voci, c.attesi());
}

// A start reported by the old playlist after a new queue was asked for.
TEST(LettoreConMotore, UnInizioDellaVecchiaListaNonTocca)
{
    ConMotore c;
    c.lettore.riproduci(brani(5));
    c.finisciCatena();
    c.motore->annunciaBrano(0);
    QList<QStringList> cambi;
    c.lettore.alCambioBrano = [&](const QList<BranoRef> &daQui) { cambi << ids(daQui); };
    // Tracks 6, 7 and 8, none of which is in the old queue, so a mix-up between the two lists
    // would show.
    const auto nuovi = brani(8).mid(5);
    c.lettore.riproduci(nuovi);
    // Drops what riproduci itself reported, so that anything found later comes from the engine's
    // announcements.
    cambi.clear();
    c.motore->annunciaBrano(2); // still the old list in the engine
    EXPECT_EQ(c.lettore.indice(), 0);
    EXPECT_TRUE(cambi.isEmpty());
    c.finisciCatena();
    // Once the new list is open, the same kind of announcement is accepted: index 1 is track 7,
    // reported a single time.
    c.motore->annunciaBrano(1);
    EXPECT_EQ(c.lettore.indice(), 1);
    EXPECT_EQ(cambi, QList<QStringList>{(QStringList{u"7"_s, u"8"_s})});
}

TEST(LettoreConMotore, UnAperturaFallitaFermaEDiceCheRiprova)
{
    ConMotore c;
    c.motore->apriFallisce = true;
    c.lettore.riproduci(brani(3));
    // The opening fails after riproduci has returned, so the stop has to be waited for.
    ASSERT_TRUE(aspettaFinche([&] { return c.lettore.fermo(); }, std::chrono::seconds(1)));
    EXPECT_FALSE(c.lettore.staSuonando());
    EXPECT_EQ(c.lettore.avviso(), u"Non riesco a far partire la coda: premi Play per riprovare.");
    EXPECT_TRUE(testoRegistro().contains(u"apertura non riuscita: apertura rifiutata"_s));

    c.motore->apriFallisce = false;
    // The queue was kept through the failure, so Play can open it again from the same track.
    c.lettore.playPausa();
    c.finisciCatena();
    EXPECT_TRUE(c.motore->comandi.contains(u"apri 0"_s));
    EXPECT_FALSE(c.lettore.fermo());
    EXPECT_TRUE(c.lettore.staSuonando());
}

// The engine pauses on the end of the last item and never goes idle.
TEST(LettoreConMotore, LaFineDellUltimoBranoFerma)
{
    ConMotore c;
    c.lettore.riproduci(brani(2));
    c.finisciCatena();
    c.motore->annunciaBrano(0);
    emit c.motore->suonando(true);
    // The end of an item stops the player only if no other follows; here the second is still to
    // come.
    emit c.motore->completato(true);
    EXPECT_FALSE(c.lettore.fermo()) << "not the last";
    c.motore->annunciaBrano(1);
    // Far less than the 2 s that normally count as played, so what follows depends on the jump to
    // the end.
    emit c.motore->posizione(250, 200);
    c.lettore.vaiA(1.0); // dragged to the end: it played, it did not fail
    emit c.motore->completato(true);
    EXPECT_TRUE(c.lettore.fermo());
    EXPECT_EQ(c.lettore.statoRipresa(), Ripresa::Stato::nessuna);
    EXPECT_FALSE(c.lettore.staSuonando());
    c.lettore.playPausa();
    // Two openings in all: the one from riproduci and the one from Play after the stop.
    ASSERT_TRUE(aspettaFinche([&] { return c.motore->comandi.filter(u"apri"_s).size() == 2; }, std::chrono::seconds(1)));
    EXPECT_EQ(c.motore->comandi.filter(u"apri"_s).last(), u"apri 1") << "from the current track";
}

TEST(CodaConMotore, MescolaConPenultimoNonFaNiente)
{
    ConMotore c;
    // Index 2 of 4 leaves a single track to come, and one track has no other order.
    c.lettore.riproduci(brani(4), 2);
    c.finisciCatena();
    const QStringList prima = ids(c.lettore.coda());
    aspetta(c.lettore.mescolaProssimi());
    EXPECT_EQ(ids(c.lettore.coda()), prima);
}

TEST(CodaConMotore, SenzaBranoCorrenteAggiungereAvvia)
{
    ConMotore c;
    // With nothing current there is no place to insert after: the tracks become the queue and the
    // first one becomes current. They still keep their marks.
    aspetta(c.lettore.aggiungiInCoda(brani(2)));
    EXPECT_EQ(c.lettore.indice(), 0);
    EXPECT_EQ(c.lettore.segni(), QList<bool>(2, true));
    aspetta(c.lettore.svuota());
    aspetta(c.lettore.aggiungiInCoda(brani(2), true));
    EXPECT_EQ(c.lettore.segni(), QList<bool>(2, false));

    c.lettore.inLinea = [] { return false; };
    // Unlike riproduci, which warns when no track can play offline, an insertion leaves both the
    // queue and the warning alone.
    aspetta(c.lettore.inserisciDopo(brani(3)));
    EXPECT_EQ(c.lettore.coda().size(), 2) << "offline, tracks that cannot play are ignored";
    EXPECT_TRUE(c.lettore.avviso().isEmpty());
}

TEST(CodaConMotore, UnaModificaDiUnaVecchiaCodaNonArrivaAllaNuova)
{
    ConMotore c;
    const auto tutti = brani(8);
    c.lettore.riproduci(tutti.mid(0, 3));
    // The edit is held unfinished while a second queue replaces the one it belongs to.
    auto modifica = c.lettore.aggiungiInCoda({tutti[7]});
    c.lettore.riproduci(tutti.mid(3, 3));
    aspetta(std::move(modifica));
    c.finisciCatena();
    EXPECT_EQ(c.motore->voci, c.attesi());
    // Track 8 was meant for the first queue: sending it now would leave the engine with an entry
    // that the new queue does not have.
    EXPECT_EQ(c.motore->comandi.filter(u"aggiungi"_s).size(), 0);
}

} // namespace

namespace {

TEST(LettoreConMotore, LUscitaDallAccountSvuotaIlLettore)
{
    ConMotore c;
    c.lettore.riproduci(brani(3));
    c.finisciCatena();
    QTemporaryDir dir;
    ArchivioRipiego archivio(dir.filePath(u"f.json"_s), ArchivioRipiego::chiaviSegreteDelProgramma());
    Sessione sessione(archivio);
    aspetta(sessione.salva(u"t"_s));
    const Sso sso(u"http://127.0.0.1:9"_s); // nobody there: signing out never waits for it
    // Signing out runs the callback that stops the account's audio as part of its sequence, so by
    // the end both the queue and the engine's list are empty and the saved token is gone.
    aspetta(sequenzaUscita(sessione, sso, [&] { return fermaAudioDellAccount(c.lettore); }));
    EXPECT_TRUE(c.lettore.coda().isEmpty());
    EXPECT_EQ(c.lettore.indice(), -1);
    EXPECT_FALSE(c.lettore.staSuonando());
    EXPECT_TRUE(c.motore->voci.isEmpty());
    EXPECT_FALSE(aspetta(sessione.token()));
}

} // namespace
