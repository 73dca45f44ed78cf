// The mirror on its own: it reaches the player only through the few
// operations of its interface, here written down.
#include "uscita_registrata.h"

#include "player/bersaglio_remoto.h"

#include "con_motore_finto.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Checks the mirror against a hand-written player that stores what it is told and logs queue and
// target changes as text. The mirror reads its state from this object and writes its guesses back
// to it, so a test can set the starting state directly and look at the fields afterwards. The
// tests call diventa before sending a command or showing a report. The later ones feed in extreme
// times and positions to see that the arithmetic holds and ordinary reports still work.
struct LettoreScritto : LettorePerSpecchio
{
    Coda coda;
    int i = -1;
    bool suona = false;
    double sec = 0, fine = 0, vol = 0.8;
    // Stands still unless a test moves it, so the age of a report is exact to the millisecond.
    std::int64_t ora = 1'000'000;
    // Only operations that log themselves appear here; the simple setters leave no trace, so an
    // expected list gives the order of the larger steps alone.
    QStringList passi;
    BersaglioLettore *bersaglio = nullptr;

    const Coda &voci() const override { return coda; }
    int indice() const override { return i; }
    // Index -1, or one past the end, gives null instead of reading outside the queue.
    BranoRef corrente() const override { return i >= 0 && i < coda.size() ? coda.brano(i) : nullptr; }
    bool staSuonando() const override { return suona; }
    double secondi() const override { return sec; }
    double tempoFine() const override { return fine; }
    double volume() const override { return vol; }
    std::int64_t oraMs() const override { return ora; }
    void mostraCoda(const QList<BranoRef> &c, int indice) override
    {
        coda.sostituisci(c);
        i = indice;
        passi << u"coda %1 da %2"_s.arg(c.size()).arg(indice);
    }
    void segnaIndice(int indice) override { i = indice; }
    void segnaSuonando(bool s) override { suona = s; }
    void segnaVolume(double v) override { vol = v; }
    void mostraPosizione(double s) override
    {
        // The two readings differ on purpose: 20.5 gives 20 whole seconds here and keeps its
        // fraction in fine.
        sec = std::floor(s);
        fine = s;
    }
    void notifica() override {}
    void avvisa(const QString &testo) override { passi << testo; }
    void rispecchia(BersaglioLettore *altrove) override
    {
        bersaglio = altrove;
        passi << u"rispecchia"_s;
    }
    void tornaQui() override
    {
        bersaglio = nullptr;
        passi << u"torna qui"_s;
    }
    void nuovaGenerazione() override { passi << u"nuova generazione"_s; }
    // The playing flag is left alone, so a queue that comes back paused shows that the mirror
    // cleared the flag itself.
    void ripristina(const QList<BranoRef> &c, int indice, double s) override
    {
        coda.sostituisci(c);
        i = indice;
        sec = fine = s;
        passi << u"ripristina %1 da %2 a %3"_s.arg(c.size()).arg(indice).arg(s);
    }
};

TEST(SpecchioDaSolo, EntraMandaERipristina)
{
    LettoreScritto l;
    const QList<BranoRef> mia = prova::brani(3);
    // This is the state to be saved on entering: three tracks, the second current, at 42 s.
    l.coda.sostituisci(mia);
    l.i = 1;
    l.sec = l.fine = 42;
    QObject contesto;
    Specchio s(l, &contesto, {});
    prova::UscitaRegistrata uscita;

    s.diventa(&uscita);
    EXPECT_EQ(l.bersaglio, &s);
    EXPECT_FALSE(l.suona);

    const QList<BranoRef> mille = prova::brani(1000);
    // Index 99 keeps 50 tracks before it, so the window of 300 starts at 49 and the chosen track
    // lands at 50.
    s.riproduci(mille, 99, false);
    ASSERT_EQ(uscita.comandi.size(), 1);
    EXPECT_TRUE(uscita.comandi[0].startsWith(u"play_tracks"));
    EXPECT_TRUE(uscita.comandi[0].contains(u"\"startIndex\":50"));
    EXPECT_EQ(l.coda.size(), 300);
    EXPECT_EQ(l.i, 50);
    EXPECT_TRUE(l.suona) << "the guess, until the output reports";

    s.smetti(false);
    // The local queue is restored before the player stops pointing at the mirror, and no step
    // starts a new generation.
    EXPECT_EQ(l.passi, (QStringList{u"rispecchia"_s, u"coda 300 da 50"_s, u"ripristina 3 da 1 a 42"_s, u"torna qui"_s}));
    EXPECT_EQ(l.bersaglio, nullptr);
    EXPECT_FALSE(l.suona) << "the local queue comes back paused";
}

