// Loudness of local files: measured in the background after a scan, kept in
// the index for the file's signature, and levelled by the real player as a
// server track is (file output of the real libmpv).
#include "locali/indice_locale.h"
#include "locali/locali.h"
#include "locali/misura_loudness.h"
#include "player/effetti.h"
#include "player/lettore.h"
#include "player/motore_mpv.h"

#include "attese.h"
#include "file_audio_di_prova.h"
#include "libreria_di_prova.h"
#include "motore_di_prova.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;

namespace {

struct Banco
{
    QTemporaryDir dir;
    QString musica = dir.filePath(u"musica"_s);
    QString app = dir.filePath(u"app"_s);
    std::unique_ptr<Locali> locali;

    Banco()
    {
        QDir().mkpath(musica);
        nuovo();
    }

    // A fresh service on the same folders, as a new start of the program.
    void nuovo()
    {
        locali = std::make_unique<Locali>(app, QProcessEnvironment());
        locali->imposta({true, {musica}});
    }

    QString file(const QString &nome) const { return musica + u'/' + nome; }

    // A scan and the measurement it starts, to the end.
    void scansionaEMisura()
    {
        aspetta(locali->scansiona(true));
        ASSERT_TRUE(aspettaFinche([&] { return !locali->misurando(); }, std::chrono::seconds(60)));
    }

    BranoRef brano(const QString &nome) const
    {
        for (const BranoRef &b : locali->brani())
            if (b->percorso == file(nome))
                return b;
        return nullptr;
    }

    QJsonObject mappa(const QString &nome) const
    {
        QFile f(app + u"/locali.json"_s);
        f.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(f.readAll()).object().value(file(nome)).toObject();
    }
};

} // namespace

// The figures go into any map the index holds, and the measurement's
// signature is kept as the text it was, even one no program of ours writes
// (a leading U+FEFF, which Qt's UTF-8 reader drops).
TEST(LoudnessLocali, LaMisuraNellaMappaSiRilegge)
{
    const std::pair<QByteArray, QByteArray> casi[] = {
        {R"({"id":"locale:1","path":"/m/a.flac"})", "1700000000123:4096"},
        {R"({"id":"locale:1","path":"/m/a.flac"})", "\xEF\xBB\xBF" "0:1"},
        {R"({"id":"locale:1","path":"/m/a.flac"})", "a\"b"},
        {R"({ "id" : "locale:1" , "path":"/m/a.flac" } )", "1:2"},
        {R"({ })", "1:2"},
    };
    for (const auto &[mappa, firma] : casi) {
        IndiceLocale letto = indiceLocale::leggi("{\"/m/a.flac\":" + mappa + "}");
        ASSERT_EQ(letto.size(), 1);
        letto[0].mappa = indiceLocale::conLoudness(letto[0].mappa, firma, -9.5, std::nullopt);
        letto[0].misura = firma;
        try {
            const IndiceLocale riletto = indiceLocale::leggi(indiceLocale::testo(letto));
            ASSERT_EQ(riletto.size(), 1);
            EXPECT_EQ(riletto[0].misura, firma) << mappa.constData();
            if (mappa.contains("locale:1")) {
                EXPECT_EQ(indiceLocale::brani(riletto)[0]->lufs, -9.5);
            }
        } catch (const std::exception &e) {
            ADD_FAILURE() << mappa.constData() << ": " << e.what();
        }
    }
}

