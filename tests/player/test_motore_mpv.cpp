// The binding on the real libmpv: long lists, its own copy of the playlist,
// events the engine dropped, the idle engine, the audio format and the
// filters this system has.
#include "player/effetti.h"
#include "player/motore_mpv.h"

#include "attese.h"
#include "motore_di_prova.h"

#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

// libmpv loses the memory of a hook event it drops from a full queue (a
// plain C client shows the same 184 bytes), which one test here provokes.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libmpv.so";
}

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;

namespace {

QList<std::pair<QString, QString>> senzaUscita()
{
    return {{u"ao"_s, u"null"_s}}; // real time
}

QList<VoceMotore> vociDi(const QStringList &indirizzi)
{
    QList<VoceMotore> voci;
    for (const QString &i : indirizzi)
        voci.append({i, {}, {}});
    return voci;
}

// The current item as the engine reports it.
struct Corrente
{
    int indice = -1;
    QList<int> partenze; // each new current index, in order

    explicit Corrente(Motore &m)
    {
        QObject::connect(&m, &Motore::playlistCambiata, [this](const QStringList &, int i) {
            if (i >= 0 && i != indice)
                partenze << i;
            indice = i;
        });
    }
};

TEST(MotoreMpv, MigliaiaDiVociEntranoTutteEPartonoDallaVoceScelta)
{
    const QStringList toni = prova::toniDelMotore();
    QStringList indirizzi;
    for (int k = 0; k < 5000; ++k)
        indirizzi << toni[k % toni.size()];
    MotoreMpv motore(senzaUscita());
    Corrente corrente(motore);
    aspetta(motore.apri(vociDi(indirizzi), 3210), std::chrono::seconds(60));
    EXPECT_EQ(motore.playlistNelMotore(), indirizzi);
    EXPECT_EQ(motore.playlist(), indirizzi);
    ASSERT_TRUE(aspettaFinche([&] { return !corrente.partenze.isEmpty(); }));
    EXPECT_EQ(corrente.partenze.first(), 3210);
}

TEST(MotoreMpv, LaCopiaDellaPlaylistSegueLeModificheELaVoceCorrente)
{
    const QStringList toni = prova::toniDelMotore();
    MotoreMpv motore(senzaUscita());
    Corrente corrente(motore);
    aspetta(motore.apri(vociDi(toni), 1));
    ASSERT_TRUE(aspettaFinche([&] { return corrente.indice == 1; }));

    aspetta(motore.aggiungi({toni[0], {}, {}})); // 0 1 2 0
    aspetta(motore.sposta(3, 0));                // 0 0 1 2: the current item is now third
    EXPECT_EQ(corrente.indice, 2);
    aspetta(motore.rimuovi(1)); // 0 1 2
    aspetta(motore.sposta(0, 3)); // 1 2 0
    EXPECT_EQ(motore.playlist(), motore.playlistNelMotore());
    EXPECT_EQ(motore.playlist(), QStringList({toni[1], toni[2], toni[0]}));
    EXPECT_EQ(corrente.indice, 0) << "found by its id wherever it went";
    EXPECT_EQ(corrente.partenze, QList<int>({1, 2, 1, 0}));

    bool riposo = false;
    QObject::connect(&motore, &Motore::riposo, [&] { riposo = true; });
    aspetta(motore.fermaTenendoLista());
    EXPECT_TRUE(aspettaFinche([&] { return riposo; }));
    EXPECT_TRUE(aspetta(motore.aRiposo()));
    EXPECT_EQ(motore.playlistNelMotore().size(), 3) << "stopped with its list";

    aspetta(motore.ferma());
    EXPECT_TRUE(motore.playlistNelMotore().isEmpty());
    EXPECT_TRUE(motore.playlist().isEmpty());
}

TEST(MotoreMpv, DopoEventiPersiRitrovaLaVoceCorrente)
{
    const QStringList toni = prova::toniDelMotore();
    // 0.7 s, 0.7 s, then 1.3 s: the third starts 1.4 s from now.
    const QStringList indirizzi{toni[1], toni[1], toni[2]};
    MotoreMpv motore(senzaUscita());
    QStringList chieste;
    motore.filtriAlCaricamento = [&](const QString &indirizzo) {
        chieste << indirizzo;
        return std::optional<QString>();
    };
    Corrente corrente(motore);
    bool suona = false;
    QObject::connect(&motore, &Motore::suonando, [&](bool attivo) { suona = attivo; });
    aspetta(motore.apri(vociDi(indirizzi), 0));
    ASSERT_TRUE(aspettaFinche([&] { return suona; }));

    // The engine's queue of events fills up while this thread is busy, and
    // the engine goes on alone: the starts of the next items are dropped.
    for (int k = 0; k < 1000; ++k)
        motore.impostaVolume(100);
    QThread::msleep(1600);

    EXPECT_TRUE(aspettaFinche([&] { return corrente.indice == 2; })) << "last reported: " << corrente.indice;
    EXPECT_EQ(motore.playlist(), indirizzi);
    // Items loaded from now on are asked for their filters again.
    chieste.clear();
    motore.salta(0);
    EXPECT_TRUE(aspettaFinche([&] { return chieste == QStringList{indirizzi[0]}; }));
}

// An item opened paused reports its position once, just before its length:
// whoever waits for it to have opened must still hear both together.
TEST(MotoreMpv, UnaVoceApertaInPausaDiceLaPosizioneConLaDurata)
{
    MotoreMpv motore(senzaUscita());
    double durata = 0;
    QObject::connect(&motore, &Motore::posizione, [&](qint64, double d) { durata = std::max(durata, d); });
    aspetta(motore.apri(vociDi(prova::toniDelMotore()), 2, false));
    EXPECT_TRUE(aspettaFinche([&] { return durata > 0; }, std::chrono::seconds(3)));
}

TEST(MotoreMpv, ParametriAudioEUscitaRiaperta)
{
    QTemporaryDir cartella;
    MotoreMpv motore(prova::uscitaSuFile(cartella.filePath(u"uscita.raw"_s)));
    QList<QStringList> parametri;
    QObject::connect(&motore, &Motore::parametriAudio,
                     [&](const QString &f, const QString &formato, const QString &c) { parametri << QStringList{f, formato, c}; });
    motore.fermaAFineVoce(true);
    aspetta(motore.apri(vociDi(prova::toniDelMotore()), 0));
    ASSERT_TRUE(aspettaFinche([&] { return parametri.contains(QStringList{u"44100"_s, u"s32"_s, u"stereo"_s}); }))
        << parametri.size();
    EXPECT_TRUE(parametri.first().first().isNull()) << "nothing to tell before audio flows";
    aspetta(motore.impostaEsclusivo(true));
    aspetta(motore.ricaricaUscita());
}

TEST(MotoreMpv, FiltriDiQuestoSistemaEFiltriDiRipiego)
{
    MotoreMpv motore(senzaUscita());
    const FiltriMotore qui = motore.filtriDisponibili();
    EXPECT_TRUE(qui.limitatore && qui.latenzaLimitatore && qui.equalizzatore && qui.stereo && qui.volume);
    EXPECT_EQ(effetti::catenaFiltri(100, 100, 100, qui), effetti::catenaFiltri(100, 100, 100));

    const auto senza = [](bool FiltriMotore::*filtro) {
        FiltriMotore f;
        f.*filtro = false;
        return f;
    };
    const struct
    {
        FiltriMotore filtri;
        QString catena;
    } casi[] = {
        {senza(&FiltriMotore::latenzaLimitatore), u"lavfi=[equalizer=f=90:t=q:w=0.7:g=3.00,extrastereo=m=1.60]"_s},
        {senza(&FiltriMotore::limitatore), u"lavfi=[equalizer=f=90:t=q:w=0.7:g=3.00,extrastereo=m=1.60]"_s},
        {senza(&FiltriMotore::equalizzatore), u"lavfi=[extrastereo=m=1.60,alimiter=limit=0.95:level=false:latency=1]"_s},
        {senza(&FiltriMotore::stereo), u"lavfi=[equalizer=f=90:t=q:w=0.7:g=3.00,alimiter=limit=0.95:level=false:latency=1]"_s},
    };
    for (const auto &c : casi)
        EXPECT_EQ(effetti::catenaFiltri(50, 0, 50, c.filtri), c.catena);
    const QString catena = effetti::catenaFiltri(50, 0, 0);
    EXPECT_EQ(effetti::filtriDelBrano(-3, catena, senza(&FiltriMotore::volume)), catena);
    EXPECT_EQ(effetti::filtriDelBrano(-3, QString(), senza(&FiltriMotore::volume)), QString());
}

} // namespace
