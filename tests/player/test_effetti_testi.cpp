// The numbers of the sound settings and the texts of engine errors.
#include "player/effetti.h"
#include "player/testi_errore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Three slider values build the chain. A zero leaves its filter out, and with all three at zero
// not even the limiter remains.
TEST(Effetti, CatenaDeiFiltri)
{
    EXPECT_EQ(effetti::catenaFiltri(0, 0, 0), u"");
    // The gain grows by 0.06 dB per slider step, so 50 gives 3.00 and 100 gives 6.00.
    EXPECT_EQ(effetti::catenaFiltri(50, 0, 0), u"lavfi=[equalizer=f=90:t=q:w=0.7:g=3.00,alimiter=limit=0.95:level=false:latency=1]");
    // The width starts from 1, which leaves the stereo image unchanged, and adds 0.012 per step: 5
    // gives 1.06, 100 gives 2.20.
    EXPECT_EQ(effetti::catenaFiltri(0, 0, 5), u"lavfi=[extrastereo=m=1.06,alimiter=limit=0.95:level=false:latency=1]");
    EXPECT_EQ(effetti::catenaFiltri(100, 100, 100),
              u"lavfi=[equalizer=f=90:t=q:w=0.7:g=6.00,equalizer=f=9000:t=q:w=0.8:g=3.50,extrastereo=m=2.20,"
              "alimiter=limit=0.95:level=false:latency=1]");
}

TEST(Effetti, GuadagnoDiLivellamento)
{
    const struct
    {
        std::optional<double> lufs, picco;
        bool livellamento;
        // The gain aims at -14 LUFS, held between -20 and +9 dB: -20 gets 6, -40 would need 26 and
        // gets 9, 10 would need -24 and gets -20. A known peak may not rise above -1 dB, so a peak
        // of -3 leaves 2, while one of -10 would allow 9 and changes nothing.
        double atteso;
    } casi[] = {
        {-20, {}, true, 6}, {-2, {}, true, -12}, {-40, {}, true, 9}, {10, {}, true, -20},
        {-20, -3, true, 2}, {-20, -10, true, 6}, {{}, {}, true, 0}, {-20, {}, false, 0},
    };
    for (const auto &c : casi) {
        Brano b;
        b.lufs = c.lufs;
        b.piccoDb = c.picco;
        EXPECT_DOUBLE_EQ(effetti::guadagnoDb(b, c.livellamento), c.atteso) << c.lufs.value_or(99);
    }
    EXPECT_EQ(effetti::filtriDelBrano(0, {}), u"");
    EXPECT_EQ(effetti::filtriDelBrano(-0.04, {}), u"") << "rounds to no gain";
    EXPECT_EQ(effetti::filtriDelBrano(-3.54, {}), u"lavfi=[volume=-3.5dB]");
    // The gain joins the chain inside the same brackets and ahead of it, so the limiter still acts
    // last, on the raised signal.
    EXPECT_EQ(effetti::filtriDelBrano(2, effetti::catenaFiltri(0, 0, 5)),
              u"lavfi=[volume=2.0dB,extrastereo=m=1.06,alimiter=limit=0.95:level=false:latency=1]");
}

TEST(TestiErrore, LeggibiliERaffiche)
{
    const std::pair<QString, QString> leggibili[] = {
        {u"Failed to open http://s/api/library/stream/1."_s, u"Non riesco ad aprire il brano dal server."_s},
        {u"ao/alsa: audio device lost"_s, u"L'uscita audio non risponde."_s},
        {u"tcp: Connection reset"_s, u"Connessione al server persa."_s},
        {u"HTTP error 503"_s, u"Connessione al server persa."_s},
        {u"Decoding failed"_s, u"Errore del lettore: Decoding failed"_s},
    };
    for (const auto &[testo, atteso] : leggibili)
        EXPECT_EQ(erroreLeggibile(testo), atteso) << testo.toStdString();

    EXPECT_EQ(messaggioRaffica(u"Onda"_s, u"ao/pulse: audio output stuck"_s),
              u"L'audio non riesce a uscire (cuffie Bluetooth?). Mi sono fermato su «Onda»: premi Play per riprovare.");
    EXPECT_EQ(messaggioRaffica(u"Onda"_s, u"stream: Failed to open x"_s),
              u"Il server non risponde. Mi sono fermato su «Onda»: premi Play per riprovare.");
    // With neither a title nor an error to classify, the message falls back to neutral words.
    EXPECT_EQ(messaggioRaffica(QString(), QString()),
              u"Più brani di fila non sono partiti. Mi sono fermato su questo brano: premi Play per riprovare.");
}

} // namespace