// The reference signal of loudness meters: a 1 kHz stereo sine at -23 dBFS
// measures -23 LUFS, and its true peak is -23 dBTP.
TEST(LoudnessLocali, MisuraDiRiferimentoNellIndiceEPerIlBrano)
{
    Banco b;
    ASSERT_TRUE(prova::creaTono(b.file(u"Riferimento.flac"_s), 3, 1000, -23, u"Riferimento"_s, u"Toni"_s));
    ASSERT_TRUE(prova::creaTono(b.file(u"Piano.mp3"_s), 2, 440, -30, u"Piano"_s, u"Toni"_s));
    QFile silenzio(b.file(u"Vuoto.ogg"_s)); // no audio that decodes
    ASSERT_TRUE(silenzio.open(QIODevice::WriteOnly) && silenzio.write("non è audio") > 0);
    silenzio.close();

    aspetta(b.locali->scansiona(true));
    const BranoRef prima = b.brano(u"Riferimento.flac"_s);
    ASSERT_TRUE(prima);
    EXPECT_FALSE(prima->lufs) << "the scan shows the files before anything is measured";
    ASSERT_TRUE(aspettaFinche([&] { return !b.locali->misurando(); }, std::chrono::seconds(60)));
    EXPECT_EQ(b.locali->misurati(), 3);

    const BranoRef r = b.brano(u"Riferimento.flac"_s);
    ASSERT_TRUE(r && r->lufs && r->piccoDb);
    EXPECT_NEAR(*r->lufs, -23.0, 0.1);
    EXPECT_NEAR(*r->piccoDb, -23.0, 0.1);
    EXPECT_NEAR(effetti::guadagnoDb(*r, true), 9.0, 0.1);
    const BranoRef piano = b.brano(u"Piano.mp3"_s);
    ASSERT_TRUE(piano && piano->lufs);
    EXPECT_LT(*piano->lufs, -28);
    const BranoRef vuoto = b.brano(u"Vuoto.ogg"_s);
    ASSERT_TRUE(vuoto);
    EXPECT_FALSE(vuoto->lufs);
    EXPECT_EQ(effetti::guadagnoDb(*vuoto, true), 0.0);

    // Kept for the signature of the bytes measured, the other keys as they were.
    const QJsonObject m = b.mappa(u"Riferimento.flac"_s);
    EXPECT_EQ(m.value(u"misura"_s), m.value(u"firma"_s));
    EXPECT_EQ(m.value(u"title"_s).toString(), u"Riferimento"_s);
    EXPECT_NEAR(m.value(u"loudnessLufs"_s).toDouble(), *r->lufs, 1e-9);
    EXPECT_EQ(b.mappa(u"Vuoto.ogg"_s).value(u"misura"_s), b.mappa(u"Vuoto.ogg"_s).value(u"firma"_s));
}

TEST(LoudnessLocali, UnFileInvariatoNonSiMisuraPiu)
{
    Banco b;
    ASSERT_TRUE(prova::creaTono(b.file(u"Uno.flac"_s), 1, 440, -12, u"Uno"_s, u"Toni"_s));
    ASSERT_TRUE(prova::creaTono(b.file(u"Due.flac"_s), 1, 550, -18, u"Due"_s, u"Toni"_s));
    b.scansionaEMisura();
    ASSERT_EQ(b.locali->misurati(), 2);
    const double lufs = b.brano(u"Due.flac"_s)->lufs.value_or(0);

    // A new start: the index holds the figures, nothing is measured again.
    b.nuovo();
    b.scansionaEMisura();
    EXPECT_EQ(b.locali->misurati(), 0);
    EXPECT_EQ(b.locali->lettureUltimaScansione(), 0);
    ASSERT_TRUE(b.brano(u"Due.flac"_s) && b.brano(u"Due.flac"_s)->lufs);
    EXPECT_EQ(*b.brano(u"Due.flac"_s)->lufs, lufs);

    // An edited file is read and measured again; the other is not.
    ASSERT_TRUE(prova::creaTono(b.file(u"Uno.flac"_s), 1, 440, -6, u"Uno"_s, u"Toni"_s));
    ASSERT_TRUE(prova::tocca(b.file(u"Uno.flac"_s), 5));
    b.scansionaEMisura();
    EXPECT_EQ(b.locali->misurati(), 1);
    ASSERT_TRUE(b.brano(u"Uno.flac"_s)->lufs);
    EXPECT_GT(*b.brano(u"Uno.flac"_s)->lufs, -12);
}

TEST(LoudnessLocali, UnaScansioneDuranteLaMisuraNonPerdeNulla)
{
    Banco b;
    for (int n = 0; n < 6; ++n)
        ASSERT_TRUE(prova::creaTono(b.file(u"T%1.flac"_s.arg(n)), 2, 300 + 50 * n, -20, u"T"_s, u"Toni"_s));
    aspetta(b.locali->scansiona(true));
    ASSERT_TRUE(b.locali->misurando());
    aspetta(b.locali->scansiona(true)); // while measuring
    ASSERT_TRUE(aspettaFinche([&] { return !b.locali->misurando(); }, std::chrono::seconds(60)));
    if (b.locali->misurati() < 6) // stopped by the scan: the next one goes on
        b.scansionaEMisura();
    EXPECT_EQ(b.locali->misurati(), 6);
    for (const BranoRef &t : b.locali->brani())
        EXPECT_TRUE(t->lufs) << t->percorso->toStdString();
}

