// What the user hears, measured from the engine's file output: each item
// plays through its own filters (or the ones the player answers just before
// it starts) from its first sample, the joins add and drop nothing, and a
// stop at the end of an item holds that whole item and nothing of the next.
#include "player/effetti.h"
#include "player/motore_mpv.h"

#include "attese.h"
#include "motore_di_prova.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <iostream>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::campioni;

namespace {

struct Ascolto
{
    QStringList toni = prova::toniDelMotore();
    QList<QByteArray> sorgenti; // each tone decoded, in order
    QTemporaryDir cartella;
    QString uscita = cartella.filePath(u"uscita.raw"_s);

    Ascolto()
    {
        for (const QString &t : toni)
            sorgenti << prova::decodifica(t);
    }

    QList<VoceMotore> voci(const QStringList &filtri) const
    {
        QList<VoceMotore> v;
        for (int k = 0; k < toni.size(); ++k)
            v.append({toni[k], {}, filtri.value(k)});
        return v;
    }

    // Plays the items to the end of the queue; `prepara` sets the engine up
    // first. Returns what reached the output.
    QByteArray suona(const QList<VoceMotore> &voci, const std::function<void(MotoreMpv &)> &prepara = {})
    {
        {
            MotoreMpv motore(prova::uscitaSuFile(uscita));
            motore.impostaVolume(100);
            if (prepara)
                prepara(motore);
            int indice = -1;
            bool finita = false;
            QObject::connect(&motore, &Motore::playlistCambiata, [&](const QStringList &, int i) { indice = i; });
            QObject::connect(&motore, &Motore::completato, [&](bool fine) { finita = fine; });
            aspetta(motore.apri(voci, 0));
            if (!aspettaFinche([&] { return finita && indice == voci.size() - 1; }, std::chrono::seconds(30)))
                ADD_FAILURE() << "the queue did not end";
        }
        return prova::leggiFile(uscita);
    }

    QByteArray tutte(qsizetype quante) const
    {
        QByteArray s;
        for (qsizetype k = 0; k < quante; ++k)
            s += sorgenti[k];
        return s;
    }
};

double rms(std::span<const qint32> c)
{
    double somma = 0;
    for (qint32 x : c)
        somma += double(x) * double(x);
    return std::sqrt(somma / double(c.size()));
}

// The gain of the first samples of an item, each against its source sample;
// every one must be within 0.1 dB of `atteso`.
double guadagnoIniziale(std::span<const qint32> suonati, std::span<const qint32> fonte, double atteso,
                        const std::string &cosa)
{
    double somma = 0;
    int confrontati = 0;
    for (size_t i = 0; i < fonte.size(); ++i) {
        if (std::abs(fonte[i]) < 1000000)
            continue;
        const double g = 20 * std::log10(double(suonati[i]) / double(fonte[i]));
        EXPECT_NEAR(g, atteso, 0.1) << cosa << " sample " << i;
        somma += g;
        ++confrontati;
    }
    EXPECT_GT(confrontati, 40) << cosa;
    return confrontati ? somma / confrontati : 0;
}

// Checks each item's gain, over the whole item and from its first sample.
void controllaGuadagni(const Ascolto &a, const QByteArray &suonato, const QList<double> &attesi)
{
    ASSERT_EQ(suonato.size(), a.tutte(a.sorgenti.size()).size()) << "every frame, nothing added at the joins";
    qsizetype inizio = 0; // in samples
    for (int k = 0; k < a.sorgenti.size(); ++k) {
        const qsizetype n = a.sorgenti[k].size() / 4;
        const std::string cosa = "item " + std::to_string(k + 1);
        const double tutto = 20 * std::log10(rms(campioni(suonato, inizio, n)) / rms(campioni(a.sorgenti[k], 0, n)));
        EXPECT_NEAR(tutto, attesi[k], 0.1) << cosa;
        const double primi =
            guadagnoIniziale(campioni(suonato, inizio, 64), campioni(a.sorgenti[k], 0, 64), attesi[k], cosa);
        std::cerr << std::fixed << std::setprecision(3) << cosa << ": atteso " << attesi[k] << " dB, misurato "
                  << tutto << " dB, primi 64 campioni " << primi << " dB\n";
        inizio += n;
    }
}

TEST(SuonoMpv, SenzaFiltriEsceIdenticoAllaSorgente)
{
    Ascolto a;
    const QString nessuno = effetti::catenaFiltri(0, 0, 0);
    const QByteArray suonato = a.suona(a.voci({nessuno, nessuno, nessuno}));
    EXPECT_EQ(suonato.size(), (44100 + 30870 + 57330) * 8) << "every frame, nothing added at the joins";
    EXPECT_TRUE(suonato == a.tutte(3)) << "bit for bit the three tones one after the other";
}

TEST(SuonoMpv, SenzaRispostaOgniVoceHaIlSuoGuadagnoDalPrimoCampione)
{
    Ascolto a;
    const QList<double> guadagni{-6, 3, -12};
    QStringList filtri;
    for (double g : guadagni)
        filtri << effetti::filtriDelBrano(g, QString());
    QStringList chieste;
    const QByteArray suonato = a.suona(a.voci(filtri), [&](MotoreMpv &m) {
        m.filtriAlCaricamento = [&](const QString &indirizzo) {
            chieste << indirizzo;
            return std::optional<QString>();
        };
    });
    EXPECT_EQ(chieste, a.toni) << "asked for each item, just before it starts";
    controllaGuadagni(a, suonato, guadagni);
}

TEST(SuonoMpv, LaRispostaAlCaricamentoValeDalPrimoCampioneDellaVoce)
{
    Ascolto a;
    // The items were added with +2 dB; the answers override it.
    const QString proprio = effetti::filtriDelBrano(2, QString());
    QString risposta = effetti::filtriDelBrano(-6, QString());
    const QByteArray suonato = a.suona(a.voci({proprio, proprio, proprio}), [&](MotoreMpv &m) {
        m.filtriAlCaricamento = [&](const QString &) {
            const QString r = risposta;
            // The settings change while the first item plays: every later
            // item starts with the new answer.
            risposta = effetti::filtriDelBrano(-2.5, QString());
            return std::optional<QString>(r);
        };
    });
    controllaGuadagni(a, suonato, {-6, -2.5, -2.5});
}

TEST(SuonoMpv, EffettiAlMassimoEGuadagnoNonAggiungonoCampioni)
{
    Ascolto a;
    const QString tutti = effetti::catenaFiltri(100, 100, 100);
    const QByteArray suonato = a.suona(a.voci({effetti::filtriDelBrano(-3, tutti), effetti::filtriDelBrano(2, tutti),
                                               effetti::filtriDelBrano(-1, tutti)}));
    EXPECT_EQ(suonato.size(), a.tutte(3).size()) << "every frame, nothing added at the joins";
    // No silence where an item starts: the limiter has no look-ahead.
    qsizetype inizio = 0;
    for (const QByteArray &s : a.sorgenti) {
        EXPECT_NE(campioni(suonato, inizio + 2, 1)[0], 0);
        inizio += s.size() / 4;
    }
}

// An engine that stops at the end of each item, and where it is.
struct FineVoce
{
    MotoreMpv motore;
    int indice = -1;
    bool finita = false;
    std::optional<bool> suonando;