TEST(SpecchioDaSolo, UnOrarioLontanoDalNostroNonContaENonTraboccaLOrologio)
{
    LettoreScritto l;
    QObject contesto;
    Specchio s(l, &contesto, {});
    prova::UscitaRegistrata uscita;
    s.diventa(&uscita);
    const QList<BranoRef> brani = prova::brani(2);
    const auto trova = [&](const QString &id) { return id == u"1" ? brani[0] : id == u"2" ? brani[1] : nullptr; };
    const auto suona = [](std::int64_t at, double posizione) {
        return QJsonObject{{u"queue"_s, QJsonArray{u"1"_s, u"2"_s}}, {u"index"_s, 0}, {u"isPlaying"_s, true},
                           {u"position"_s, posizione}, {u"at"_s, qint64(at)}};
    };
    // The cast makes the whole product 64-bit: ten years are 315,360,000,000 ms, far beyond a
    // 32-bit int.
    const std::int64_t dieciAnni = std::int64_t(10) * 365 * 24 * 3600 * 1000;
    // Taking the smallest value from the present time does not fit in 64 bits. The list is built
    // once, with ora at 1,000,000, and does not follow the increments in the loop.
    for (const std::int64_t at : {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                                  l.ora + dieciAnni, l.ora - dieciAnni}) {
        EXPECT_EQ(s.mostra(suona(at, 10), trova), Specchio::Esito::mostrato) << at;
        EXPECT_EQ(l.fine, 10) << "taken as a report of now: " << at;
        l.ora += 1000;
    }
    // Reports with real times are still shown after those, in their order.
    EXPECT_EQ(s.mostra(suona(l.ora - 500, 20), trova), Specchio::Esito::mostrato);
    EXPECT_EQ(l.fine, 20.5);
    EXPECT_EQ(s.mostra(suona(l.ora - 600, 30), trova), Specchio::Esito::vecchio);
}

TEST(SpecchioDaSolo, PostiEnormiNellaCodaRemotaNonTraboccano)
{
    LettoreScritto l;
    QObject contesto;
    Specchio s(l, &contesto, {});
    prova::UscitaRegistrata uscita;
    s.diventa(&uscita);
    const QList<BranoRef> brani = prova::brani(2);
    const auto trova = [&](const QString &id) { return id == u"1" ? brani[0] : id == u"2" ? brani[1] : nullptr; };
    // Each number fits in 64 bits, but their sum, 1.8e19, passes the limit of about 9.2e18. The
    // current track "altro" is unknown, so its placeholder makes three rows out of two entries.
    const QJsonObject stato{{u"queue"_s, QJsonArray{u"1"_s, u"2"_s}}, {u"index"_s, 9e18}, {u"queueOffset"_s, 9e18},
                            {u"trackId"_s, u"altro"_s}, {u"isPlaying"_s, false}};
    EXPECT_EQ(s.mostra(stato, trova), Specchio::Esito::mostrato);
    ASSERT_EQ(s.indiciRemoti().size(), 3);
    for (const int indice : s.indiciRemoti())
        EXPECT_GE(indice, 0) << "no sum went round";
}

} // namespace
