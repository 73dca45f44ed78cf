// Downloads against ondalia-server with faults, the index on disk, the
// offline window and the library cache, in temporary folders.
#include "api/api.h"
#include "archivio/archivio.h"
#include "archivio/in_linea.h"
#include "player/lettore.h"
#include "player/motore_mpv.h"
#include "sample/formati.h"

#include "attese.h"
#include "libreria_di_prova.h"
#include "server_di_prova.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::ServerDiProva;

namespace {

using namespace std::chrono_literals;

// The shared test library plus one track of each other format the server streams.
QString musicaInOgniFormato()
{
    // Both statics are built on the first call and kept for the whole process, so the tones are
    // encoded once and each later Banco gets the same folder. The folder is deleted at exit.
    static QTemporaryDir cartella;
    static const bool fatta = [] {
        if (!prova::copiaCartella(prova::libreriaDiProva(), cartella.path()))
            return false;
        const QDir d(cartella.path());
        return prova::creaTono(d.filePath(u"Dora - Vento.ogg"_s), 1.0, 440, -12, u"Vento"_s, u"Dora"_s)
               && prova::creaTono(d.filePath(u"Elio - Neve.m4a"_s), 1.0, 440, -12, u"Neve"_s, u"Elio"_s)
               && prova::creaTono(d.filePath(u"Fabio - Lago.wav"_s), 1.0, 440, -12, u"Lago"_s, u"Fabio"_s)
               && prova::creaTono(d.filePath(u"Gina - Sole.opus"_s), 1.0, 440, -12, u"Sole"_s, u"Gina"_s);
    }();
    // Stops the whole test program: each Banco starts its server on this folder, so going on would
    // only give misleading failures further down.
    if (!fatta)
        qFatal("ffmpeg non ha creato i brani di prova");
    return cartella.path();
}

// Both limits are 5 s, well below the 20 s that finito() waits, so a transfer that stalls fails
// inside the archive before the test itself gives up.
TempiScaricamento tempiBrevi()
{
    return {std::chrono::milliseconds(5000), std::chrono::milliseconds(5000)};
}

// What most Archivio tests stand on: a live server, a client for it, its track list and an archive
// in a temporary folder. The order of the members matters. The client needs the server's token and
// address, the list needs the client, and the archive needs all that precedes it. Destruction runs
// backwards, so the archive goes before the network manager, the folder and the server it uses.
struct Banco
{
    ServerDiProva server{[] {
        ServerDiProva::Opzioni o;
        o.musica = musicaInOgniFormato();
        return o;
    }()};
    std::shared_ptr<const Api> api = std::make_shared<Api>(server.token(), server.url());
    QList<BranoRef> brani = aspetta(api->brani());
    QTemporaryDir dati;
    QNetworkAccessManager http;
    InLinea inLinea;
    std::unique_ptr<Archivio> archivio = nuovoArchivio();

