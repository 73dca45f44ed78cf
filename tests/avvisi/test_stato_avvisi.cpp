// The notices layer's state against the real state store, player and
// online flag, with its durations shortened.
#include "stato_di_prova.h"
#include "archivio/in_linea.h"
#include "aspetto/aspetto.h"
#include "avvisi/stato_avvisi.h"
#include "moduli/chiavi_preferenze.h"
#include "moduli/moduli.h"
#include "player/lettore.h"
#include "segreti/archivio_ripiego.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"

#include "attese.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using prova::aspetta;
using prova::aspettaFinche;

namespace {

// The update service as the notices see it; it does not exist yet.
class AggiornamentiDiProva : public FonteAggiornamenti
{
public:
    std::optional<QString> versione;
    std::optional<double> avanzamento;
    int installazioni = 0;

    std::optional<QString> versioneDisponibile() const override { return versione; }
    std::optional<double> progresso() const override { return avanzamento; }
    void installa() override { ++installazioni; }
    void trovata(const QString &v)
    {
        versione = v;
        emit cambiato();
    }
};

struct Strato : StatoDiProva
{
    Lettore lettore{[] { return std::unique_ptr<Motore>(); }};
    InLinea inLinea;
    AggiornamentiDiProva aggiornamenti;
    StatoAvvisi avvisi;

    explicit Strato(int msAvviso = 200, int msBanner = 200)
    {
        avvisi.setProperty("msAvviso", msAvviso);
        avvisi.setProperty("msBannerPieno", msBanner);
        avvisi.impostaStato(&stato);
        avvisi.impostaLettore(&lettore);
        avvisi.impostaInLinea(&inLinea);
        avvisi.impostaAggiornamenti(&aggiornamenti);
    }
};

// A burst shows only the latest; the notice stays for its time after the
// last one; the store's notice is emptied then, the player's is not.
TEST(StatoAvvisi, AvvisoSostituitoEPoiNascosto)
{
    Strato s;
    s.stato.mostraAvviso(u"Uno"_s);
    EXPECT_EQ(s.avvisi.avviso(), u"Uno"_s);
    s.lettore.impostaAvviso(u"Due"_s);
    EXPECT_EQ(s.avvisi.avviso(), u"Due"_s);
    s.lettore.impostaAvviso(QString()); // empty: ignored
    EXPECT_EQ(s.avvisi.avviso(), u"Due"_s);

    ASSERT_TRUE(aspettaFinche([&] { return s.avvisi.avviso().isEmpty(); }, 2s));
    EXPECT_EQ(s.stato.avviso(), QString());
}

TEST(StatoAvvisi, LoStessoTestoDueVolte)
{
    Strato s(800);
    QSignalSpy cambi(&s.avvisi, &StatoAvvisi::avvisoCambiato);
    s.stato.mostraAvviso(u"Registro copiato negli appunti."_s);
    QTest::qWait(500);
    s.stato.mostraAvviso(u"Registro copiato negli appunti."_s); // shown once, for longer
    QTest::qWait(500);
    EXPECT_EQ(s.avvisi.avviso(), u"Registro copiato negli appunti."_s);
    EXPECT_EQ(cambi.count(), 1);

    ASSERT_TRUE(aspettaFinche([&] { return s.avvisi.avviso().isEmpty(); }, 2s));
    s.stato.mostraAvviso(u"Registro copiato negli appunti."_s); // after the reset: again
    EXPECT_EQ(s.avvisi.avviso(), u"Registro copiato negli appunti."_s);
}

// Nothing posted before the layer exists shows, and nothing runs after it.
TEST(StatoAvvisi, SoloMentreLoStratoEsiste)
{
    Strato s;
    auto secondo = std::make_unique<StatoAvvisi>();
    s.stato.mostraAvviso(u"Prima"_s);
    secondo->impostaStato(&s.stato);
    EXPECT_EQ(secondo->avviso(), QString());
    s.stato.mostraAvviso(u"Dopo"_s);
    EXPECT_EQ(secondo->avviso(), u"Dopo"_s);
    secondo.reset();
    s.stato.mostraAvviso(u"Ancora"_s);
    QTest::qWait(50);
}

// Offline: full, compact after its time; back online and off again: full.
TEST(StatoAvvisi, BannerFuoriLinea)
{
    Strato s;
    EXPECT_FALSE(s.avvisi.fuoriLinea());
    s.inLinea.imposta(false);
    EXPECT_TRUE(s.avvisi.fuoriLinea());
    EXPECT_FALSE(s.avvisi.bannerCompatto());
    ASSERT_TRUE(aspettaFinche([&] { return s.avvisi.bannerCompatto(); }, 2s));

    s.inLinea.imposta(true);
    EXPECT_FALSE(s.avvisi.fuoriLinea());
    s.inLinea.imposta(false);
    EXPECT_TRUE(s.avvisi.fuoriLinea());
    EXPECT_FALSE(s.avvisi.bannerCompatto());

    // A layer made while offline starts in full.
    StatoAvvisi nuovo;
    nuovo.impostaInLinea(&s.inLinea);
    EXPECT_TRUE(nuovo.fuoriLinea());
    EXPECT_FALSE(nuovo.bannerCompatto());
}

TEST(StatoAvvisi, OffertaDiAggiornamento)
{
    Strato s;
    EXPECT_FALSE(s.avvisi.offerta());
    s.aggiornamenti.trovata(u"2.1"_s);
    EXPECT_EQ(s.avvisi.testoOfferta(), u"Ondalia 2.1 è disponibile · Installa"_s);
    s.avvisi.installa();
    EXPECT_EQ(s.aggiornamenti.installazioni, 1);

    s.avvisi.ignoraOfferta();
    EXPECT_FALSE(s.avvisi.offerta());
    EXPECT_EQ(moduli::valore(s.stato, preferenze::aggiornamentiIgnorata), u"2.1"_s);
    s.avvisi.installa(); // nothing offered: nothing installed
    EXPECT_EQ(s.aggiornamenti.installazioni, 1);

    s.aggiornamenti.trovata(u"2.2"_s);
    EXPECT_TRUE(s.avvisi.offerta());

    aspetta(s.stato.scrivi(preferenze::aggiornamentiAvvisi.chiave.toString(), false));
    s.aggiornamenti.trovata(u"2.3"_s);
    EXPECT_FALSE(s.avvisi.offerta());
}

TEST(StatoAvvisi, TestoDellOfferta)
{
    const struct
    {
        std::optional<double> progresso;
        QString atteso;
    } casi[] = {
        {std::nullopt, u"Ondalia 2.1 è disponibile · Installa"_s},
        {0.0, u"Scarico Ondalia 2.1… 0%"_s},
        {0.125, u"Scarico Ondalia 2.1… 13%"_s},
        {0.994, u"Scarico Ondalia 2.1… 99%"_s},
        {1.0, u"Scarico Ondalia 2.1… 100%"_s},
    };
    for (const auto &c : casi)
        EXPECT_EQ(StatoAvvisi::testoPerOfferta(u"2.1"_s, c.progresso), c.atteso);
}

} // namespace
