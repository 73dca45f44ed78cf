// The player on the real libmpv, streaming from ondalia-server with the
// session's bearer token.
#include "player/lettore.h"
#include "player/motore_mpv.h"
#include "registro/registro.h"

#include "attese.h"
#include "libreria_di_prova.h"
#include "server_di_prova.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::ServerDiProva;

namespace {

struct Tono
{
    const char16_t *titolo;
    double secondi;
    double hz;
};

// FLAC tones of different lengths, made once.
QString musicaDelLettore()
{
    static QTemporaryDir cartella;
    static bool fatta = false;
    if (!fatta) {
        const Tono toni[] = {{u"Uno", 1.0, 440}, {u"Due", 0.7, 550}, {u"Tre", 1.3, 660}, {u"Quattro", 6, 330},
                             {u"Cinque", 6, 392}, {u"Sei", 6, 494}, {u"Sette", 6, 587}};
        int n = 0;
        for (const Tono &t : toni) {
            ++n;
            const QString titolo = QString::fromUtf16(t.titolo);
            if (!prova::creaTono(cartella.filePath(u"%1 %2.flac"_s.arg(n, 2, 10, QChar(u'0')).arg(titolo)), t.secondi, t.hz,
                                 -12, titolo, u"Toni"_s, u"Prove"_s, n))
                qFatal("ffmpeg non ha creato i toni");
        }
        fatta = true;
    }
    return cartella.path();
}

struct Banco
{
    ServerDiProva server{[] {
        ServerDiProva::Opzioni o;
        o.musica = musicaDelLettore();
        return o;
    }()};
    std::shared_ptr<const Api> api = std::make_shared<Api>(server.token(), server.url());
    QList<BranoRef> brani = aspetta(api->brani());
    QTemporaryDir dir;
    QString pcm = dir.filePath(u"uscita.raw"_s);
    std::unique_ptr<Lettore> lettore;
    MotoreMpv *motore = nullptr;

    explicit Banco(bool uscitaSuFile)
    {
        std::sort(brani.begin(), brani.end(), [](const BranoRef &a, const BranoRef &b) { return a->traccia < b->traccia; });
        // The tones are 24-bit FLAC: 32-bit output carries them unchanged.
        QList<std::pair<QString, QString>> opzioni{{u"audio-format"_s, u"s32"_s},
                                                   {u"audio-samplerate"_s, u"44100"_s},
                                                   {u"audio-channels"_s, u"stereo"_s}};
        if (uscitaSuFile)
            opzioni += {{u"ao"_s, u"pcm"_s}, {u"ao-pcm-file"_s, pcm}, {u"ao-pcm-waveheader"_s, u"no"_s}};
        else
            opzioni += {{u"ao"_s, u"null"_s}};
        TempiLettore tempi;
        tempi.attesaRiposo = std::chrono::milliseconds(50);
        lettore = std::make_unique<Lettore>(
            [this, opzioni] {
                auto m = std::make_unique<MotoreMpv>(opzioni);
                motore = m.get();
                return m;
            },
            tempi);
        aspetta(lettore->collega(api));
        lettore->impostaVolume(1.0);
    }

    QStringList indirizzi() const
    {
        QStringList r;
        for (const BranoRef &b : lettore->coda())
            r << api->flusso(b->id);
        return r;
    }
    bool allineato() { return aspettaFinche([&] { return lettore->playlistMpv() == indirizzi(); }, std::chrono::seconds(5)); }
};

QByteArray decodifica(const QString &file)
{
    QProcess p;
    p.start(u"ffmpeg"_s, {u"-v"_s, u"error"_s, u"-i"_s, file, u"-f"_s, u"s32le"_s, u"-ac"_s, u"2"_s, u"-ar"_s, u"44100"_s, u"-"_s});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

TEST(LettoreMpv, CodaSenzaPauseTraIBrani)
{
    Banco b(true);
    bool finita = false;
    QObject::connect(b.motore, &Motore::completato, [&](bool fine) { finita = finita || fine; });
    const QList<BranoRef> coda = b.brani.mid(0, 3);
    b.lettore->riproduci(coda);
    ASSERT_TRUE(aspettaFinche([&] { return finita; }, std::chrono::seconds(30)));
    EXPECT_EQ(b.lettore->indice(), 2);
    // The output file is complete once the engine has let it go.
    aspetta(b.lettore->svuota());
    b.lettore.reset();

    QByteArray atteso;
    QDir musica(b.server.cartellaMusica());
    for (const QString &f : musica.entryList({u"0[123]*.flac"_s}, QDir::Files, QDir::Name))
        atteso += decodifica(musica.filePath(f));
    QFile uscita(b.pcm);
    ASSERT_TRUE(uscita.open(QIODevice::ReadOnly));
    const QByteArray suonato = uscita.readAll();
    EXPECT_EQ(atteso.size(), (44100 + 30870 + 57330) * 8);
    EXPECT_EQ(suonato.size(), atteso.size()) << "every frame, nothing added at the joins";
    EXPECT_TRUE(suonato == atteso) << "bit for bit the three tracks one after the other";
}

TEST(LettoreMpv, LeModificheTengonoIlMotoreUgualeAllaCoda)
{
    Banco b(false);
    b.lettore->riproduci(b.brani.mid(3, 2));
    ASSERT_TRUE(b.allineato());
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->staSuonando(); }));
    b.lettore->pausa();

    aspetta(b.lettore->aggiungiInCoda({b.brani[5], b.brani[6]}));
    EXPECT_TRUE(b.allineato()) << "aggiungi in coda";
    aspetta(b.lettore->inserisciDopo({b.brani[0]}));
    EXPECT_TRUE(b.allineato()) << "inserisci dopo";
    aspetta(b.lettore->aggiungiInCoda({b.brani[1]}, true));
    EXPECT_TRUE(b.allineato()) << "in fondo";
    aspetta(b.lettore->sposta(1, 4));
    EXPECT_TRUE(b.allineato()) << "sposta in giù";
    aspetta(b.lettore->sposta(5, 2));
    EXPECT_TRUE(b.allineato()) << "sposta in su";
    aspetta(b.lettore->togli(3));
    EXPECT_TRUE(b.allineato()) << "togli";
    for (int i = 0; i < 3; ++i) {
        aspetta(b.lettore->mescolaProssimi());
        EXPECT_TRUE(b.allineato()) << "mescola";
    }
    EXPECT_EQ(b.lettore->indice(), 0);
    EXPECT_EQ(b.lettore->coda().first(), b.brani[3]);
}