    // Also stands for a restart: another archive on the same folder has to learn from disk what
    // was downloaded. In `b.archivio = b.nuovoArchivio()` the new one is built and opened before
    // the old one is destroyed. Tests that tamper with the folder first call reset(), so that no
    // archive is alive meanwhile.
    std::unique_ptr<Archivio> nuovoArchivio()
    {
        auto a = std::make_unique<Archivio>(dati.path(), inLinea, http, tempiBrevi());
        a->apri();
        a->impostaApi(api);
        return a;
    }
    // The first match wins. With the title "Sera", both "Sera" and "Bruno - Sera" match, but
    // "Primasera" does not, because the separator is part of the suffix. A missing title throws,
    // which gtest reports as a failure of the running test.
    BranoRef brano(const QString &titolo) const
    {
        for (const BranoRef &b : brani)
            if (b->titolo == titolo || b->titolo.endsWith(u" - "_s + titolo)) // untagged: named after the file
                return b;
        throw std::runtime_error("manca " + titolo.toStdString());
    }
    QList<BranoRef> brani_(const QStringList &titoli) const
    {
        QList<BranoRef> r;
        for (const QString &t : titoli)
            r << brano(t);
        return r;
    }
    // True when the queue is empty, which is not the same as success: a track dropped after a
    // failure leaves the queue too. Tests therefore check scaricato() afterwards. A paused queue
    // keeps its tracks, so there this would wait out the limit and return false.
    bool finito(std::chrono::milliseconds limite = std::chrono::seconds(20))
    {
        return aspettaFinche([&] { return archivio->inArrivo() == 0; }, limite);
    }
    // Lists the index as well as the copies, so expected sizes are copies plus one once an index
    // has been saved. Devices, and links to them, are not listed without QDir::System.
    QStringList fileOffline() const
    {
        return QDir(archivio->cartella()).entryList(QDir::Files, QDir::Name);
    }
    QString fileServer(const QString &nome) const { return QDir(server.cartellaMusica()).filePath(nome); }
};

TEST(Archivio, OgniTipoDiContenutoDiventaUnFileConLaSuaEstensione)
{
    Banco b;
    struct Caso
    {
        QString titolo, file, sorgente;
    };
    // One track for each extension the archive must produce. The third field is the path of the
    // source below the server's music folder, used to compare contents.
    const QList<Caso> casi{
        {u"Onda"_s, u".flac"_s, u"Anna/Mare/01 Onda.flac"_s}, {u"Sera"_s, u".mp3"_s, u"Bruno - Sera.mp3"_s},
        {u"Vento"_s, u".ogg"_s, u"Dora - Vento.ogg"_s},       {u"Neve"_s, u".m4a"_s, u"Elio - Neve.m4a"_s},
        {u"Lago"_s, u".wav"_s, u"Fabio - Lago.wav"_s},        {u"Sole"_s, u".opus"_s, u"Gina - Sole.opus"_s},
    };
    QList<BranoRef> tutti;
    for (const Caso &c : casi)
        tutti << b.brano(c.titolo);
    b.archivio->scarica(tutti);
    ASSERT_TRUE(b.finito());

    qint64 somma = 0;
    for (const Caso &c : casi) {
        const BranoRef brano = b.brano(c.titolo);
        ASSERT_TRUE(b.archivio->scaricato(brano->id)) << c.titolo.toStdString();
        const QString file = *b.archivio->file(brano->id);
        // The name is built from the id and not from the title, so two tracks with the same title
        // cannot collide, and the id is sanitised before it becomes part of a path.
        EXPECT_EQ(QFileInfo(file).fileName(), idSanificato(brano->id) + c.file);
        QFile scaricato(file), originale(b.fileServer(c.sorgente));
        ASSERT_TRUE(scaricato.open(QIODevice::ReadOnly) && originale.open(QIODevice::ReadOnly));
        // No quality is set in this test, so the server's own file must arrive unchanged, byte for
        // byte. That also makes the sum of the source sizes the right value for byte() below.
        EXPECT_EQ(scaricato.readAll(), originale.readAll()) << c.titolo.toStdString();
        somma += originale.size();
    }
    EXPECT_EQ(b.archivio->numero(), casi.size());
    EXPECT_EQ(b.archivio->byte(), somma);
    EXPECT_FALSE(b.fileOffline().join(u' ').contains(u".part"));

    // The index on disk: compact, one entry per track with its name, size and time.
    QFile indice(QDir(b.archivio->cartella()).filePath(u"indice.json"_s));
    ASSERT_TRUE(indice.open(QIODevice::ReadOnly));
    const QByteArray testo = indice.readAll();
    EXPECT_FALSE(testo.contains('\n'));
    const QJsonObject voce = QJsonDocument::fromJson(testo).object().value(b.brano(u"Sera"_s)->id).toObject();
    EXPECT_EQ(voce.value(u"file"_s).toString(), idSanificato(b.brano(u"Sera"_s)->id) + u".mp3"_s);
    // The time is in milliseconds since 1970: the same moment in seconds would be near 1.7e9, a
    // thousand times too small to pass.
    EXPECT_GT(voce.value(u"quando"_s).toDouble(), 1.7e12);
}

TEST(Archivio, UnBranoNonPrendeIlNomeDellIndice)
{
    Banco b;
    b.archivio->scarica({b.brano(u"Sera"_s)});
    ASSERT_TRUE(b.finito());
    // Works on a copy, so the track in the shared list keeps its own id. With id "indice" and
    // format "json", joining id and extension would give "indice.json", the very file that holds
    // the index.
    auto finto = std::make_shared<Brano>(*b.brano(u"Lago"_s));
    finto->id = u"indice"_s;
    finto->formato = u"json"_s;
    // The server has no track with this id, so the fault supplies a complete, successful answer
    // with a made-up body. The archive then has something to store under the contested name.
    b.server.guasto({{u"prefisso"_s, u"/api/library/stream/indice"_s}, {u"stato"_s, 200}, {u"corpo"_s, u"RIFF audio"_s}});
    b.archivio->scarica({finto});
    ASSERT_TRUE(b.finito());
    ASSERT_TRUE(b.archivio->scaricato(u"indice"_s));
    EXPECT_NE(QFileInfo(*b.archivio->file(u"indice"_s)).fileName(), u"indice.json"_s);

    // The index is whole after a restart: both copies are there.
    b.archivio = b.nuovoArchivio();
    EXPECT_TRUE(b.archivio->scaricato(u"indice"_s));
    EXPECT_TRUE(b.archivio->scaricato(b.brano(u"Sera"_s)->id));
}

TEST(Archivio, UnaQualitaScelta_UnFlacArrivaComeMp3)
{
    Banco b;
    // The callback returns the chosen quality for the download. Onda is a .flac on the server and
    // is saved as .flac in the first test; with 128 the copy must be named .mp3, so the extension
    // cannot be taken from the source track.
    b.archivio->qualita = [] { return std::optional<int>(128); };
    b.archivio->scarica({b.brano(u"Onda"_s)});
    ASSERT_TRUE(b.finito(std::chrono::seconds(30)));
    ASSERT_TRUE(b.archivio->scaricato(b.brano(u"Onda"_s)->id));
    EXPECT_TRUE(b.archivio->file(b.brano(u"Onda"_s)->id)->endsWith(u".mp3"));
}

TEST(Archivio, UnCorpoTroncatoNonLasciaNeFileNeVoce)
{
    Banco b;
    // Cuts each stream after 600 bytes, far less than the whole track. The short body must count
    // as a failure and not as a small file.
    b.server.guasto({{u"prefisso"_s, u"/api/library/stream/"_s}, {u"tagliaDopo"_s, 600}});
    b.archivio->scarica({b.brano(u"Onda"_s)});
    ASSERT_TRUE(b.finito());
    EXPECT_FALSE(b.archivio->scaricato(b.brano(u"Onda"_s)->id));
    EXPECT_FALSE(b.archivio->inFila(b.brano(u"Onda"_s)->id)) << "a single failure drops the track from the queue";
    // Not even indice.json is there: nothing was stored, so no index was saved, and the part file
    // is gone.
    EXPECT_TRUE(b.fileOffline().isEmpty()) << b.fileOffline().join(u", "_s).toStdString();

    // A later call tries again.
    b.server.togliGuasti();
    b.archivio->scarica({b.brano(u"Onda"_s)});
    ASSERT_TRUE(b.finito());
    EXPECT_TRUE(b.archivio->scaricato(b.brano(u"Onda"_s)->id));
}

// A copy takes its final name only once it is on the disk: after a power cut
// a track listed as downloaded must not be short. The cut cannot be staged,
// a sync that fails can: the part file leads to /dev/null, which has none.
TEST(Archivio, UnaCopiaNonSincronizzataSulDiscoNonPrendeIlSuoNome)
{
    Banco b;
    const BranoRef sera = b.brano(u"Sera"_s);
    const QDir cartella(b.archivio->cartella());
    const QString parte = cartella.filePath(idSanificato(sera->id) + u".part"_s);
    // Puts the link where the archive will open its part file, so it must exist before scarica().
    // Writing to /dev/null succeeds and the failure comes from the sync alone, which is the step
    // under test.
    ASSERT_TRUE(QFile::link(u"/dev/null"_s, parte));
    QSignalSpy avvisi(b.archivio.get(), &Archivio::avviso);
    b.archivio->scarica({sera});
    // Waits for either outcome. If the copy were wrongly accepted, the test would go on at once
    // and fail on the next check instead of running into the time limit.
    ASSERT_TRUE(aspettaFinche([&] { return !avvisi.isEmpty() || b.archivio->scaricato(sera->id); }));
    EXPECT_FALSE(b.archivio->scaricato(sera->id));
    ASSERT_EQ(avvisi.size(), 1);
    EXPECT_TRUE(avvisi.first().first().toString().startsWith(u"Download in pausa: non riesco a scrivere in "_s));
    EXPECT_TRUE(b.archivio->inFila(sera->id)) << "kept for the next try";
    // QDir::System is needed here: a link to a device is left out of a plain file listing, so a
    // part file left behind would go unnoticed. The folder must be wholly empty, index included.
    EXPECT_TRUE(cartella.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty())
        << cartella.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).join(u", "_s).toStdString();