    explicit FineVoce(const QString &uscita)
        : motore(prova::uscitaSuFile(uscita))
    {
        motore.impostaVolume(100);
        QObject::connect(&motore, &Motore::playlistCambiata, [this](const QStringList &, int i) { indice = i; });
        QObject::connect(&motore, &Motore::completato, [this](bool fine) { finita = fine; });
        QObject::connect(&motore, &Motore::suonando, [this](bool attivo) { suonando = attivo; });
        motore.fermaAFineVoce(true);
    }

    void finoAllaFineDi(int i)
    {
        ASSERT_TRUE(aspettaFinche([&] { return finita && indice == i; }, std::chrono::seconds(30)))
            << "item " << i << " did not end where it stands";
    }

    void caricaInPausa(int i)
    {
        finita = false;
        suonando.reset();
        motore.salta(i, false);
        ASSERT_TRUE(aspettaFinche([&] { return indice == i && suonando.has_value(); }));
        EXPECT_FALSE(*suonando) << "loaded paused";
    }
};

TEST(SuonoMpv, FermaAFineVoceTieneTuttaLaVoceENienteDellaSuccessiva)
{
    Ascolto a;
    {
        FineVoce f(a.uscita);
        aspetta(f.motore.apri(a.voci({}), 0));
        f.finoAllaFineDi(0);
        f.caricaInPausa(1);
        // Whatever the engine would play now would reach the file.
        prova::aspettaFinche([] { return false; }, std::chrono::milliseconds(300));
    }
    const QByteArray suonato = prova::leggiFile(a.uscita);
    EXPECT_EQ(suonato.size(), a.sorgenti[0].size()) << "the whole first item and not one frame more";
    EXPECT_TRUE(suonato == a.sorgenti[0]);
}

TEST(SuonoMpv, DopoLaFermataLeVociSeguentiSuonanoSenzaBuchi)
{
    Ascolto a;
    {
        FineVoce f(a.uscita);
        aspetta(f.motore.apri(a.voci({}), 0));
        f.finoAllaFineDi(0);
        f.motore.fermaAFineVoce(false);
        f.caricaInPausa(1);
        f.motore.suona();
        f.finoAllaFineDi(2); // the second item went on to the third
    }
    EXPECT_TRUE(prova::leggiFile(a.uscita) == a.tutte(3)) << "each item whole, one after the other";
}

} // namespace
