// The player's sound settings, sleep timer and recovery steps, checked on an
// engine that obeys at once; the sound itself is measured on libmpv.
#include "con_motore_finto.h"

#include "player/effetti.h"
#include "player/testi_errore.h"
#include "registro/registro.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::brani;
using prova::ConMotore;

namespace {

QList<BranoRef> conVolume(QList<BranoRef> elenco)
{
    double lufs = -20;
    for (BranoRef &b : elenco) {
        auto copia = std::make_shared<Brano>(*b);
        copia->lufs = lufs;
        lufs -= 2;
        b = copia;
    }
    return elenco;
}

TEST(EffettiLettore, OgniVoceHaIFiltriDelSuoBranoEUnCambioArrivaSubito)
{
    ConMotore c;
    EXPECT_TRUE(c.motore->comandi.contains(u"filtri "_s)) << "the chain is applied at connection";
    c.lettore.bassi = 50;
    const QList<BranoRef> coda = conVolume(brani(3));
    c.lettore.riproduci(coda);
    c.finisciCatena();
    const auto filtri = [&](const Brano &b) {
        return effetti::filtriDelBrano(c.lettore.guadagnoDb(b), effetti::catenaFiltri(c.lettore.bassi, 0, 0));
    };
    ASSERT_EQ(c.motore->filtri.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c.motore->filtri[i], filtri(*coda[i]));
    EXPECT_EQ(c.motore->filtri[0], u"lavfi=[volume=6.0dB,equalizer=f=90:t=q:w=0.7:g=3.00,alimiter=limit=0.95:level=false:latency=1]");
    c.motore->annunciaBrano(0);

    // A slider reaches the current item at once...
    c.motore->comandi.clear();
    c.lettore.bassi = 100;
    c.lettore.applicaFiltri();
    EXPECT_EQ(c.motore->comandi, QStringList{u"filtri "_s + filtri(*coda[0])});
    // ...and every item that starts later, when it loads, with nothing sent at its start.
    const QStringList voci = c.motore->voci;
    EXPECT_EQ(c.motore->filtriAlCaricamento(voci[1]), filtri(*coda[1]));
    EXPECT_EQ(c.motore->filtriAlCaricamento(voci[2]), filtri(*coda[2]));
    EXPECT_FALSE(c.motore->filtriAlCaricamento(u"/altro.flac"_s).has_value());
    c.motore->comandi.clear();
    c.motore->annunciaBrano(1);
    EXPECT_TRUE(c.motore->comandi.isEmpty());

    // Items added now carry the new settings.
    aspetta(c.lettore.aggiungiInCoda(conVolume(brani(1)), true));
    EXPECT_EQ(c.motore->filtri.last(), u"lavfi=[volume=6.0dB,equalizer=f=90:t=q:w=0.7:g=6.00,alimiter=limit=0.95:level=false:latency=1]");

    // Levelling switched off: the current item loses its gain.
    c.lettore.livellamento = false;
    c.lettore.applicaGuadagno();
    EXPECT_EQ(c.motore->comandi.last(), u"filtri lavfi=[equalizer=f=90:t=q:w=0.7:g=6.00,alimiter=limit=0.95:level=false:latency=1]");
}

TEST(EffettiLettore, UscitaEsclusivaRiapreLUscita)
{
    ConMotore c;
    c.motore->comandi.clear();
    aspetta(c.lettore.impostaEsclusivo(true));
    EXPECT_EQ(c.motore->comandi, QStringList{u"esclusivo 1"_s});
    EXPECT_TRUE(c.lettore.esclusivo);

    // Stored as on, it is applied to a new engine.
    MotoreFinto *motore = nullptr;
    Lettore l(
        [&] {
            auto m = std::make_unique<MotoreFinto>();
            motore = m.get();
            return m;
        },
        prova::brevi());
    l.esclusivo = true;
    aspetta(l.collega(c.api));
    EXPECT_TRUE(motore->comandi.contains(u"esclusivo 1"_s));
}

// The current item plays `ms` as the engine reports it.
void suona(ConMotore &c, int ms)
{
    for (int p = 0; p <= ms; p += 250)
        emit c.motore->posizione(p, 200);
}

TEST(EffettiLettore, TimerEFineBrano)
{
    ConMotore c;
    int avvisi = 0;
    QObject::connect(&c.lettore, &Lettore::cambiato, [&] { ++avvisi; });
    c.lettore.riproduci(brani(4));
    c.finisciCatena();
    c.motore->annunciaBrano(0);
    emit c.motore->suonando(true);

    c.lettore.impostaTimer(std::chrono::minutes(30));
    ASSERT_TRUE(c.lettore.fineTimer().has_value());
    EXPECT_NEAR(QDateTime::currentDateTime().secsTo(*c.lettore.fineTimer()), 1800, 2);
    c.lettore.impostaFineBrano();
    EXPECT_FALSE(c.lettore.fineTimer().has_value()) << "the end of the track replaces the 30 minutes";
    EXPECT_TRUE(c.lettore.fineBrano());

    // A jump elsewhere is not the end of the track.
    suona(c, 3000);
    c.lettore.salta(2);
    c.motore->annunciaBrano(2);
    EXPECT_TRUE(c.lettore.fineBrano());
    EXPECT_FALSE(c.motore->comandi.contains(u"pausa"_s));
    EXPECT_TRUE(c.motore->comandi.contains(u"ferma a fine voce 1"_s));
    // The track ends and stays at its end: the next one is made current, paused.
    suona(c, 3000);
    c.motore->comandi.clear();
    emit c.motore->completato(true);
    EXPECT_EQ(c.motore->comandi, (QStringList{u"ferma a fine voce 0"_s, u"salta in pausa 3"_s}));
    EXPECT_FALSE(c.lettore.fineBrano());
    EXPECT_FALSE(c.lettore.fermo());

    // The timer pauses whatever plays when it ends, also a newer queue.
    c.lettore.impostaTimer(std::chrono::milliseconds(20));
    c.lettore.riproduci(brani(2));
    c.finisciCatena();
    emit c.motore->suonando(true);
    c.motore->comandi.clear();
    const int prima = avvisi;
    ASSERT_TRUE(aspettaFinche([&] { return !c.lettore.fineTimer(); }, std::chrono::seconds(2)));
    EXPECT_EQ(c.motore->comandi, QStringList{u"pausa"_s});
    EXPECT_GT(avvisi, prima);
    EXPECT_TRUE(testoRegistro().contains(u"timer di spegnimento scaduto"_s));
    c.lettore.impostaTimer(std::nullopt);
    EXPECT_FALSE(c.lettore.fineTimer().has_value());
}

// Two local tracks that end without playing: the recovery retries the first
// at once (no network needed).
void raffica(ConMotore &c, const QList<BranoRef> &coda)
{
    c.lettore.riproduci(coda);
    c.finisciCatena();
    c.motore->annunciaBrano(0);
    c.motore->annunciaBrano(1);
    c.motore->annunciaBrano(2);
}

QList<BranoRef> locali(int n)
{
    QList<BranoRef> r = brani(n);
    for (BranoRef &b : r) {
        auto copia = std::make_shared<Brano>(*b);
        copia->percorso = u"/musica/"_s + b->id + u".flac"_s;
        b = copia;
    }
    return r;
}

TEST(RipresaLettore, LaProvaDiUnaCodaSostituitaNonScatta)
{
    ConMotore c;
    raffica(c, locali(3));
    ASSERT_TRUE(aspettaFinche([&] { return c.lettore.statoRipresa() == Ripresa::Stato::inProva; }, std::chrono::seconds(2)));
    EXPECT_TRUE(c.motore->comandi.contains(u"ferma tenendo"_s));
    EXPECT_TRUE(c.motore->comandi.contains(u"ricarica uscita"_s));
    EXPECT_EQ(c.lettore.indice(), 0);

    c.lettore.riproduci(brani(2));
    EXPECT_EQ(c.lettore.statoRipresa(), Ripresa::Stato::nessuna);
    EXPECT_TRUE(testoRegistro().contains(u"ripresa annullata da un comando"_s));
    const qsizetype prima = testoRegistro().size();
    QTest::qWait(150); // past the retry's deadline
    EXPECT_FALSE(testoRegistro().mid(prima).contains(u"RIPRESA FALLITA"_s));
    EXPECT_FALSE(c.lettore.fermo());
}

// A track queued twice: the recovery stops on the copy that failed.
TEST(RipresaLettore, SiFermaSullaCopiaCheHaFallito)
{
    ConMotore c;
    const QList<BranoRef> l = locali(4);
    c.lettore.riproduci({l[0], l[1], l[0], l[2], l[3]});
    c.finisciCatena();
    c.motore->annunciaBrano(0);
    suona(c, 3000);
    c.motore->annunciaBrano(1);
    suona(c, 3000);
    c.motore->annunciaBrano(2);
    c.motore->annunciaBrano(3);
    c.motore->annunciaBrano(4);
    ASSERT_TRUE(aspettaFinche([&] { return c.lettore.statoRipresa() == Ripresa::Stato::inProva; }, std::chrono::seconds(2)));
    EXPECT_EQ(c.lettore.indice(), 2);
    EXPECT_TRUE(testoRegistro().contains(u"fermo su 3/5"_s));
}

TEST(RipresaLettore, UnaTempestaDiErrori)
{
    ConMotore c;
    aspetta(c.lettore.collega(std::make_shared<Api>(u"tok"_s, u"http://127.0.0.1:1"_s))); // nobody answers
    c.lettore.riproduci(brani(3, 200));
    c.finisciCatena();
    c.motore->annunciaBrano(0);
    emit c.motore->suonando(true);
    for (int i = 0; i < 2000; ++i) {
        emit c.motore->registro(u"ao/pulse"_s, u"error"_s, u"audio device lost %1"_s.arg(i));
        emit c.motore->errore(u"audio output broke %1"_s.arg(i));
    }
    EXPECT_EQ(c.lettore.avviso(), u"L'uscita audio non risponde.");
    EXPECT_EQ(c.lettore.ultimoErrore(), u"ao/pulse: audio device lost 1999");
    EXPECT_EQ(c.lettore.indice(), 0);
    EXPECT_TRUE(c.lettore.staSuonando());
    EXPECT_EQ(c.lettore.statoRipresa(), Ripresa::Stato::nessuna) << "errors alone stop nothing";

    // The track is left within 3 s of them: it failed, the next one too,
    // and the player waits on the first for the server.
    suona(c, 3000);
    c.motore->annunciaBrano(1);
    c.motore->annunciaBrano(2);
    ASSERT_TRUE(aspettaFinche([&] { return c.lettore.avviso().startsWith(u"Connessione assente"_s); }, std::chrono::seconds(2)));
    EXPECT_EQ(c.lettore.avviso(), u"Connessione assente: riparto da «Brano 1» appena torna la rete.");
    EXPECT_EQ(c.lettore.statoRipresa(), Ripresa::Stato::inCorso);
    EXPECT_TRUE(c.lettore.fermo());
    EXPECT_EQ(c.lettore.indice(), 0);
    aspetta(c.lettore.svuota());
    EXPECT_EQ(c.lettore.statoRipresa(), Ripresa::Stato::nessuna);
}

} // namespace