    // With a disk that syncs, the next try leaves the whole copy in place.
    b.archivio->scarica({b.brano(u"Onda"_s)});
    ASSERT_TRUE(b.finito());
    ASSERT_TRUE(b.archivio->scaricato(sera->id));
    QFile copia(*b.archivio->file(sera->id)), originale(b.fileServer(u"Bruno - Sera.mp3"_s));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly) && originale.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), originale.readAll());
}

TEST(Archivio, UnServerCheNonRispondeScadeSenzaLasciareFile)
{
    Banco b;
    // Replaces the fixture's archive with one whose limits are 300 ms. It needs the same two calls
    // as nuovoArchivio(): apri() and then impostaApi().
    b.archivio = std::make_unique<Archivio>(b.dati.path(), b.inLinea, b.http,
                                            TempiScaricamento{std::chrono::milliseconds(300), std::chrono::milliseconds(300)});
    b.archivio->apri();
    b.archivio->impostaApi(b.api);
    b.server.guasto({{u"prefisso"_s, u"/api/library/stream/"_s}, {u"trattieni"_s, true}});
    b.archivio->scarica({b.brano(u"Onda"_s)});
    // The fault is still active at this point, so the queue can only have emptied because the
    // request timed out. Lifting it earlier would let the held answer arrive and hide what is
    // tested.
    ASSERT_TRUE(b.finito());
    b.server.togliGuasti();
    EXPECT_FALSE(b.archivio->scaricato(b.brano(u"Onda"_s)->id));
    EXPECT_TRUE(b.fileOffline().isEmpty());
}

TEST(Archivio, TreFallimentiDiFilaFermanoLaCodaConUnAvviso)
{
    Banco b;
    QSignalSpy avvisi(b.archivio.get(), &Archivio::avviso);
    b.server.guasto({{u"prefisso"_s, u"/api/library/stream/"_s}, {u"stato"_s, 500}});
    // Onda fails first and is dropped, Riva fails second and is dropped, Sera fails third and
    // stops the queue. Sera stays in it and Alba is not reached, hence the 2 still to come.
    b.archivio->scarica(b.brani_({u"Onda"_s, u"Riva"_s, u"Sera"_s, u"Alba"_s}));
    ASSERT_TRUE(aspettaFinche([&] { return avvisi.size() == 1; }));
    EXPECT_EQ(avvisi.first().first().toString(), u"Download in pausa: tre brani di fila non sono arrivati"_s);
    EXPECT_FALSE(b.archivio->inFila(b.brano(u"Onda"_s)->id));
    EXPECT_FALSE(b.archivio->inFila(b.brano(u"Riva"_s)->id));
    EXPECT_TRUE(b.archivio->inFila(b.brano(u"Sera"_s)->id)) << "the third failure stays at the head";
    EXPECT_TRUE(b.archivio->inFila(b.brano(u"Alba"_s)->id));
    EXPECT_EQ(b.archivio->inArrivo(), 2);

    // Queued tracks alone do not restart it; a new track does, and the head goes first.
    b.server.togliGuasti();
    QSignalSpy cambi(b.archivio.get(), &Archivio::cambiato);
    b.archivio->scarica(b.brani_({u"Sera"_s, u"Alba"_s}));
    EXPECT_EQ(cambi.size(), 0);
    b.archivio->scarica({b.brano(u"Vento"_s)});
    ASSERT_TRUE(b.finito());
    // Sera and Alba from the paused queue plus Vento. Onda and Riva were dropped before the pause
    // and are not fetched again unless someone asks for them.
    EXPECT_EQ(b.archivio->numero(), 3);
    EXPECT_EQ(avvisi.size(), 1);
}