TEST(LettoreMpv, DueCodeDiFilaAprenoSoloLaSeconda)
{
    Banco b(false);
    const auto aperture = [] { return testoRegistro().count(u"apro la coda"_s); };
    const qsizetype prima = aperture();
    b.lettore->riproduci(b.brani.mid(3, 2));
    b.lettore->riproduci(b.brani.mid(4, 3), 1);
    ASSERT_TRUE(b.allineato());
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->staSuonando(); }));
    EXPECT_EQ(aperture() - prima, 1);
    EXPECT_TRUE(testoRegistro().contains(u"apro la coda: 3 brani, dal 2"_s)) << "the second queue, at its own start";
}

TEST(LettoreMpv, IndietroPrimaEDopoTreSecondi)
{
    Banco b(false);
    b.lettore->riproduci(b.brani.mid(3, 3), 1);
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->staSuonando() && b.lettore->tempoFine() > 0; }));
    b.lettore->indietro();
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->indice() == 0; })) << "at 3 s or less: the previous track";

    b.lettore->vaiASecondi(4.5);
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->secondi() >= 4; }));
    b.lettore->indietro();
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->tempoFine() < 1; })) << "after 3 s: the same track again";
    EXPECT_EQ(b.lettore->indice(), 0);
}

TEST(LettoreMpv, ARiposoConLaCodaCaricataPoiPlayRiparte)
{
    Banco b(true);
    // The file output runs far faster than real time; a clock as fast lets
    // the guard see that as playing rather than seeking.
    QElapsedTimer orologio;
    orologio.start();
    b.lettore->adessoMs = [&] { return orologio.elapsed() * 1000; };
    qint64 posizione = 0;
    QObject::connect(b.motore, &Motore::posizione, [&](qint64 ms, double) { posizione = ms; });
    b.lettore->riproduci(b.brani.mid(3, 1));
    ASSERT_TRUE(aspettaFinche([&] { return posizione > 4000; }, std::chrono::seconds(20)));
    const QStringList nessuno{u"playlist-play-index"_s, u"none"_s};
    aspetta(b.motore->comando(nessuno));
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->fermo(); }, std::chrono::seconds(5)));
    EXPECT_FALSE(b.lettore->staSuonando());
    EXPECT_TRUE(testoRegistro().contains(u"mpv a riposo con la coda caricata (brano 1/1)"_s));

    b.lettore->playPausa();
    ASSERT_TRUE(aspettaFinche([&] { return !b.lettore->fermo() && b.lettore->staSuonando(); }));
    EXPECT_EQ(b.lettore->playlistMpv(), b.indirizzi()) << "the whole queue reopened";
}

TEST(LettoreMpv, FlussoRifiutatoEBraniImpossibili)
{
    Banco b(false);
    int controlli = 0;
    b.lettore->controllaSessione = [&] { ++controlli; };
    const auto scaduta = std::make_shared<Api>(u"token-scaduto"_s, b.server.url());
    aspetta(b.lettore->collega(scaduta));
    b.lettore->riproduci(b.brani.mid(3, 1));
    ASSERT_TRUE(aspettaFinche([&] { return controlli > 0; }, std::chrono::seconds(10)));
    EXPECT_EQ(b.lettore->avviso(), u"Non riesco ad aprire il brano dal server.");

    // A vanished local file and an unknown id: nothing breaks, the lists agree.
    aspetta(b.lettore->collega(b.api));
    auto sparito = std::make_shared<Brano>();
    sparito->id = u"locale-sparito"_s;
    sparito->percorso = u"/non/esiste.flac"_s;
    auto ignoto = std::make_shared<Brano>();
    ignoto->id = u"ignoto"_s;
    b.lettore->riproduci({sparito, ignoto, b.brani[4]});
    ASSERT_TRUE(aspettaFinche([&] {
        return b.lettore->playlistMpv() == QStringList{u"/non/esiste.flac"_s, b.api->flusso(u"ignoto"_s), b.api->flusso(b.brani[4]->id)};
    }, std::chrono::seconds(5)));
    ASSERT_TRUE(aspettaFinche([&] { return b.lettore->indice() == 2; }, std::chrono::seconds(10)))
        << "the engine moves past what it cannot open";
    b.lettore->salta(7);
    aspetta(b.lettore->togli(-1));
    aspetta(b.lettore->sposta(9, 0));
    aspetta(b.lettore->svuota());
    EXPECT_TRUE(b.lettore->coda().isEmpty());
    EXPECT_TRUE(aspettaFinche([&] { return b.lettore->playlistMpv().isEmpty(); }));
}

} // namespace
