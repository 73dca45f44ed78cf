// Mirror mode: the player shows another device's queue and sends it every
// command; the engine hears none of it.
#include "con_motore_finto.h"
#include "uscita_registrata.h"

#include "player/lettore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

#include "sample/album.h"

#include "testi_leggibili.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::brani;
using prova::ConMotore;
using prova::ids;
using prova::UscitaRegistrata;

namespace {

// Drives the player through mirror mode with a fake engine on one side and a recording output on
// the other. The tests hand in state reports as JSON through mostra, or call the player's own
// commands, then compare the queue, index and position shown with the commands that reached either
// side. Time is the ora field, installed as the player's clock, so the age of a report is exact
// and changes when a test moves it. The tests enter the mirror with diventaSpecchio before showing
// a report; smettiSpecchio brings the local queue back unless told to keep the mirrored one.
struct InSpecchio : ConMotore
{
    UscitaRegistrata uscita;
    qint64 ora = 1'000'000;
    // Ids run from "1" to "20", so a letter such as "x" in a report stands for a track this device
    // does not have.
    QList<BranoRef> libreria = brani(20);

    InSpecchio()
    {
        lettore.oraMs = [this] { return ora; };
    }
    BranoRef trova(const QString &id) const
    {
        for (const BranoRef &b : libreria)
            if (b->id == id)
                return b;
        // Null means unknown here: the mirror leaves such an entry out of the queue, or builds a
        // placeholder if it is the current one.
        return nullptr;
    }
    Specchio::Esito mostra(const QJsonObject &stato)
    {
        return lettore.mostraRemoto(stato, [this](const QString &id) { return trova(id); });
    }
};

void aspettaUnGiro()
{
    // Waiting must keep the event loop running, because the mirror's clock ticks there; a plain
    // sleep would leave the estimate where it was.
    QTest::qWait(60);
}

QJsonArray elenco(std::initializer_list<const char *> ids)
{
    QJsonArray a;
    for (const char *id : ids)
        a.append(QString::fromUtf8(id));
    return a;
}

TEST(Specchio, DiventaEStaccaRidaLaCodaLocale)
{
    InSpecchio s;
    s.lettore.riproduci(brani(4), 2);
    s.finisciCatena();
    s.motore->annunciaBrano(2);
    emit s.motore->posizione(42'000, 200);
    // Drops the commands of the opening, so that the check below sees just what entering the
    // mirror sends to the engine.
    s.motore->comandi.clear();

    s.lettore.diventaSpecchio(&s.uscita);
    EXPECT_TRUE(s.lettore.inSpecchio());
    EXPECT_EQ(s.lettore.nomeUscita(), u"Salotto");
    EXPECT_EQ(s.motore->comandi, QStringList{u"pausa"_s}) << "this engine goes quiet";
    // The report is stamped with the present time, so its 10 s are shown as they are, with no age
    // added.
    s.mostra({{u"queue"_s, elenco({"7", "8"})}, {u"index"_s, 1}, {u"isPlaying"_s, true}, {u"position"_s, 10.0},
              {u"at"_s, s.ora}, {u"trackId"_s, u"8"_s}});
    EXPECT_EQ(ids(s.lettore.coda()), (QStringList{u"7"_s, u"8"_s}));
    EXPECT_EQ(s.lettore.indice(), 1);

    // The engine's own events are not the output's.
    s.motore->annunciaBrano(0);
    emit s.motore->suonando(false);
    emit s.motore->posizione(1'000, 200);
    EXPECT_EQ(s.lettore.indice(), 1);
    EXPECT_TRUE(s.lettore.staSuonando());
    EXPECT_EQ(s.lettore.secondi(), 10);

    // Without an argument the saved local state returns: index 2 and the 42 s the engine had
    // reported before the mirror, not the 1 s it reported during it. It comes back paused even
    // though the mirror was showing a playing track.
    s.lettore.smettiSpecchio();
    EXPECT_FALSE(s.lettore.inSpecchio());
    EXPECT_EQ(ids(s.lettore.coda()), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(s.lettore.indice(), 2);
    EXPECT_EQ(s.lettore.secondi(), 42);
    EXPECT_FALSE(s.lettore.staSuonando());
    s.motore->comandi.clear();
    s.lettore.avanti();
    EXPECT_EQ(s.motore->comandi, QStringList{u"avanti"_s}) << "commands reach this engine again";

    // Arriving: the mirrored queue stays for the take-over.
    s.lettore.diventaSpecchio(&s.uscita);
    s.mostra({{u"queue"_s, elenco({"9"})}, {u"trackId"_s, u"9"_s}});
    // With true the saved local queue is not put back, so the single mirrored track is still
    // there.
    s.lettore.smettiSpecchio(true);
    EXPECT_EQ(ids(s.lettore.coda()), QStringList{u"9"_s});
}

TEST(Specchio, CodaRemotaConFinestraEBraniSconosciuti)
{
    InSpecchio s;
    s.lettore.diventaSpecchio(&s.uscita);
    // Offset window; "x" is not in this library, the current "y" neither.
    s.mostra({{u"queue"_s, elenco({"1", "x", "2", "3", "y", "4"})}, {u"index"_s, 4}, {u"queueOffset"_s, 120},
              {u"trackId"_s, u"y"_s}, {u"title"_s, u"Ignoto"_s}, {u"duration"_s, 61.6}, {u"cover"_s, u"http://c/y.jpg"_s}});
    EXPECT_EQ(ids(s.lettore.coda()), (QStringList{u"y"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s}))
        << "the current entry is missing here: c stays 0 and its placeholder goes there";
    EXPECT_EQ(s.lettore.indiciRemoti(), (QList<int>{124, 120, 122, 123, 125}));
    EXPECT_EQ(s.lettore.indice(), 0);
    const BranoRef segnaposto = s.lettore.corrente();
    EXPECT_EQ(segnaposto->titolo, u"Ignoto");
    // The reported 61.6 s are rounded to whole seconds, not cut to 61.
    EXPECT_EQ(segnaposto->durataSecondi, 62);
    EXPECT_EQ(segnaposto->album()->copertina, u"http://c/y.jpg");

    // Callers pass a row of the queue shown here, and the command must carry the output's own
    // position: row 3 is "3", at 123. Sending the row itself would start another track there.
    s.lettore.salta(3);
    EXPECT_EQ(s.uscita.comandi.last(), u"play_queue_index [123]");
    EXPECT_EQ(s.lettore.indice(), 3);

    // With each entry known there is no placeholder, and the mapping is rebuilt from the new
    // report: rows 0 to 2 are now 120 to 122.
    s.mostra({{u"queue"_s, elenco({"1", "2", "3"})}, {u"index"_s, 2}, {u"queueOffset"_s, 120}, {u"trackId"_s, u"3"_s}});
    s.lettore.salta(2);
    EXPECT_EQ(s.uscita.comandi.last(), u"play_queue_index [122]");

    // No title: "Brano"; an index past the list: the placeholder goes at the end.
    s.mostra({{u"queue"_s, elenco({"1"})}, {u"index"_s, 7}, {u"trackId"_s, u"z"_s}});
    EXPECT_EQ(ids(s.lettore.coda()), (QStringList{u"z"_s, u"1"_s})) << "c stays 0 when the index is not reached";
    EXPECT_EQ(s.lettore.corrente()->titolo, u"Brano");
    // A report with no fields is still shown, as an empty queue with no current track, rather than
    // leaving the previous one on screen.
    s.mostra({});
    EXPECT_TRUE(s.lettore.coda().isEmpty());
    EXPECT_EQ(s.lettore.indice(), -1);
}

TEST(Specchio, PosizioneStimataSenzaPassareLaDurata)
{
    InSpecchio s;
    s.lettore.diventaSpecchio(&s.uscita);
    // The report is 4 s old and says playing, so the estimate is 190.5 + 4 = 194.5 s.
    s.mostra({{u"queue"_s, elenco({"1"})}, {u"trackId"_s, u"1"_s}, {u"isPlaying"_s, true}, {u"position"_s, 190.5},
              {u"at"_s, s.ora - 4000}});
    EXPECT_DOUBLE_EQ(s.lettore.tempoFine(), 194.5);
    // A minute more would give 254.5 s, beyond the 200 s of the track.
    s.ora += 60'000;
    aspettaUnGiro(); // one tick of the mirror's clock
    EXPECT_DOUBLE_EQ(s.lettore.tempoFine(), 200) << "never past the track's duration";
    s.lettore.playPausa();
    EXPECT_EQ(s.uscita.comandi.last(), u"pause");
    EXPECT_FALSE(s.lettore.staSuonando());
    s.ora += 60'000;
    aspettaUnGiro();
    EXPECT_DOUBLE_EQ(s.lettore.tempoFine(), 200) << "paused: it stays";
}

TEST(Specchio, OgniComandoVaAllUscitaConLaSuaStima)
{
    InSpecchio s;
    s.lettore.diventaSpecchio(&s.uscita);
    s.mostra({{u"queue"_s, elenco({"1", "2", "3"})}, {u"index"_s, 1}, {u"trackId"_s, u"2"_s}, {u"position"_s, 10.0},
              {u"at"_s, s.ora}});
    s.motore->comandi.clear();

    // At 10 s the first call only restarts the track; the second finds the position at 0 and moves
    // to the previous one. Both send the same "prev", so the local guess has to follow this rule
    // by itself.
    s.lettore.indietro();
    EXPECT_EQ(s.lettore.indice(), 1) << "10 s played: back to the start of the track";
    EXPECT_EQ(s.lettore.tempoFine(), 0);
    s.lettore.indietro();
    EXPECT_EQ(s.lettore.indice(), 0);
    s.lettore.avanti();
    EXPECT_EQ(s.lettore.indice(), 1);
    // The report never said the track was playing; skipping ahead makes the guess say so before
    // the output answers.
    EXPECT_TRUE(s.lettore.staSuonando());
    // The argument is a fraction of the track: a quarter of 200 s is sent as a seek to 50 s.
    s.lettore.vaiA(0.25);
    EXPECT_EQ(s.lettore.secondi(), 50);
    s.lettore.pausa();
    // The second pause sends nothing, since the guess already shows the track as paused; the list
    // below holds a single "pause".
    s.lettore.pausa();
    s.lettore.riprendi();
    aspetta(s.lettore.mescolaProssimi());
    EXPECT_EQ(s.uscita.comandi, (QStringList{u"prev"_s, u"prev"_s, u"next"_s, u"seek [50]"_s, u"pause"_s, u"play"_s,
                                             u"shuffle_queue"_s}));

    // The slider: one command once it rests.
    s.uscita.comandi.clear();
    for (double v : {0.1, 0.2, 0.3, 0.4, 1.7})
        s.lettore.impostaVolume(v);
    EXPECT_DOUBLE_EQ(s.lettore.volume(), 1.0) << "shown at once, clamped";
    EXPECT_TRUE(s.uscita.comandi.isEmpty());
    // Long enough for the slider's delay to run out. The output then gets only the last value, 1.7
    // clamped to 1.0 and sent as a percentage.
    QTest::qWait(120);
    EXPECT_EQ(s.uscita.comandi, QStringList{u"volume [100]"_s});

    // Queue edits are the output's to make.
    const QStringList prima = ids(s.lettore.coda());
    aspetta(s.lettore.aggiungiInCoda(brani(1)));
    EXPECT_EQ(s.lettore.avviso(), u"Mentre l'audio esce da Salotto si può solo far partire un brano.");
    aspetta(s.lettore.togli(0));
    EXPECT_EQ(s.lettore.avviso(), u"Mentre l'audio esce da Salotto la coda si cambia da quel dispositivo.");
    aspetta(s.lettore.sposta(0, 2));
    EXPECT_EQ(s.lettore.avviso(), u"Mentre l'audio esce da Salotto la coda si cambia da quel dispositivo.");
    EXPECT_EQ(ids(s.lettore.coda()), prima);
    // The pattern matches whatever does not begin with "pausa": the engine may be told to pause
    // again, but no other command may reach it.
    EXPECT_TRUE(s.motore->comandi.filter(QRegularExpression(u"^(?!pausa)"_s)).isEmpty()) << s.motore->comandi.join(u", ").toStdString();
}

TEST(Specchio, RiproduciMandaUnaFinestraDiBraniDelServer)
{
    struct Caso
    {
        int da;
        int primo, startIndex;
    };
    // The window holds 300 tracks and starts up to 50 before the chosen one, moved back if it
    // would pass the end. Index 99 starts at 49, id "50"; index 899 would start at 849 but is held
    // at 700, id "701", which leaves the chosen track at 199; index 9 has only nine tracks before
    // it.
    for (const Caso c : {Caso{99, 50, 50}, Caso{899, 701, 199}, Caso{9, 1, 9}}) {
        InSpecchio s;
        s.lettore.diventaSpecchio(&s.uscita);
        s.lettore.riproduci(brani(1000), c.da);
        // The recorder writes a command as its name, a space and a JSON array, so what follows the
        // first space is the arguments and the first of them is the object.
        const QJsonObject v = QJsonDocument::fromJson(s.uscita.comandi.value(0).section(u' ', 1).toUtf8()).array()[0].toObject();
        const QJsonArray trackIds = v[u"trackIds"].toArray();
        ASSERT_EQ(trackIds.size(), 300) << c.da;
        EXPECT_EQ(trackIds[0].toString(), QString::number(c.primo)) << c.da;
        EXPECT_EQ(v[u"startIndex"].toInt(), c.startIndex) << c.da;
        EXPECT_EQ(v[u"shuffle"].toBool(), false);
        EXPECT_EQ(s.lettore.coda().size(), 300);
        EXPECT_EQ(s.lettore.corrente()->id, QString::number(c.da + 1));
        // The output's new queue is the window itself, so rows and remote positions agree until a
        // report says otherwise.
        EXPECT_EQ(s.lettore.indiciRemoti().value(c.startIndex), c.startIndex);
    }

    InSpecchio s;
    s.lettore.diventaSpecchio(&s.uscita);
    auto misti = brani(4);
    // A path marks a track as a local file. Tracks "1" and "3" are left out, so the chosen index 3
    // has to become 1 in the list that is sent.
    misti[0]->percorso = u"/m/1.flac"_s;
    misti[2]->percorso = u"/m/3.flac"_s;
    s.lettore.riproduci(misti, 3, true);
    EXPECT_EQ(s.uscita.comandi.value(0), u"play_tracks [{\"shuffle\":true,\"startIndex\":1,\"trackIds\":[\"2\",\"4\"]}]");
    EXPECT_TRUE(s.lettore.coda().isEmpty()) << "shuffled: the output's report shows its order";
    s.uscita.comandi.clear();
    auto locali = brani(2);
    for (const BranoRef &b : locali)
        b->percorso = u"/m/"_s + b->id;
    s.lettore.riproduci(locali, 0);
    EXPECT_TRUE(s.uscita.comandi.isEmpty()) << "local files cannot play elsewhere";
}

// A held heartbeat brings back what the output last said, however old, and
// a report made before the output heard a command may arrive after it: only
// a report newer than both replaces what is shown.
TEST(Specchio, UnoStatoNonPiuNuovoNonTornaIndietro)
{
    using Esito = Specchio::Esito;
    InSpecchio s;
    s.lettore.diventaSpecchio(&s.uscita);
    const auto stato = [&](bool suona, qint64 at) {
        return QJsonObject{{u"queue"_s, elenco({"1", "2"})}, {u"trackId"_s, u"1"_s}, {u"isPlaying"_s, suona},
                           {u"position"_s, 10.0}, {u"at"_s, at}};
    };
    // The output's clock runs 5 s ahead of ours; the first report took 20 ms to come.
    const qint64 avanti = 5'000;
    // In the output's time the first report is made at 1,004,980 and the next at 1,005,998, so
    // both are newer than what is shown.
    ASSERT_EQ(s.mostra(stato(true, s.ora + avanti - 20)), Esito::mostrato);
    s.ora += 1'000;
    ASSERT_EQ(s.mostra(stato(true, s.ora + avanti - 2)), Esito::mostrato);
    s.ora += 100;
    s.lettore.pausa();
    ASSERT_FALSE(s.lettore.staSuonando());
    EXPECT_EQ(s.mostra(stato(true, s.ora + avanti - 102)), Esito::vecchio) << "the same report again";
    EXPECT_EQ(s.mostra(stato(true, s.ora + avanti - 500)), Esito::vecchio);
    // Made at 1,006,050, it is newer than the last one shown, at 1,005,998, but the pause at
    // 1,001,100 here is 1,006,100 on the output's clock. The report at 1,006,125 below comes after
    // both and is shown.
    EXPECT_EQ(s.mostra(stato(true, s.ora + avanti - 50)), Esito::anteriore) << "made before the pause reached it";
    EXPECT_FALSE(s.lettore.staSuonando()) << "the guess stands";
    s.ora += 30;
    EXPECT_EQ(s.mostra(stato(false, s.ora + avanti - 5)), Esito::mostrato);
    EXPECT_FALSE(s.lettore.staSuonando());
    EXPECT_EQ(s.mostra(stato(true, s.ora + avanti)), Esito::mostrato) << "played again from there";
    EXPECT_TRUE(s.lettore.staSuonando());

    // Another output keeps another clock.
    s.uscita.dispositivo = u"dev_cucina"_s;
    // A minute behind the last report shown, it would count as old if times were compared across
    // devices.
    EXPECT_EQ(s.mostra(stato(false, s.ora - 60'000)), Esito::mostrato);
    EXPECT_FALSE(s.lettore.staSuonando());
    // So does the same output in a new mirror.
    s.lettore.smettiSpecchio();
    s.lettore.diventaSpecchio(&s.uscita);
    EXPECT_EQ(s.mostra(stato(true, s.ora - 90'000)), Esito::mostrato);
    EXPECT_EQ(s.mostra(QJsonObject{{u"queue"_s, elenco({"3"})}, {u"trackId"_s, u"3"_s}}), Esito::mostrato)
        << "no time: shown";

    // Gone silent: stopped where the estimate stood, and it stays there.
    s.mostra(stato(true, s.ora - 4'000));
    s.lettore.uscitaSilenziosa();
    EXPECT_FALSE(s.lettore.staSuonando());
    EXPECT_DOUBLE_EQ(s.lettore.tempoFine(), 14);
    s.ora += 30'000;
    aspettaUnGiro();
    EXPECT_DOUBLE_EQ(s.lettore.tempoFine(), 14);
}

// Emptied while mirroring: the restored queue is opened again at the next play.
TEST(Specchio, SvuotataDuranteLoSpecchioRiapreAlPlay)
{
    InSpecchio s;
    s.lettore.riproduci(brani(3), 1);
    s.finisciCatena();
    s.lettore.diventaSpecchio(&s.uscita);
    aspetta(s.lettore.svuota());
    s.lettore.smettiSpecchio();
    EXPECT_EQ(ids(s.lettore.coda()), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_TRUE(s.lettore.fermo());
    s.motore->comandi.clear();
    // Emptying left the engine without a list, so resuming is not enough: play must open the
    // restored queue at its index, 1.
    s.lettore.playPausa();
    s.finisciCatena();
    EXPECT_TRUE(s.motore->comandi.contains(u"apri 1")) << s.motore->comandi.join(u", ").toStdString();
}

} // namespace

namespace {

// A list still opening when another device becomes the output must not
// start playing here.
TEST(Specchio, UnaCodaInAperturaNonSuonaInSpecchio)
{
    InSpecchio s;
    s.lettore.riproduci(brani(3));
    s.lettore.diventaSpecchio(&s.uscita); // the opening is still queued
    // Runs the queued opening after the switch. The engine still receives the list, so the pause
    // has to come after it.
    s.finisciCatena();
    ASSERT_TRUE(s.motore->comandi.contains(u"apri 0"));
    EXPECT_EQ(s.motore->comandi.last(), u"pausa") << s.motore->comandi.join(u", ").toStdString();
}

} // namespace