TEST(Archivio, SubitoPassaDavantiAllaCodaNellOrdineDato)
{
    Banco b;
    // Holds the answers so that Onda is still in progress when the second request arrives. Without
    // this it might finish first, and the order would depend on timing.
    b.server.guasto({{u"prefisso"_s, u"/api/library/stream/"_s}, {u"trattieni"_s, true}});
    QStringList ordine;
    // Notes the order of completion: at each change it appends the tracks that have become
    // available since the last one. The contains() check keeps a title from being entered twice.
    QObject::connect(b.archivio.get(), &Archivio::cambiato, [&] {
        for (const BranoRef &br : b.brani)
            if (b.archivio->scaricato(br->id) && !ordine.contains(br->titolo))
                ordine << br->titolo;
    });
    b.archivio->scarica(b.brani_({u"Onda"_s, u"Riva"_s}));
    ASSERT_TRUE(aspettaFinche([&] { return b.archivio->inFila(b.brano(u"Onda"_s)->id); }));
    // The `true` puts these tracks ahead of the waiting ones. The queue goes from Onda, Riva to
    // Onda, Sera, Alba, Riva: the running download is not displaced, and Riva moves to its new
    // place without appearing twice.
    b.archivio->scarica(b.brani_({u"Sera"_s, u"Alba"_s, u"Riva"_s}), true);
    b.server.togliGuasti();
    ASSERT_TRUE(b.finito());
    EXPECT_EQ(ordine, (QStringList{u"Onda"_s, u"Sera"_s, u"Alba"_s, u"Riva"_s}));
}

TEST(Archivio, ScaricaSenzaNullaDiNuovoNonSegnala)
{
    Banco b;
    b.archivio->scarica({b.brano(u"Onda"_s)});
    ASSERT_TRUE(b.finito());
    // Keeps Riva in the queue while the signals are counted. If it completed, the archive would
    // signal that change and the count of zero would mean nothing.
    b.server.guasto({{u"prefisso"_s, u"/api/library/stream/"_s}, {u"trattieni"_s, true}});
    b.archivio->scarica({b.brano(u"Riva"_s)});

    auto locale = std::make_shared<Brano>();
    locale->id = u"locale:1"_s;
    locale->percorso = u"/tmp/x.flac"_s;
    QSignalSpy cambi(b.archivio.get(), &Archivio::cambiato);
    // One track for each reason to ignore a request: a local file, a copy already on disk, and a
    // download already queued. None of them changes anything, so listeners must not be told to
    // refresh.
    b.archivio->scarica({locale, b.brano(u"Onda"_s), b.brano(u"Riva"_s)});
    EXPECT_EQ(cambi.size(), 0);
    b.server.togliGuasti();
    ASSERT_TRUE(b.finito());
}

TEST(Archivio, LIndiceSopravviveAlRiavvioETogliLeVociSenzaFile)
{
    Banco b;
    b.archivio->scarica(b.brani_({u"Onda"_s, u"Sera"_s}));
    ASSERT_TRUE(b.finito());
    const QString sera = *b.archivio->file(b.brano(u"Sera"_s)->id);

    b.archivio = b.nuovoArchivio();
    EXPECT_EQ(b.archivio->ids(), (QSet<QString>{b.brano(u"Onda"_s)->id, b.brano(u"Sera"_s)->id}));

    // Deletes the file behind the archive's back. The index on disk still lists it, so it is the
    // reopening that must notice the missing copy and drop the entry.
    ASSERT_TRUE(QFile::remove(sera));
    b.archivio = b.nuovoArchivio();
    EXPECT_EQ(b.archivio->ids(), QSet<QString>{b.brano(u"Onda"_s)->id});
    EXPECT_EQ(b.archivio->file(b.brano(u"Sera"_s)->id), std::nullopt);
}

