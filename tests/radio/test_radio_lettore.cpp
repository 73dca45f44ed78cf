// The running radio on a player whose engine obeys at once: starting it,
// topping it up as tracks change, going off when the user plays something
// else, the remote shuffle, and mirror mode.
#include "radio/radio.h"

#include "con_motore_finto.h"
#include "libreria_radio.h"
#include "uscita_registrata.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::B;
using prova::UscitaRegistrata;

namespace {

// Joins a radio to the player of prova::ConMotore the way the tests need it: the player reports
// each change of track to the radio, and both sources of chance are fixed. The library may be
// null, but then b() must not be called, since it dereferences it.
struct ConRadio : prova::ConMotore
{
    std::shared_ptr<const Libreria> libreria;
    // The radio asks for the library through this function at each use, so it sees whatever the
    // member holds at that moment.
    Radio radio{lettore, [this] { return libreria; }};

    explicit ConRadio(std::shared_ptr<const Libreria> l)
        : libreria(std::move(l))
    {
        // The radio learns of plays only through this hook. Without it there would be no recent
        // tracks and no top-up.
        lettore.alCambioBrano = [this](const QList<BranoRef> &daQui) { radio.radioSuBrano(daQui.first()); };
        // A fixed seed makes each run draw the same tracks.
        radio.generatore.seed(11);
        // Reversing stands in for the shuffle, so the tests can write down the exact order they
        // expect.
        lettore.mescola = [](QList<int> &o) { std::reverse(o.begin(), o.end()); };
    }
    BranoRef b(const QString &id) const { return libreria->perId().value(id); }
    // The user skips to entry i and the engine gets there.
    void passaA(int i)
    {
        // Lets earlier edits finish before the skip. The call at the end does the same for a
        // top-up set off by the new track, so checks after passaA() see the final queue.
        finisciCatena();
        lettore.salta(i);
        motore->annunciaBrano(i);
        finisciCatena();
    }
    // Compares the engine's own entries with the expected ones: the length of the player's queue
    // alone would not show an edit that never reached the engine.
    bool allineato() const { return motore->voci == attesi(); }
};

// Eighty is chosen for the sums: a start takes 1 + 50, a first top-up 25 more, which makes 76, and
// the second finds only 4 left. All share artist and genre, so none is ruled out for being unlike
// the seed.
std::shared_ptr<const Libreria> ottanta()
{
    return prova::libreria(prova::serie(u"t"_s, 80, u"Anna"_s, u"Pop"_s));
}

TEST(RadioLettore, AvviaSuonaIlSemeEPoiLaSuaCoda)
{
    ConRadio r(ottanta());
    r.radio.avviaRadio(r.b(u"t1"_s));
    r.finisciCatena();
    const QList<BranoRef> coda = r.lettore.coda();
    ASSERT_EQ(coda.size(), 51);
    EXPECT_EQ(coda.first()->id, u"t1"_s);
    EXPECT_EQ(r.lettore.indice(), 0);
    EXPECT_TRUE(r.allineato());
    EXPECT_TRUE(r.radio.accesa());
    // accodati() holds what the radio put in the queue, seed included and in order, while
    // suonati() holds only what has started.
    EXPECT_EQ(r.radio.accodati(), prova::idsDi(coda));
    EXPECT_EQ(r.radio.suonati(), QSet<QString>{u"t1"_s});
    EXPECT_EQ(r.radio.idRecenti(), QStringList{u"t1"_s});
    // The radio remembers the generation of the queue it made. As long as the player's number is
    // the same, the queue is still the radio's.
    EXPECT_EQ(r.radio.generazione(), qint64(r.lettore.generazioneCoda()));
}

TEST(RadioLettore, RabboccoQuandoRestanoTreBrani)
{
    ConRadio r(ottanta());
    r.radio.avviaRadio(r.b(u"t1"_s));
    r.finisciCatena();
    // Forgets the commands of the start, which would spoil the check on "apri" and the count of
    // "aggiungi" below.
    r.motore->comandi.clear();

    struct Passo
    {
        // Index in the queue to skip to.
        int verso;
        int lunghezzaDopo;
    };
    // 51 queued; 4 left counting the current: nothing; 3 left: 25 more; then
    // the 4 the library still has; then nothing is left to add.
    const QList<Passo> passi{{10, 51}, {47, 51}, {48, 76}, {72, 76}, {73, 80}, {77, 80}, {79, 80}};
    for (const Passo &p : passi) {
        r.passaA(p.verso);
        EXPECT_EQ(r.lettore.coda().size(), p.lunghezzaDopo) << "at " << p.verso;
        EXPECT_TRUE(r.allineato()) << "at " << p.verso;
    }
    const QList<BranoRef> coda = r.lettore.coda();
    EXPECT_EQ(prova::diversi(coda), 80) << "no track twice";
    EXPECT_EQ(r.radio.accodati(), prova::idsDi(coda));
    EXPECT_FALSE(r.motore->comandi.join(u'|').contains(u"apri"_s)) << "topped up by edits, never reopened";
    // One command for each added track: 25 + 4.
    EXPECT_EQ(r.motore->comandi.count(u"aggiungi"_s), 29);
    // The seed and the seven stops above. Tracks that were skipped over do not count as played.
    EXPECT_EQ(r.radio.suonati().size(), 8);
}

TEST(RadioLettore, SiSpegneQuandoLUtenteSuonaAltro)
{
    // 63 tracks against the 51 of a start: 12 stay outside the queue whatever the draw, enough for
    // the album below.
    ConRadio r(prova::libreria(prova::serie(u"t"_s, 60, u"Anna"_s, u"Pop"_s)
                               + prova::serie(u"x"_s, 3, u"Zeta"_s, u"Jazz"_s, u"1950"_s)));
    r.radio.avviaRadio(r.b(u"t1"_s));
    r.finisciCatena();
    // An edit by the user keeps the radio: its generation is the same.
    aspetta(r.lettore.aggiungiInCoda({r.b(u"x3"_s)}));
    r.passaA(1);
    EXPECT_TRUE(r.radio.accesa());

    // An album replaces the queue: off from its first track on.
    QStringList fuori;
    for (const BranoRef &b : r.libreria->brani)
        if (!r.radio.accodati().contains(b->id))
            fuori.append(b->id);
    ASSERT_GE(fuori.size(), 3);
    // Replacing the queue changes its generation, so the radio is off at once, before any further
    // change of track.
    r.lettore.riproduci({r.b(fuori[0]), r.b(fuori[1]), r.b(fuori[2])});
    EXPECT_FALSE(r.radio.accesa());
    r.passaA(1);
    // Only one track is left here, fewer than the three at which a running radio would add more.
    r.passaA(2);
    EXPECT_EQ(r.lettore.coda().size(), 3) << "nothing appended to the album";
    // Plays are recorded with the radio off too, the latest first.
    EXPECT_EQ(r.radio.idRecenti().mid(0, 3), (QStringList{fuori[2], fuori[1], fuori[0]}));
}

TEST(RadioLettore, UnAlbumCheIniziaConUnBranoDellaRadioLaSpegne)
{
    ConRadio r(ottanta());
    r.radio.avviaRadio(r.b(u"t1"_s));
    r.finisciCatena();
    const QStringList accodati = r.radio.accodati();
    QList<BranoRef> album;
    // These are all ids the radio queued itself, so recognising the track is not enough to tell
    // whose queue it is. Only the generation shows that the queue is new.
    for (int i = 5; i < 10; ++i)
        album.append(r.b(accodati[i]));
    r.lettore.riproduci(album);
    r.finisciCatena();
    for (int i = 1; i < album.size(); ++i)
        r.passaA(i);
    EXPECT_FALSE(r.radio.accesa());
    EXPECT_EQ(r.lettore.coda().size(), album.size()) << "nothing appended to the album";
}

// Nothing the queue still holds comes back: neither a track the user queued
// before a top-up nor the one track after the current when the remote
// shuffle extends the queue.
TEST(RadioLettore, NessunBranoDueVolteInCoda)
{
    // A repeated track could depend on the draw, so twelve different seeds are tried.
    for (quint32 seme = 1; seme <= 12; ++seme) {
        ConRadio r(prova::libreria(prova::serie(u"t"_s, 40, u"Anna"_s, u"Pop"_s)));
        r.radio.generatore.seed(seme);
        r.radio.avviaRadio(r.b(u"t1"_s));
        r.finisciCatena();
        QSet<QString> fuori;
        for (const BranoRef &b : r.libreria->brani)
            if (!r.radio.accodati().contains(b->id))
                fuori.insert(b->id);
        // Whatever the radio left out is queued by hand. The whole library is then in the queue,
        // and any track a top-up added would be a repeat.
        for (const QString &id : std::as_const(fuori))
            aspetta(r.lettore.aggiungiInCoda({r.b(id)}));
        // Three tracks remain from here, the point at which a top-up is due.
        r.passaA(r.lettore.coda().size() - 3);
        EXPECT_EQ(prova::diversi(r.lettore.coda()), r.lettore.coda().size()) << "top-up, seed " << seme;

        ConRadio c(prova::libreria(prova::serie(u"t"_s, 40, u"Anna"_s, u"Pop"_s)));
        c.radio.generatore.seed(seme);
        // t2 is the one track after the current. It has not been played yet, so the list of recent
        // tracks cannot keep it out of the radio: the queue itself must be checked.
        c.lettore.riproduci({c.b(u"t1"_s), c.b(u"t2"_s)});
        aspetta(c.radio.casualeORadio());
        c.finisciCatena();
        EXPECT_EQ(prova::diversi(c.lettore.coda()), c.lettore.coda().size()) << "remote shuffle, seed " << seme;
    }
}

TEST(RadioLettore, IdRecentiAlMassimoQuaranta)
{
    ConRadio r(ottanta());
    // Called directly, without the player. After 45 plays the list holds t45 down to t6.
    for (int i = 1; i <= 45; ++i)
        r.radio.radioSuBrano(r.b(u"t%1"_s.arg(i)));
    // t10 is still in the list, so it moves to the front instead of being added: the length stays
    // 40 and t6 is not pushed out.
    r.radio.radioSuBrano(r.b(u"t10"_s));
    ASSERT_EQ(r.radio.idRecenti().size(), 40);
    EXPECT_EQ(r.radio.idRecenti().first(), u"t10"_s);
    EXPECT_EQ(r.radio.idRecenti()[1], u"t45"_s);
    EXPECT_EQ(r.radio.idRecenti().last(), u"t6"_s);
    EXPECT_EQ(r.radio.idRecenti().count(u"t10"_s), 1);
    EXPECT_TRUE(r.lettore.coda().isEmpty()) << "no radio on: nothing played";
}

TEST(RadioLettore, SenzaGliUltimiAscoltiOSenzaEsclusioni)
{
    QList<B> brani = prova::serie(u"t"_s, 30, u"Anna"_s, u"Pop"_s);
    ConRadio r(prova::libreria(brani));
    // Marks t2 to t13 as heard. Of 30 tracks, the seed and these 12 leave 17 to queue.
    for (int i = 2; i <= 13; ++i)
        r.radio.radioSuBrano(r.b(u"t%1"_s.arg(i)));
    r.radio.avviaRadio(r.b(u"t1"_s));
    QStringList coda = prova::idsDi(r.lettore.coda());
    EXPECT_EQ(coda.size(), 1 + 17) << "the 12 heard last are left out";
    EXPECT_FALSE(coda.contains(u"t5"_s));

    // Fewer than 5 would be left: the radio is built without exclusions.
    ConRadio piccola(prova::libreria(prova::serie(u"t"_s, 10, u"Anna"_s, u"Pop"_s)));
    // All nine tracks other than the seed are now heard, so nothing would be left to queue.
    // Without exclusions all nine come back, which makes 10 with the seed.
    for (int i = 2; i <= 10; ++i)
        piccola.radio.radioSuBrano(piccola.b(u"t%1"_s.arg(i)));
    piccola.radio.avviaRadio(piccola.b(u"t1"_s));
    EXPECT_EQ(piccola.lettore.coda().size(), 10);
}

TEST(RadioLettore, CasualeORadio)
{
    ConRadio r(ottanta());
    aspetta(r.radio.casualeORadio());
    EXPECT_TRUE(r.lettore.coda().isEmpty()) << "nothing playing: nothing happens";

    // Two or more follow: they are shuffled, no radio.
    r.lettore.riproduci({r.b(u"t1"_s), r.b(u"t2"_s), r.b(u"t3"_s), r.b(u"t4"_s)});
    aspetta(r.radio.casualeORadio());
    EXPECT_EQ(prova::idsDi(r.lettore.coda()), (QStringList{u"t1"_s, u"t4"_s, u"t3"_s, u"t2"_s}));
    EXPECT_FALSE(r.radio.accesa());

    // One follows: the queue grows by a radio from the current track.
    r.passaA(1);
    // Index 2 is t3, with only t2 after it. t1 and t4 have been heard by now.
    r.passaA(2);
    r.motore->comandi.clear();
    aspetta(r.radio.casualeORadio());
    r.finisciCatena();
    const QStringList coda = prova::idsDi(r.lettore.coda());
    // This way of starting adds 30 tracks, not the 50 of avviaRadio().
    ASSERT_EQ(coda.size(), 4 + 30);
    EXPECT_EQ(coda.mid(0, 4), (QStringList{u"t1"_s, u"t4"_s, u"t3"_s, u"t2"_s}));
    EXPECT_TRUE(r.radio.accesa());
    EXPECT_EQ(r.radio.seme()->id, u"t3"_s);
    // The radio counts the current track as its seed, followed by the tracks it added. The rest of
    // the old queue is not its own.
    EXPECT_EQ(r.radio.accodati(), QStringList{u"t3"_s} + coda.mid(4));
    for (const QString &recente : {u"t1"_s, u"t4"_s})
        EXPECT_FALSE(coda.mid(4).contains(recente)) << "heard lately";
    EXPECT_FALSE(coda.mid(4).contains(u"t3"_s)) << "the seed itself";
    EXPECT_TRUE(r.allineato());
    EXPECT_FALSE(r.motore->comandi.join(u'|').contains(u"apri"_s));

    // And it tops up like any radio.
    r.passaA(31);
    EXPECT_EQ(r.lettore.coda().size(), 34 + 25);
    EXPECT_TRUE(r.allineato());
}

TEST(RadioLettore, MixDiUnaFamiglia)
{
    // The soundtrack belongs to no family, so only pop and rock are counted at the end.
    ConRadio r(prova::libreria(prova::serie(u"p"_s, 4, u"Anna"_s, u"Pop"_s) + prova::serie(u"r"_s, 3, u"Bruno"_s, u"Rock"_s)
                               + QList<B>{{u"s"_s, u"Carla"_s, u"Soundtrack"_s, u""_s}}));
    r.radio.avviaRadio(r.b(u"p1"_s));
    ASSERT_TRUE(r.radio.accesa());
    // A mix is a plain shuffled play that replaces the queue, so it ends the radio instead of
    // starting another.
    r.radio.avviaMix(u"rock"_s);
    EXPECT_FALSE(r.radio.accesa());
    EXPECT_EQ(prova::idsDi(r.lettore.coda()), (QStringList{u"r3"_s, u"r2"_s, u"r1"_s})) << "shuffled by the player";
    const QStringList prima = prova::idsDi(r.lettore.coda());
    r.radio.avviaMix(u"jazz"_s);
    EXPECT_EQ(prova::idsDi(r.lettore.coda()), prima) << "an empty family plays nothing";
    EXPECT_EQ(r.radio.famiglieDi().size(), 2);
}

TEST(RadioLettore, PerTeSegueLOrologio)
{
    ConRadio r(prova::libreria(prova::serie(u"p"_s, 40, u"Anna"_s, u"Pop"_s)));
    const QList<BranoRef> preferiti{r.b(u"p1"_s)};
    QDateTime adesso(QDate(2026, 5, 1), QTime(9, 0));
    // Reads the local variable at each call, so the test moves the clock just by assigning to it.
    r.radio.adesso = [&] { return adesso; };
    const QList<BranoRef> oggi = r.radio.perTe(preferiti);
    // The member must give the same list as the free function on a fresh index.
    EXPECT_EQ(oggi, perTe(IndiceRadio(*r.libreria), preferiti, adesso));
    // From 9:00 to 21:00, still the same date.
    adesso = adesso.addSecs(12 * 3600);
    EXPECT_EQ(r.radio.perTe(preferiti), oggi);
    adesso = adesso.addDays(1);
    EXPECT_NE(r.radio.perTe(preferiti), oggi);
}

TEST(RadioLettore, SenzaLibreria)
{
    ConRadio r(nullptr);
    // Made by hand, since there is no library to look it up in.
    const BranoRef seme = prova::brano({u"a"_s, u"Anna"_s, u"Pop"_s, u"2000"_s});
    r.radio.avviaRadio(seme);
    r.radio.avviaMix(u"pop"_s);
    EXPECT_TRUE(r.lettore.coda().isEmpty());
    EXPECT_FALSE(r.radio.accesa());
    r.lettore.riproduci({seme, prova::brano({u"b"_s, u"Anna"_s, u"Pop"_s, u"2000"_s})});
    // On the last track the remote shuffle would extend the queue by a radio. Without a library it
    // must leave the two tracks as they are.
    r.passaA(1);
    aspetta(r.radio.casualeORadio());
    EXPECT_EQ(r.lettore.coda().size(), 2);
    EXPECT_TRUE(r.radio.famiglieDi().isEmpty());
    EXPECT_TRUE(r.radio.perTe({seme}).isEmpty());
    EXPECT_FALSE(r.radio.contenuti({}).semePersonale);
}

// While another device plays, the radio's commands go there through the
// player: a radio starts there, and the shuffle is left to that device.
TEST(RadioLettore, InSpecchioIComandiVannoAllUscita)
{
    ConRadio r(ottanta());
    // One track follows, so on this device casualeORadio() would start a radio. In mirror mode it
    // must send the shuffle command instead.
    r.lettore.riproduci({r.b(u"t1"_s), r.b(u"t2"_s)});
    r.finisciCatena();
    UscitaRegistrata uscita;
    r.lettore.diventaSpecchio(&uscita);
    // From here on, anything in this log would mean that a command went to the wrong engine.
    r.motore->comandi.clear();

    aspetta(r.radio.casualeORadio());
    EXPECT_EQ(uscita.comandi, QStringList{u"shuffle_queue"_s});
    EXPECT_FALSE(r.radio.accesa());
    EXPECT_TRUE(r.lettore.avviso().isEmpty()) << "no refused edit";

    r.radio.avviaRadio(r.b(u"t5"_s));
    ASSERT_EQ(uscita.comandi.size(), 2);
    // Only the start of the command is compared, because the ids after the seed depend on the
    // draw. The order is already chosen, so the other device is told not to shuffle.
    EXPECT_TRUE(uscita.comandi[1].startsWith(u"play_tracks [{\"shuffle\":false,\"startIndex\":0,\"trackIds\":[\"t5\""_s))
        << uscita.comandi[1].toStdString();
    EXPECT_TRUE(r.radio.accesa());
    // -1 stands for no generation: the player here has no queue of its own to compare with.
    EXPECT_EQ(r.radio.generazione(), -1) << "the queue is the other device's";

    r.radio.avviaMix(u"pop"_s);
    // For a mix the shuffling is left to the other device, unlike for a radio.
    EXPECT_TRUE(uscita.comandi.last().contains(u"\"shuffle\":true"_s));
    EXPECT_TRUE(r.motore->comandi.isEmpty()) << "this engine heard nothing";
}

} // namespace
