// The recovery on the real libmpv: streams refused, held or gone with the
// server, with the waits shortened.
#include "registro/registro.h"

#include "attese.h"
#include "banco_lettore.h"

#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspettaFinche;
using prova::Banco;

namespace {

// Only the probe interval and the limit on a retry are set here; the other waits stay as
// tempiBrevi() gives them. Several waits below are sized on the 100 ms between probes.
TempiLettore tempiRipresa()
{
    TempiLettore t = prova::tempiBrevi();
    t.intervalloSonda = std::chrono::milliseconds(100);
    t.limiteProva = std::chrono::milliseconds(3000);
    return t;
}

// Describes a fault for the stream of brani[numero]: requests whose path starts with the prefix
// get status 500. The default volte of -1 refuses every time, 1 refuses a single request.
QJsonObject rifiuta(const Banco &b, int numero, int volte = -1)
{
    return {{u"prefisso"_s, u"/api/library/stream/"_s + b.brani[numero]->id}, {u"stato"_s, 500}, {u"volte"_s, volte}};
}

// The log written since the test began: one process runs them all.
struct RegistroDelTest
{
    // Taken at construction, so the object must exist before the action whose lines are wanted.
    // testo() cuts the log again at each call and therefore sees lines written later.
    qsizetype inizio = testoRegistro().size();
    QString testo() const { return testoRegistro().mid(inizio); }
    bool contiene(const QString &riga) const { return testo().contains(riga); }
};

// fermo() alone is not enough, as it is also true while the recovery waits for the network. The
// state nessuna tells that the recovery has ended as well.
bool fermoSu(const Banco &b, int indice)
{
    return b.lettore->fermo() && !b.lettore->staSuonando() && b.lettore->indice() == indice
           && b.lettore->statoRipresa() == Ripresa::Stato::nessuna;
}

constexpr auto lungo = std::chrono::seconds(20);

TEST(RipresaMpv, DueBraniFallitiFermanoSulPrimoChiRiprovaERinuncia)
{
    // The server answers the probe but refuses the two streams every time.
    Banco b(tempiRipresa());
    const RegistroDelTest registro;
    b.server.guasto(rifiuta(b, 1));
    b.server.guasto(rifiuta(b, 2));
    // Starts at index 1, logged as 2/4. The tracks at 1 and 2 are refused one after the other, so
    // the player returns to 1; the playable ones at 0 and 3 must not be chosen instead.
    b.lettore->riproduci({b.brani[3], b.brani[1], b.brani[2], b.brani[4]}, 1);

    ASSERT_TRUE(aspettaFinche([&] { return registro.contiene(u"fermo in pausa: "_s); }, lungo)) << registro.testo().toStdString();
    EXPECT_TRUE(registro.contiene(u"RAFFICA DI SALTI (il brano e' finito senza suonare): fermo su 2/4 Due - Toni"_s));
    EXPECT_TRUE(registro.contiene(u"uscita audio: ao-reload (raffica di salti)"_s));
    EXPECT_TRUE(registro.contiene(u"ripresa: riprovo Due - Toni"_s));
    EXPECT_TRUE(registro.contiene(u"RIPRESA FALLITA"_s));
    EXPECT_TRUE(fermoSu(b, 1)) << "paused on the first failed track, not the second";
    EXPECT_EQ(b.lettore->avviso(), u"Il server non risponde. Mi sono fermato su «Due»: premi Play per riprovare.");

    // Play starts again from there.
    b.server.togliGuasti();
    b.lettore->playPausa();
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->staSuonando() && b.lettore->secondi() >= 0; }));
    EXPECT_EQ(b.lettore->indice(), 1);
}

TEST(RipresaMpv, SenzaServerAspettaLaReteERiparteDaSola)
{
    Banco b(tempiRipresa());
    const RegistroDelTest registro;
    b.lettore->riproduci({b.brani[3], b.brani[0], b.brani[1], b.brani[2]});
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->tempoFine() > 0.2; }));
    // The first track is in the cache by now; near its end, the next ones
    // have to come from a server that is gone.
    b.server.ferma();
    b.lettore->vaiASecondi(5);

    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->avviso().startsWith(u"Connessione assente"); }, lungo))
        << registro.testo().toStdString();
    // Which track fails is left open, as long as it is not the first. The test keeps its index and
    // builds the expected message from the current title.
    const int fallito = b.lettore->indice();
    EXPECT_GE(fallito, 1) << registro.testo().toStdString();
    EXPECT_EQ(b.lettore->avviso(), u"Connessione assente: riparto da «"_s + b.lettore->corrente()->titolo
                                       + u"» appena torna la rete."_s);
    EXPECT_TRUE(registro.contiene(u"ripresa: server irraggiungibile, aspetto la rete"_s));
    // Four probe intervals with the server still gone: the player must not start in the meantime.
    QTest::qWait(400);
    EXPECT_TRUE(b.lettore->fermo()) << "still waiting";

    b.server.riavvia();
    ASSERT_TRUE(aspettaFinche([&] { return registro.contiene(u"ripresa riuscita: suona di nuovo"_s); }, lungo))
        << registro.testo().toStdString();
    EXPECT_TRUE(registro.contiene(u"rete tornata"_s));
    EXPECT_EQ(b.lettore->statoRipresa(), Ripresa::Stato::nessuna);
    EXPECT_FALSE(b.lettore->fermo());
    // The track may have ended and given way to the next before this check, so a higher index is
    // accepted too.
    EXPECT_GE(b.lettore->indice(), fallito) << "it resumed on the failed track";
}

