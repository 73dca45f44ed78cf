// What the user hears, measured from the engine's file output: the items
// carry the filters the player gives them (levelling gain and sliders) and
// the engine plays them from ondalia-server one after the other.
#include "player/effetti.h"
#include "player/lettore.h"
#include "player/motore_mpv.h"

#include "attese.h"
#include "libreria_di_prova.h"
#include "server_di_prova.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <iostream>
#include <span>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::ServerDiProva;

namespace {

// Three tones at different levels, so each gets its own levelling gain.
QString toniDiLivello()
{
    static QTemporaryDir cartella;
    static const bool fatta = prova::creaToni(
        cartella.path(), {{u"Forte"_s, 1.0, 440, -6}, {u"Piano"_s, 0.7, 550, -24}, {u"Medio"_s, 1.3, 660, -12}},
        u"Livelli"_s);
    if (!fatta)
        qFatal("ffmpeg non ha creato i toni");
    return cartella.path();
}

QByteArray decodifica(const QString &file)
{
    QProcess p;
    p.start(u"ffmpeg"_s, {u"-v"_s, u"error"_s, u"-i"_s, file, u"-f"_s, u"s32le"_s, u"-ac"_s, u"2"_s, u"-ar"_s, u"44100"_s, u"-"_s});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

struct Ascolto
{
    ServerDiProva server{[] {
        ServerDiProva::Opzioni o;
        o.musica = toniDiLivello();
        return o;
    }()};
    std::shared_ptr<const Api> api = std::make_shared<Api>(server.token(), server.url());
    QList<BranoRef> brani = aspetta(api->brani());
    QList<QByteArray> sorgenti; // each track decoded, in order
    QTemporaryDir cartella;

    Ascolto()
    {
        std::sort(brani.begin(), brani.end(), [](const BranoRef &a, const BranoRef &b) { return a->traccia < b->traccia; });
        QDir musica(server.cartellaMusica());
        for (const QString &f : musica.entryList({u"*.flac"_s}, QDir::Files, QDir::Name))
            sorgenti << decodifica(musica.filePath(f));
    }

    // Plays the whole queue, each item through `filtri(brano)`, and returns
    // what reached the output.
    QByteArray suona(const std::function<QString(const Brano &)> &filtri)
    {
        const QString pcm = cartella.filePath(u"uscita.raw"_s);
        QFile::remove(pcm);
        {
            // The 24-bit tones pass a 32-bit output unchanged.
            QList<std::pair<QString, QString>> opzioni;
            opzioni += {{u"audio-format"_s, u"s32"_s}, {u"audio-samplerate"_s, u"44100"_s},
                        {u"audio-channels"_s, u"stereo"_s}, {u"ao"_s, u"pcm"_s},
                        {u"ao-pcm-file"_s, pcm}, {u"ao-pcm-waveheader"_s, u"no"_s}};
            MotoreMpv motore(opzioni);
            motore.impostaVolume(100);
            bool finita = false;
            QObject::connect(&motore, &Motore::completato, [&](bool fine) { finita = finita || fine; });
            QList<VoceMotore> voci;
            for (const BranoRef &b : brani)
                voci.append({api->flusso(b->id), api->intestazioni(), filtri(*b)});
            aspetta(motore.apri(voci, 0));
            if (!aspettaFinche([&] { return finita; }, std::chrono::seconds(30)))
                ADD_FAILURE() << "the queue did not end";
        } // the output file is complete once the engine is gone
        QFile uscita(pcm);
        uscita.open(QIODevice::ReadOnly);
        return uscita.readAll();
    }

    qsizetype byteAttesi() const
    {
        qsizetype n = 0;
        for (const QByteArray &s : sorgenti)
            n += s.size();
        return n;
    }
};

std::span<const qint32> campioni(const QByteArray &dati, qsizetype da, qsizetype quanti)
{
    return {reinterpret_cast<const qint32 *>(dati.constData()) + da, size_t(quanti)};
}

double rms(std::span<const qint32> c)
{
    double somma = 0;
    for (qint32 x : c)
        somma += double(x) * double(x);
    return std::sqrt(somma / double(c.size()));
}

TEST(SuonoMpv, SenzaLivellamentoNeEffettiEsceIdenticoAllaSorgente)
{
    Ascolto a;
    const QString nessuno = effetti::catenaFiltri(0, 0, 0);
    const QByteArray suonato = a.suona([&](const Brano &b) {
        return effetti::filtriDelBrano(effetti::guadagnoDb(b, false), nessuno);
    });
    QByteArray atteso;
    for (const QByteArray &s : a.sorgenti)
        atteso += s;
    EXPECT_EQ(atteso.size(), (44100 + 30870 + 57330) * 8);
    EXPECT_EQ(suonato.size(), atteso.size()) << "every frame, nothing added at the joins";
    EXPECT_TRUE(suonato == atteso) << "bit for bit the three tracks one after the other";
}

TEST(SuonoMpv, OgniBranoHaIlSuoGuadagnoDalPrimoCampione)
{
    Ascolto a;
    const QByteArray suonato =
        a.suona([](const Brano &b) { return effetti::filtriDelBrano(effetti::guadagnoDb(b, true), QString()); });
    ASSERT_EQ(suonato.size(), a.byteAttesi()) << "the gain adds or drops no frame";

    qsizetype inizio = 0; // in samples
    for (int k = 0; k < a.brani.size(); ++k) {
        const Brano &b = *a.brani[k];
        ASSERT_TRUE(b.lufs.has_value());
        const double atteso = effetti::guadagnoDb(b, true);
        const qsizetype n = a.sorgenti[k].size() / 4;
        const double misurato = 20 * std::log10(rms(campioni(suonato, inizio, n)) / rms(campioni(a.sorgenti[k], 0, n)));
        EXPECT_NEAR(misurato, atteso, 0.1) << b.titolo.toStdString();

        // The first samples of the track already carry its own gain, not
        // the previous track's.
        const auto primi = campioni(suonato, inizio, 64);
        const auto fonte = campioni(a.sorgenti[k], 0, 64);
        int confrontati = 0;
        for (size_t i = 0; i < fonte.size(); ++i) {
            if (std::abs(fonte[i]) < 1000000)
                continue;
            ++confrontati;
            EXPECT_NEAR(20 * std::log10(double(primi[i]) / double(fonte[i])), atteso, 0.1)
                << b.titolo.toStdString() << " sample " << i;
        }
        EXPECT_GT(confrontati, 40);
        std::cerr << std::fixed << std::setprecision(3) << b.titolo.toStdString() << ": lufs " << *b.lufs
                  << ", guadagno " << atteso << " dB, misurato " << misurato << " dB\n";
        inizio += n;
    }
}

TEST(SuonoMpv, EffettiAlMassimoELivellamentoNonAggiungonoCampioni)
{
    Ascolto a;
    const QString tutti = effetti::catenaFiltri(100, 100, 100);
    const QByteArray suonato = a.suona([&](const Brano &b) {
        return effetti::filtriDelBrano(effetti::guadagnoDb(b, true), tutti);
    });
    EXPECT_EQ(suonato.size(), a.byteAttesi()) << "every frame, nothing added at the joins";
    // No silence where a track starts: the limiter has no look-ahead.
    qsizetype inizio = 0;
    for (const QByteArray &s : a.sorgenti) {
        EXPECT_NE(campioni(suonato, inizio + 2, 1)[0], 0);
        inizio += s.size() / 4;
    }
}

} // namespace