TEST(LoudnessLocali, SpentoODistruttoSiFerma)
{
    Banco b;
    for (int n = 0; n < 4; ++n)
        ASSERT_TRUE(prova::creaTono(b.file(u"T%1.flac"_s.arg(n)), 2, 300 + 50 * n, -20, u"T"_s, u"Toni"_s));
    aspetta(b.locali->scansiona(true));
    b.locali->imposta({false, {b.musica}});
    b.locali->svuota();
    ASSERT_TRUE(aspettaFinche([&] { return !b.locali->misurando(); }, std::chrono::seconds(60)));
    EXPECT_TRUE(b.locali->brani().isEmpty()) << "measurements bring no tracks back";
    b.nuovo();
    aspetta(b.locali->scansiona(true));
    b.locali.reset(); // waits for the file being measured, no longer
}

// The whole road: scan, background measurement, the real player with the
// engine's file output. From the first sample the track plays at its
// levelling gain, so it comes out at the target loudness.
TEST(LoudnessLocali, IlLettoreLivellaIlFileDalPrimoCampione)
{
    Banco b;
    const QString nome = u"Livello.flac"_s;
    ASSERT_TRUE(prova::creaTono(b.file(nome), 1.5, 1000, -20, u"Livello"_s, u"Toni"_s));
    b.scansionaEMisura();
    const BranoRef brano = b.brano(nome);
    ASSERT_TRUE(brano && brano->lufs);
    const double atteso = effetti::guadagnoDb(*brano, true);
    EXPECT_NEAR(atteso, 6.0, 0.1) << "-20 LUFS levelled to -14";

    QTemporaryDir uscita;
    const QString pcm = uscita.filePath(u"uscita.raw"_s);
    {
        Lettore lettore([&] { return std::make_unique<MotoreMpv>(prova::uscitaSuFile(pcm)); });
        aspetta(lettore.collega(nullptr));
        lettore.impostaVolume(1.0);
        lettore.riproduci({brano});
        ASSERT_TRUE(aspettaFinche([&] { return lettore.staSuonando(); }, std::chrono::seconds(10)));
        ASSERT_TRUE(aspettaFinche([&] { return lettore.fermo(); }, std::chrono::seconds(30))) << "the track ends";
    } // the output is whole once the engine is gone
    const QByteArray suonato = prova::leggiFile(pcm);
    const QByteArray fonte = prova::decodifica(b.file(nome));
    ASSERT_GE(suonato.size(), fonte.size());
    int confrontati = 0;
    for (qsizetype i = 0; i < 256; ++i) {
        const qint32 f = prova::campioni(fonte, i, 1)[0];
        if (std::abs(f) < 1000000)
            continue;
        EXPECT_NEAR(20 * std::log10(double(prova::campioni(suonato, i, 1)[0]) / f), atteso, 0.1) << "sample " << i;
        ++confrontati;
    }
    EXPECT_GT(confrontati, 100);
    // The output measured as the file was: the target level.
    const QString fileUscita = uscita.filePath(u"uscita.wav"_s);
    QFile w(fileUscita);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    const auto u32 = [&](quint32 x) { w.write(reinterpret_cast<const char *>(&x), 4); };
    const auto u16 = [&](quint16 x) { w.write(reinterpret_cast<const char *>(&x), 2); };
    w.write("RIFF");
    u32(quint32(36 + fonte.size()));
    w.write("WAVEfmt ");
    u32(16);
    u16(1); // PCM, stereo, 44.1 kHz, 32-bit
    u16(2);
    u32(44100);
    u32(44100 * 8);
    u16(8);
    u16(32);
    w.write("data");
    u32(quint32(fonte.size()));
    w.write(suonato.left(fonte.size()));
    w.close();
    const std::atomic_bool maiFermo = false;
    const std::optional<MisuraLoudness> misurato = misuraLoudness(fileUscita, maiFermo);
    ASSERT_TRUE(misurato && misurato->lufs);
    std::cerr << "file a " << *brano->lufs << " LUFS, guadagno " << atteso << " dB, in uscita " << *misurato->lufs
              << " LUFS\n";
    EXPECT_NEAR(*misurato->lufs, -14.0, 0.1);
}