TEST(Archivio, UnIndiceRottoSiLeggeVuotoESiRiscrive)
{
    Banco b;
    b.archivio.reset();
    QDir(b.dati.path()).mkpath(u"offline"_s);
    // A file cut short, valid JSON of the wrong shape, and an entry whose name climbs out of the
    // offline folder. The last one must be refused, since rimuovi() and svuota() delete the files
    // that the entries name.
    for (const QByteArray &rotto : {QByteArray("{\"a\":"), QByteArray("[1,2]"),
                                    QByteArray(R"({"x":{"file":"../../etc/passwd","byte":1}})")}) {
        QFile f(QDir(b.dati.path()).filePath(u"offline/indice.json"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(rotto);
        f.close();
        b.archivio = b.nuovoArchivio();
        EXPECT_EQ(b.archivio->numero(), 0) << rotto.constData();
    }
    // The last broken index is still on disk here. A new download must be able to replace it with
    // one that the next archive reads back.
    b.archivio->scarica({b.brano(u"Onda"_s)});
    ASSERT_TRUE(b.finito());
    b.archivio = b.nuovoArchivio();
    EXPECT_EQ(b.archivio->numero(), 1);
}

TEST(Archivio, LIndiceTieneSoloCopieConNomiEDimensioniPlausibili)
{
    Banco b;
    b.archivio.reset();
    const QDir offline(QDir(b.dati.path()).filePath(u"offline"_s));
    ASSERT_TRUE(offline.mkpath(u"."_s));
    // The files are left empty on purpose. An entry needs its file to exist, but its size is read
    // from the index, as the 1000 bytes claimed for the empty d.ogg show.
    for (const QString &nome : {u"a.mp3"_s, u"b.mp3"_s, u"c.flac"_s, u"d.ogg"_s}) {
        QFile f(offline.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile indice(offline.filePath(u"indice.json"_s));
    ASSERT_TRUE(indice.open(QIODevice::WriteOnly));
    // 1e19 is beyond the largest qint64, about 9.22e18. 9e18 fits, but two such sizes add up to
    // 1.8e19 and would overflow the total. These and the negative one count as 0, so the sum is
    // 1000. Their entries stay, because the files are there.
    indice.write(R"({"risorse":{"file":":","byte":1},"se stesso":{"file":"indice.json","byte":1},)"
                 R"("enorme":{"file":"a.mp3","byte":1e19},"quasi":{"file":"b.mp3","byte":9000000000000000000},)"
                 R"("ancora":{"file":"c.flac","byte":9e18},"negativo":{"file":"a.mp3","byte":-5},)"
                 R"("giusto":{"file":"d.ogg","byte":1000},"":{"file":"d.ogg","byte":7}})");
    indice.close();

    b.archivio = b.nuovoArchivio();
    EXPECT_EQ(b.archivio->ids(), (QSet<QString>{u"enorme"_s, u"quasi"_s, u"ancora"_s, u"negativo"_s, u"giusto"_s}))
        << "\":\" is Qt's resources, and the index is not a copy; no track has the empty id";
    EXPECT_EQ(b.archivio->byte(), 1000) << "sizes no file can have count as none";
    // Emptying the archive deletes the file of each entry. Had "se stesso" been accepted, the
    // index would have been among them.
    b.archivio->svuota();
    EXPECT_TRUE(QFile::exists(offline.filePath(u"indice.json"_s)));
}

TEST(Archivio, RimuoviESvuotaTolgonoFileVociECoda)
{
    Banco b;
    b.archivio->scarica(b.brani_({u"Onda"_s, u"Sera"_s, u"Alba"_s}));
    ASSERT_TRUE(b.finito());
    b.server.guasto({{u"prefisso"_s, u"/api/library/stream/"_s}, {u"trattieni"_s, true}});
    // With the answers held, Riva is in progress and Vento and Neve wait behind it. Together with
    // the three finished copies this gives one track in each state that the removals below must
    // handle.
    b.archivio->scarica(b.brani_({u"Riva"_s, u"Vento"_s, u"Neve"_s}));

    // One call covers both cases: Sera is on disk and loses file and entry, Neve is waiting and
    // loses its place in the queue. Onda, Alba and the index make the three files counted below.
    b.archivio->rimuovi(b.brani_({u"Sera"_s, u"Neve"_s}));
    EXPECT_FALSE(b.archivio->scaricato(b.brano(u"Sera"_s)->id));
    EXPECT_FALSE(b.archivio->inFila(b.brano(u"Neve"_s)->id));
    EXPECT_TRUE(b.archivio->inFila(b.brano(u"Vento"_s)->id));
    EXPECT_EQ(b.fileOffline().filter(u"indice"_s).size(), 1);
    EXPECT_EQ(b.fileOffline().size(), 3) << "two copies and the index";

    b.archivio->svuota();
    EXPECT_EQ(b.archivio->numero(), 0);
    EXPECT_FALSE(b.archivio->inFila(b.brano(u"Vento"_s)->id));
    b.server.togliGuasti();
    // The download that was running is not interrupted and adds its entry.
    ASSERT_TRUE(b.finito());
    // Vento was waiting and went with the queue. Riva was already running, so it finishes after
    // svuota() and is the one copy left, next to the index.
    EXPECT_EQ(b.archivio->ids(), QSet<QString>{b.brano(u"Riva"_s)->id});
    EXPECT_EQ(b.fileOffline().size(), 2);
}

// A disk that fills up: writes past `byte` fail as they would on a full disk.
struct DiscoPieno
{
    // The limit found at the start, put back by the destructor, so the "full disk" lasts as long
    // as the enclosing block.
    rlimit prima{};
    explicit DiscoPieno(rlim_t byte)
    {
        // By default the kernel ends the process with this signal when a write passes the limit.
        // Once it is ignored, the write returns an error that the code under test can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &prima);
        rlimit r = prima;
        // Lowers the soft limit and leaves the hard one alone, so an ordinary user can raise it
        // again afterwards. The limit holds for the size of each file and for the whole process,
        // not for the total written.
        r.rlim_cur = byte;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~DiscoPieno() { setrlimit(RLIMIT_FSIZE, &prima); }
};

TEST(Archivio, UnDiscoPienoFermaIDownloadSenzaPerdereNulla)
{
    Banco b;
    b.archivio->scarica({b.brano(u"Sera"_s)});
    ASSERT_TRUE(b.finito());
    QSignalSpy avvisi(b.archivio.get(), &Archivio::avviso);
    {
        // Large enough for the small index and too small for a track, so it is the copies that
        // fail. Onda hits the limit and the queue pauses with Riva still waiting.
        DiscoPieno disco(4096);
        b.archivio->scarica(b.brani_({u"Onda"_s, u"Riva"_s}));
        ASSERT_TRUE(aspettaFinche([&] { return avvisi.size() == 1; }));
        // Restarted (as the offline window does at every track): the same
        // reason is not told again.
        b.archivio->scarica({b.brano(u"Alba"_s)});
        // The condition is false on purpose: this lets a full second of events go by, time enough
        // for a second notice to turn up if one were sent.
        aspettaFinche([] { return false; }, 1s);
        EXPECT_EQ(avvisi.size(), 1);
    }
    EXPECT_EQ(avvisi.first().first().toString(), u"Download in pausa: spazio su disco esaurito"_s);
    EXPECT_TRUE(b.archivio->inFila(b.brano(u"Onda"_s)->id)) << "kept for the next try";
    EXPECT_TRUE(b.archivio->inFila(b.brano(u"Riva"_s)->id));
    EXPECT_TRUE(b.archivio->inFila(b.brano(u"Alba"_s)->id));
    EXPECT_EQ(b.fileOffline().size(), 2) << b.fileOffline().join(u", "_s).toStdString();

    // Even the index cannot be written: the one on disk stays whole.
    {
        // Ten bytes are too few even for the index. Sera's file can still be deleted, so the old
        // index is left naming a copy that is gone, and the next opening has to drop that entry.
        DiscoPieno disco(10);
        b.archivio->rimuovi({b.brano(u"Sera"_s)});
    }
    b.archivio = b.nuovoArchivio();
    EXPECT_EQ(b.archivio->numero(), 0) << "the copy was removed, and so was its entry at the next save";
}

TEST(Archivio, UnIndiceNonScrittoNonPerdeIlDownloadPrecedente)
{
    Banco b;
    b.archivio->scarica({b.brano(u"Sera"_s)});
    ASSERT_TRUE(b.finito());
    QFile indice(QDir(b.archivio->cartella()).filePath(u"indice.json"_s));
    ASSERT_TRUE(indice.open(QIODevice::ReadOnly));
    const QByteArray prima = indice.readAll();
    indice.close();
    {
        DiscoPieno disco(10);
        b.archivio->rimuovi({b.brano(u"Alba"_s)}); // nothing to remove; the index is written anyway
    }
    // Opens the path again, so it reads whatever file now bears the name. A truncated index or a
    // half-written replacement would both show up as a difference from the earlier bytes.
    ASSERT_TRUE(indice.open(QIODevice::ReadOnly));
    EXPECT_EQ(indice.readAll(), prima);
}

TEST(Archivio, UnaCartellaNonScrivibileDaUnAvvisoChiaro)
{
    Banco b;
    b.archivio.reset();
    ASSERT_TRUE(QDir(QDir(b.dati.path()).filePath(u"offline"_s)).removeRecursively());
    // A plain file takes the place of the folder, so the folder cannot be created. Unlike removed
    // permissions, this also stops a test run by root.
    QFile ostacolo(QDir(b.dati.path()).filePath(u"offline"_s));
    ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
    ostacolo.close();
    b.archivio = b.nuovoArchivio();
    QSignalSpy avvisi(b.archivio.get(), &Archivio::avviso);
    b.archivio->scarica({b.brano(u"Sera"_s)});
    ASSERT_TRUE(aspettaFinche([&] { return avvisi.size() == 1; }));
    EXPECT_TRUE(avvisi.first().first().toString().startsWith(u"Download in pausa: non riesco a scrivere in "_s));
    EXPECT_TRUE(b.archivio->inFila(b.brano(u"Sera"_s)->id));
}

TEST(Archivio, SenzaApiIlLavoratoreNonParteEDopoIlLogoutSiFerma)
{
    Banco b;
    // Without a client the tracks are accepted and wait. They are not treated as failures, which
    // would have dropped them from the queue.
    b.archivio->impostaApi(nullptr);
    b.archivio->scarica(b.brani_({u"Onda"_s, u"Sera"_s}));
    EXPECT_EQ(b.archivio->inArrivo(), 2);
    b.archivio->impostaApi(b.api);
    b.archivio->scarica({b.brano(u"Alba"_s)});
    ASSERT_TRUE(b.finito());
    // The two tracks queued without a client are fetched along with the new one, so nothing
    // requested earlier has to be asked for again.
    EXPECT_EQ(b.archivio->numero(), 3);
}

TEST(Archivio, LaFinestraOfflineScaricaIDieciBraniDopoQuelloInAscolto)
{
    Banco b;
    b.archivio->impostaApi(nullptr); // nothing leaves the queue
    QList<BranoRef> quindici;
    for (int i = 0; i < 15; ++i) {
        auto br = std::make_shared<Brano>();
        br->id = u"b%1"_s.arg(i);
        quindici << br;
    }
    struct Caso
    {
        bool attiva, inLinea;
        qsizetype quanti;
        QList<int> attesi;
    };
    // Position 0 is the track being played and is left out. With 15 tracks the window covers 1 to
    // 10 and leaves 11 to 14; with 3 it stops at the end of the list; with 1 nothing follows. In
    // the last two cases the setting is off or the network is missing, so nothing is queued.
    const QList<Caso> casi{
        {true, true, 15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {true, true, 3, {1, 2}},
        {true, true, 1, {}},
        {false, true, 15, {}},
        {true, false, 15, {}},
    };
    for (const Caso &c : casi) {
        // Clears what the previous case queued. With no client there is no running download that
        // could survive svuota(), so each case starts from nothing.
        b.archivio->svuota();
        b.archivio->finestraAttiva = [&] { return c.attiva; };
        b.inLinea.imposta(c.inLinea);
        BranoRef radio;
        b.archivio->radioSuBrano = [&](const BranoRef &br) { radio = br; };
        b.archivio->suCambioBrano(quindici.mid(0, c.quanti));
        QList<int> inFila;
        for (int i = 0; i < 15; ++i)
            if (b.archivio->inFila(quindici[i]->id))
                inFila << i;
        EXPECT_EQ(inFila, c.attesi) << c.attiva << c.inLinea << c.quanti;
        // The radio callback gets the track being played in each case, even when the window is
        // switched off or there is no connection.
        EXPECT_EQ(radio, quindici.first());
    }
}

TEST(Archivio, RiproducibileSeLocaleInLineaOScaricato)
{
    Banco b;
    b.archivio->scarica({b.brano(u"Sera"_s)});
    ASSERT_TRUE(b.finito());
    Brano locale;
    // The test does not create this file: a path on the track is enough for it to count as local,
    // and offline mode does not change that.
    locale.percorso = u"/x.flac"_s;
    EXPECT_TRUE(b.archivio->riproducibile(*b.brano(u"Onda"_s)));
    b.inLinea.imposta(false);
    EXPECT_FALSE(b.archivio->riproducibile(*b.brano(u"Onda"_s)));
    EXPECT_TRUE(b.archivio->riproducibile(*b.brano(u"Sera"_s)));
    EXPECT_TRUE(b.archivio->riproducibile(locale));
}

TEST(Archivio, SenzaServerIlLettoreSuonaLaCopiaScaricata)
{
    Banco b;
    b.archivio->scarica({b.brano(u"Sera"_s)});
    ASSERT_TRUE(b.finito());

    TempiLettore tempi;
    tempi.attesaRiposo = std::chrono::milliseconds(50);
    // The player builds its engine through this factory. The "null" audio output lets mpv decode
    // and advance without a sound card, as on a build machine.
    Lettore lettore([] { return std::make_unique<MotoreMpv>(QList<std::pair<QString, QString>>{{u"ao"_s, u"null"_s}}); },
                    tempi);
    lettore.inLinea = [&] { return b.inLinea.valore(); };
    lettore.fileScaricato = [&](const QString &id) { return b.archivio->file(id); };
    // Connecting needs the server, so it comes before ferma(). After that neither the flag nor the
    // network can offer a stream, and whatever plays must come from disk.
    aspetta(lettore.collega(b.api));
    lettore.impostaVolume(1.0);

    b.server.ferma();
    b.inLinea.imposta(false);
    lettore.riproduci(b.brani_({u"Onda"_s, u"Sera"_s}));
    EXPECT_EQ(lettore.coda(), QList<BranoRef>{b.brano(u"Sera"_s)}) << "a track that is not on disk is not playable";
    ASSERT_TRUE(aspettaFinche([&] { return lettore.staSuonando() && lettore.secondi() > 0.2; }));
    // mpv was given the path of the copy and not a stream address, which is what makes playback
    // independent of the server.
    EXPECT_EQ(lettore.playlistMpv(), QStringList{*b.archivio->file(b.brano(u"Sera"_s)->id)});
}

TEST(CacheLibreria, SalvaELeggeSenzaToccareIBrani)
{
    QTemporaryDir dati;
    EXPECT_FALSE(cacheLibreria::esiste(dati.path()));
    EXPECT_EQ(cacheLibreria::leggi(dati.path()), std::nullopt);

    DatiLibreria d;
    // The track list is kept as raw bytes and not as parsed values. Parsing and writing it again
    // could turn 40.0 into 40, and the comparison below would fail.
    d.brani = R"([{"id":"a","title":"Tè","durationSecs":40.0},{"id":"b/c"}])";
    d.statistiche = QJsonObject{{u"totali"_s, 3}};
    d.preferiti = {u"a"_s};
    d.playlist = QJsonArray{QJsonObject{{u"id"_s, u"p1"_s}}};
    ASSERT_TRUE(cacheLibreria::salva(dati.path(), d));
    ASSERT_TRUE(cacheLibreria::esiste(dati.path()));
    const auto letta = cacheLibreria::leggi(dati.path());
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->brani, d.brani) << "the track list comes back byte for byte (40.0 stays a real)";
    EXPECT_EQ(letta->statistiche, d.statistiche);
    EXPECT_EQ(letta->preferiti, d.preferiti);
    EXPECT_EQ(letta->playlist, d.playlist);
    // The test does not set `quando`: salva() stamps it with the current time in milliseconds. One
    // minute of tolerance is ample for a slow machine.
    EXPECT_NEAR(double(letta->quando), double(QDateTime::currentMSecsSinceEpoch()), 60000);
    EXPECT_FALSE(QFile::exists(QDir(dati.path()).filePath(u"libreria.json.tmp"_s)));
}

// Qt's reader drops a U+FEFF that starts a key or a text written as it is:
// the ids and titles that begin with one come back as they were saved.
TEST(CacheLibreria, UnTestoCheIniziaConFeffTornaComEra)
{
    QTemporaryDir dati;
    DatiLibreria d;
    // Puts the mark in the places where it could get lost: at the start of a key, as the whole of
    // a value and, below, at the start of list items and nested texts.
    d.statistiche = QJsonObject{{u"\uFEFFt1"_s, QJsonObject{{u"plays"_s, 3}}}, {u"t2"_s, u"\uFEFF"_s}};
    d.preferiti = {u"\uFEFFa"_s, u"b"_s};
    d.playlist = QJsonArray{QJsonObject{{u"id"_s, u"\uFEFFp1"_s}, {u"title"_s, u"\uFEFFSera"_s}}};
    ASSERT_TRUE(cacheLibreria::salva(dati.path(), d));
    const auto letta = cacheLibreria::leggi(dati.path());
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->statistiche, d.statistiche);
    EXPECT_EQ(letta->preferiti, d.preferiti);
    EXPECT_EQ(letta->playlist, d.playlist);
}

// Qt writes a real beyond 64-bit integers without a fraction
// (92233720368547760000): the cache that holds one still reads.
TEST(CacheLibreria, UnNumeroOltreGliInteriA64BitSiRilegge)
{
    QTemporaryDir dati;
    DatiLibreria d;
    // Both numbers are whole and exceed the 64-bit range, one positive and one negative, so
    // reading them back must go through a real and not an integer.
    d.statistiche = QJsonObject{{u"t1"_s, QJsonObject{{u"plays"_s, 9.2233720368547758e19}}}};
    d.playlist = QJsonArray{QJsonObject{{u"id"_s, u"p1"_s}, {u"creata"_s, -1e25}}};
    ASSERT_TRUE(cacheLibreria::salva(dati.path(), d));
    const auto letta = cacheLibreria::leggi(dati.path());
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->statistiche, d.statistiche);
    EXPECT_EQ(letta->playlist, d.playlist);
}

// A damaged file nested without end is refused, not walked until the stack
// runs out.
TEST(CacheLibreria, UnFileAnnidatoSenzaFineNonSiLegge)
{
    QTemporaryDir dati;
    // The first text is never closed and is malformed anyway. The second closes all its 300000
    // brackets and is valid JSON, so it can be refused for its depth alone.
    for (const QByteArray &dentro : {QByteArray(2000000, '['), QByteArray(300000, '[') + QByteArray(300000, ']')}) {
        QFile f(QDir(dati.path()).filePath(u"libreria.json"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(R"({"brani":[],"stats":{"a":)" + dentro + "}}");
        f.close();
        EXPECT_EQ(cacheLibreria::leggi(dati.path()), std::nullopt);
    }
}

TEST(CacheLibreria, SalvataggiDiFilaNonSiSovrappongono)
{
    QTemporaryDir dati;
    InLinea inLinea;
    QNetworkAccessManager http;
    // Neither apri() nor impostaApi() is called: saving and reading the library cache needs just
    // the folder.
    Archivio archivio(dati.path(), inLinea, http);
    std::vector<QCoro::Task<bool>> salvataggi;
    for (int i = 0; i < 5; ++i) {
        DatiLibreria d;
        // Blanks between the brackets keep the JSON valid and make each file about 200 kB. The
        // writes then take long enough that saves started together could run into each other.
        d.brani = "[" + QByteArray(200000, ' ') + "]";
        d.preferiti = {QString::number(i)};
        // The tasks start here and are awaited in the next loop, so all five are requested before
        // the first result is looked at.
        salvataggi.push_back(archivio.salvaLibreria(d));
    }
    for (auto &s : salvataggi)
        EXPECT_TRUE(aspetta(std::move(s)));
    EXPECT_EQ(archivio.leggiLibreria()->preferiti, QStringList{u"4"_s}) << "the last one wins, whole";
}

TEST(CacheLibreria, UnaScritturaFallitaLasciaLaCacheDiPrima)
{
    QTemporaryDir dati;
    DatiLibreria d;
    d.preferiti = {u"vecchio"_s};
    ASSERT_TRUE(cacheLibreria::salva(dati.path(), d));
    d.preferiti = {u"nuovo"_s};
    // Leading blanks are valid JSON and take the file past the 4096 bytes allowed below, so the
    // write fails midway. The earlier cache must survive, and the partial temporary file must be
    // removed.
    d.brani = QByteArray(8192, ' ') + "[]";
    {
        DiscoPieno disco(4096);
        EXPECT_FALSE(cacheLibreria::salva(dati.path(), d));
    }
    EXPECT_EQ(cacheLibreria::leggi(dati.path())->preferiti, QStringList{u"vecchio"_s});
    EXPECT_FALSE(QFile::exists(QDir(dati.path()).filePath(u"libreria.json.tmp"_s)));
}

TEST(CacheLibreria, UnFileRottoNonECache)
{
    QTemporaryDir dati;
    // Some of these are wrong at the top level: cut short, an array, or `stats` that is not an
    // object. In the others the outer structure can be followed and the fault lies inside a part,
    // so parts that are copied out or skipped have to be checked as well.
    for (const QByteArray &rotto :
         {QByteArray("{\"brani\":[1,"), QByteArray("[]"), QByteArray(""), QByteArray("{\"stats\":[]}"),
          // Malformed inside a part that is cut out or skipped, or after the end.
          QByteArray("{\"brani\":[`}}"), QByteArray("{\"brani\":[{\"id\":\"a\\q\"}]}"),
          QByteArray("{\"brani\":[],\"stats\":{\"a\":}}"), QByteArray("{\"preferiti\":[\"a\",]}"),
          QByteArray("{\"playlist\":[{]}"), QByteArray("{\"futuro\":[tru],\"brani\":[]}"),
          QByteArray("{\"brani\":[],\"quando\":1x}"), QByteArray("{\"brani\":[]} {}"),
          // Nested a million deep inside a track: refused, not walked into a stack overflow.
          "{\"brani\":[{\"id\":\"a\",\"x\":" + QByteArray(1000000, '[') + QByteArray(1000000, ']') + "}],\"quando\":1}"}) {
        QFile f(QDir(dati.path()).filePath(u"libreria.json"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(rotto);
        f.close();
        // Prints just the first 80 bytes, since the deeply nested case is two million characters
        // long.
        EXPECT_EQ(cacheLibreria::leggi(dati.path()), std::nullopt) << rotto.left(80).constData();
    }
    QFile f(QDir(dati.path()).filePath(u"libreria.json"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The counterpart of the cases above, so that strictness does not go too far. The unknown key
    // is checked and passed over, and `brani` comes back with its inner blanks but without those
    // around it.
    f.write(R"( {"futuro":{"a":[1,-2.5e3,null,true,"x\n\u00e8"]},"brani":[ {"id":"a"} ],"quando":7} )");
    f.close();
    ASSERT_TRUE(cacheLibreria::leggi(dati.path())) << "keys of other versions, and blanks";
    EXPECT_EQ(cacheLibreria::leggi(dati.path())->brani, R"([ {"id":"a"} ])");
}

} // namespace