TEST(RipresaMpv, UnaProvaSenzaSuonoFiniscePausa)
{
    Banco b(tempiRipresa());
    const RegistroDelTest registro;
    // Refused once only: the first request fails, and the retry then meets the held stream set up
    // below. The second track fails every time, which makes the two failures in a row that start
    // the recovery.
    b.server.guasto(rifiuta(b, 0, 1));
    b.server.guasto(rifiuta(b, 1));
    // The retry of the first track opens but never sounds.
    b.server.guasto({{u"prefisso"_s, u"/api/library/stream/"_s + b.brani[0]->id}, {u"trattieni"_s, true}});
    b.lettore->riproduci({b.brani[0], b.brani[1], b.brani[2]});

    ASSERT_TRUE(aspettaFinche([&] { return registro.contiene(u"fermo in pausa: "_s); }, lungo)) << registro.testo().toStdString();
    // Matched word for word, 30 seconds included, although the limit set for this test is 3 s.
    EXPECT_TRUE(registro.contiene(u"RIPRESA FALLITA (nessun suono dopo 30 secondi): fermo su 1/3 Uno - Toni"_s));
    EXPECT_TRUE(fermoSu(b, 0));
    EXPECT_TRUE(b.lettore->avviso().endsWith(u"Mi sono fermato su «Uno»: premi Play per riprovare."));
    b.server.togliGuasti();
}

TEST(RipresaMpv, UnComandoAnnullaLAttesa)
{
    Banco b(tempiRipresa());
    const RegistroDelTest registro;
    b.server.ferma();
    b.lettore->riproduci({b.brani[0], b.brani[1], b.brani[2]});
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->avviso().startsWith(u"Connessione assente"); }, lungo));
    const QString attesa = b.lettore->avviso();

    b.lettore->pausa();
    EXPECT_EQ(b.lettore->statoRipresa(), Ripresa::Stato::nessuna);
    EXPECT_TRUE(registro.contiene(u"ripresa annullata da un comando"_s));
    b.server.riavvia();
    // Six probe intervals with the server back. A wait that had survived the pause would find it
    // and start playing.
    QTest::qWait(600);
    EXPECT_TRUE(fermoSu(b, 0)) << "it does not start again by itself";
    EXPECT_EQ(b.lettore->avviso(), attesa) << "the message stays until another replaces it";
}

TEST(RipresaMpv, ScadenzaESospensioneDuranteLAttesa)
{
    struct Caso
    {
        const char *nome;
        bool sospendi;
        QString avviso;
        QString riga;
    } casi[] = {
        {"30 minutes", false, u"Senza connessione da troppo tempo. Mi sono fermato su «Uno»: premi Play per riprovare."_s,
         u"ripresa abbandonata: rete assente"_s},
        {"asleep", true,
         u"Il telefono ha sospeso l'app mentre aspettavo la rete: non riparto da solo. Mi sono fermato su «Uno»: premi Play per riprovare."_s,
         u"ripresa abbandonata: app sospesa durante l'attesa della rete"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TempiLettore t = tempiRipresa();
        // In the sleep case the deadline is an hour, so the ten-minute jump of the clock cannot
        // reach it and only the suspension can end the wait. The other case lets 600 ms run out.
        t.scadenzaRete = c.sospendi ? std::chrono::hours(1) : std::chrono::milliseconds(600);
        Banco b(t);
        const RegistroDelTest registro;
        std::int64_t spostamento = 0; // the computer's sleep, as the clock sees it
        // The init capture copies the present clock before the assignment; calling adessoMs inside
        // the lambda would call the lambda itself. spostamento is held by reference, so a later
        // change moves the clock at once.
        b.lettore->adessoMs = [&, reale = b.lettore->adessoMs] { return reale() + spostamento; };
        b.server.ferma();
        b.lettore->riproduci({b.brani[0], b.brani[1], b.brani[2]});
        ASSERT_TRUE(aspettaFinche([&] { return b.lettore->avviso().startsWith(u"Connessione assente"); }, lungo));
        if (c.sospendi)
            spostamento += 10 * 60 * 1000;
        ASSERT_TRUE(aspettaFinche([&] { return b.lettore->avviso() == c.avviso; }, lungo)) << b.lettore->avviso().toStdString();
        EXPECT_TRUE(registro.contiene(c.riga));
        EXPECT_TRUE(fermoSu(b, 0));
    }
}

TEST(RipresaMpv, BraniLocaliEScaricatiSiRiprovanoSenzaSondare)
{
    // The server is gone, but these tracks do not need it.
    for (const bool scaricato : {false, true}) {
        SCOPED_TRACE(scaricato ? "downloaded" : "local");
        Banco b(tempiRipresa());
    const RegistroDelTest registro;
        b.server.ferma();
        auto sparito = std::make_shared<Brano>(*b.brani[0]);
        if (scaricato)
            b.lettore->fileScaricato = [id = sparito->id](const QString &chiesto) {
                // Answers for this id alone; the other tracks get no file and still need the
                // server, so the second fails too and the recovery begins.
                return chiesto == id ? std::optional<QString>(u"/non/scaricato.flac"_s) : std::nullopt;
            };
        else
            sparito->percorso = u"/non/esiste.flac"_s;
        b.lettore->riproduci({sparito, b.brani[1], b.brani[2]});

        ASSERT_TRUE(aspettaFinche([&] { return registro.contiene(u"fermo in pausa: "_s) && b.lettore->fermo(); }, lungo));
        EXPECT_TRUE(registro.contiene(u"ripresa: riprovo Uno - Toni"_s)) << registro.testo().toStdString();
        EXPECT_FALSE(registro.contiene(u"server irraggiungibile"_s)) << "no probe for a file on this computer";
        EXPECT_TRUE(fermoSu(b, 0));
    }
}

} // namespace
