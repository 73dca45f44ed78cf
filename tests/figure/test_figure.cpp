/*
 * Checks how bytes become an image of a wanted shape, how a folder is held to a size, and how a
 * picture source is answered from memory, disk or network. The decoding cases work on pictures
 * built in the test; the cache cases run against a test server told to hold, spoil or redirect its
 * cover replies. Requests are coroutines that start as soon as figura() is called, so the order of
 * those calls and of guasto() and togliGuasti() creates each situation. The count from
 * richiesteRete() then shows what really went out.
 */
#include "api/api.h"
#include "figure/cache_figure.h"
#include "figure/pota_cartella.h"
#include "figure/decodifica_figura.h"

#include "altro_server.h"
#include "attese.h"
#include "server_di_prova.h"

#include <QDateTime>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace prova;

namespace {

QByteArray png(QSize lato, QColor colore)
{
    QImage i(lato, QImage::Format_ARGB32);
    i.fill(colore);
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    i.save(&b, "PNG");
    return dati;
}

TEST(DecodificaFigura, CopreLaScatolaETagliaGliAngoli)
{
    // A wide picture, red on the left half and blue on the right.
    QImage larga(200, 100, QImage::Format_ARGB32);
    larga.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            larga.setPixelColor(x, y, Qt::blue);
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    larga.save(&b, "PNG");

    // The shape is width, height, corner radius and whether the corners are continuous. To cover
    // 50×50, the 200×100 picture shrinks to 100×50 and loses 25 columns on each side, so the
    // colours meet at x = 25: x = 10 is red and x = 40 blue.
    const QImage quadrata = figure::decodifica(dati, {50, 50, 0, true});
    ASSERT_EQ(quadrata.size(), QSize(50, 50)) << "a square box, covered";
    EXPECT_EQ(quadrata.pixelColor(10, 25), QColor(Qt::red)) << "centred: both halves show";
    EXPECT_EQ(quadrata.pixelColor(40, 25), QColor(Qt::blue));

    // A height of 0 means "in proportion": 60 wide from 200×100 gives 30. Widths outside the
    // allowed range are brought to its nearest end, as the two lines below check.
    EXPECT_EQ(figure::decodifica(dati, {60, 0, 0, true}).size(), QSize(60, 30)) << "height follows the picture";
    EXPECT_EQ(figure::decodifica(dati, {1, 0, 0, true}).width(), FormaFigura::minima);
    EXPECT_EQ(figure::decodifica(dati, {9000, 0, 0, true}).width(), FormaFigura::massima);

    const QImage tonda = figure::decodifica(dati, {50, 50, 10, true});
    EXPECT_EQ(tonda.pixelColor(0, 0).alpha(), 0) << "the corner is cut";
    EXPECT_EQ(tonda.pixelColor(25, 25).alpha(), 255);
    // Same radius, other kind of corner: both cut the outermost pixel, so only comparing whole
    // images tells them apart.
    const QImage semplice = figure::decodifica(dati, {50, 50, 10, false});
    EXPECT_EQ(semplice.pixelColor(0, 0).alpha(), 0);
    EXPECT_NE(semplice, tonda) << "plain round corners differ from continuous ones";

    // Bytes that cannot be decoded give a null image, which callers have to test for.
    EXPECT_TRUE(figure::decodifica({}, {50, 50, 0, true}).isNull()) << "an empty file";
    EXPECT_TRUE(figure::decodifica("niente di buono", {50, 50, 0, true}).isNull()) << "garbage";

    const QImage segnaposto = figure::segnaposto({40, 40, 0, true});
    EXPECT_EQ(segnaposto.size(), QSize(40, 40));
    EXPECT_EQ(segnaposto.pixelColor(0, 0), QColor(0x2C, 0x2C, 0x2E)) << "the gradient starts top left";
    EXPECT_NE(segnaposto.pixelColor(20, 20), segnaposto.pixelColor(2, 20)) << "the note in the middle";
}

// The disk cache keeps the most recently used pictures within its size.
// The highest resident memory of the process so far, in KiB.
long piccoMemoria()
{
    rusage uso{};
    // This figure is a high-water mark that never goes down, so one reading means little. Callers
    // take it before and after, and the difference shows even memory that was freed in between.
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// Covering by scaling the whole picture first costs memory by its proportions. The 1×3000 strip at
// 400 wide would be 1,200,000 rows, and at 4 bytes a pixel that is 1.92 GB for a box of 400×400.
// The cases pass only if the part outside the box is never made at full scale.
TEST(DecodificaFigura, LaMemoriaSegueLaScatolaNonLeProporzioni)
{
    // 87 bytes: a 1×3000 PNG; covering 400×400 with all of it took 1.9 GB.
    const QByteArray striscia = QByteArray::fromHex(
        "89504e470d0a1a0a0000000d494844520000000100000bb8010000000008acef630000001e4944415478daedc121010000000220a73b"
        "dd1b0620010000ee5555557d3fa0f5ee1f38019a390000000049454e44ae426082");
    // 35 bytes: a 319×2 GIF; covering 511×2104 asked for 2.8 GB.
    const QByteArray riga =
        QByteArray::fromHex("4749463839613f010200800000ff00000000ff2c000000003f0102000002024c01003b");
    const struct
    {
        const QByteArray &dati;
        FormaFigura forma;
        QSize attesa;
    } casi[] = {
        {striscia, {400, 400, 0, true}, {400, 400}},
        {riga, {511, 2104, 0, true}, {511, 2104}},
        {striscia, {400, 0, 0, true}, {400, FormaFigura::massima * 4}}, // its own proportions, up to a limit
        {riga, {FormaFigura::massima, 1, 0, true}, {FormaFigura::massima, 1}},
    };
    const long prima = piccoMemoria();
    for (const auto &c : casi)
        EXPECT_EQ(figure::decodifica(c.dati, c.forma).size(), c.attesa) << c.forma.chiave().toStdString();
    // The limit is 256 MiB, as the readings are in KiB: well above what the results need and far
    // below the gigabytes of a full scaling.
    EXPECT_LT(piccoMemoria() - prima, 256 * 1024) << "KiB more at the peak";
}

TEST(DecodificaFigura, TagliaAlCentroAncheInAltezzaEGiraComeDiceLaFigura)
{
    // Red above, blue below.
    QImage alta(100, 200, QImage::Format_RGB32);
    alta.fill(Qt::red);
    for (int y = 100; y < 200; ++y)
        for (int x = 0; x < 100; ++x)
            alta.setPixelColor(x, y, Qt::blue);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    alta.save(&b, "PNG");
    // Here the height is cut: 100×200 shrinks to 50×100 and loses 25 rows above and below, so the
    // colours meet at y = 25.
    const QImage quadrata = figure::decodifica(png, {50, 50, 0, true});
    ASSERT_EQ(quadrata.size(), QSize(50, 50));
    EXPECT_EQ(quadrata.pixelColor(25, 10), QColor(Qt::red));
    EXPECT_EQ(quadrata.pixelColor(25, 40), QColor(Qt::blue));

    // The same stored lying on its side, with the turn in its metadata:
    // an Exif segment whose orientation (6) asks for a quarter turn clockwise.
    QByteArray jpeg;
    QBuffer bj(&jpeg);
    bj.open(QIODevice::WriteOnly);
    // The picture is turned a quarter anticlockwise before saving, so the clockwise turn asked for
    // in the metadata brings red back to the top. The stored size is 200×100.
    ASSERT_TRUE(alta.transformed(QTransform().rotate(-90)).save(&bj, "JPEG"));
    // Offset 2 is just past the two-byte marker that opens every JPEG, where a metadata segment
    // may stand.
    jpeg.insert(2, QByteArray::fromHex("ffe10022457869660000" "4d4d002a00000008" "0001" "011200030000000100060000"
                                       "00000000"));
    const QImage girata = figure::decodifica(jpeg, {50, 0, 0, true});
    // The height must be worked out after the turn: 50 wide from 100×200 gives 100, while the
    // stored 200×100 would give 25.
    ASSERT_EQ(girata.size(), QSize(50, 100)) << "the proportions it is shown with";
    // JPEG loses some colour, so the checks ask for a strong channel and not for an exact value.
    EXPECT_GT(girata.pixelColor(25, 10).red(), 200);
    EXPECT_GT(girata.pixelColor(25, 90).blue(), 200);
    const QImage girataQuadrata = figure::decodifica(jpeg, {50, 50, 0, true});
    EXPECT_GT(girataQuadrata.pixelColor(25, 10).red(), 200);
    EXPECT_GT(girataQuadrata.pixelColor(25, 40).blue(), 200);
}

TEST(PotaCartella, TieneIPiuRecentementeUsatiEntroIlLimite)
{
    QTemporaryDir cartella;
    // Starting a day back keeps all five set times older than the "now" that segnaUsato() gives to
    // file 0.
    const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-1);
    for (int i = 0; i < 5; ++i) {
        QFile f(cartella.filePath(QString::number(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'x'));
        f.flush(); // a later write would set the time again
        f.setFileTime(base.addSecs(i * 60), QFileDevice::FileModificationTime);
    }
    segnaUsato(cartella.filePath(u"0"_s)); // the oldest, read just now
    segnaUsato(cartella.filePath(u"tolto"_s)); // pruned before it was read: not made again, empty
    // Five files of 100 bytes against a limit of 300 leave room for three. From the newest the
    // order is 0, 4, 3, 2, 1, so 2 and 1 go; without the mark on 0 the survivors would be 2, 3 and
    // 4.
    potaCartella(cartella.path(), 300);
    QStringList rimasti = QDir(cartella.path()).entryList(QDir::Files);
    rimasti.sort();
    EXPECT_EQ(rimasti, (QStringList{u"0"_s, u"3"_s, u"4"_s}));
    EXPECT_FALSE(QFile::exists(cartella.filePath(u"tolto"_s)));
}

TEST(CacheFigure, IndirizzoAndataERitorno)
{
    // The source holds characters that mean something in an address, and an escape already in
    // place. All must come back as they were: %20 must not turn into a space.
    const QString sorgente = u"http://127.0.0.1:9/api/library/cover/ab?x=1&y=%20/è"_s;
    // The QML engine hands an image provider only what follows its name, so the prefix is cut off
    // before reading back.
    const auto letto = CacheFigure::daIndirizzo(CacheFigure::indirizzo(sorgente, {44, 30, 8.5, false})
                                                    .mid(QStringLiteral("image://figura/").size()));
    ASSERT_TRUE(letto);
    EXPECT_EQ(letto->first, sorgente);
    EXPECT_EQ(letto->second.larghezza, 44);
    EXPECT_EQ(letto->second.altezza, 30);
    EXPECT_EQ(letto->second.raggio, 8.5);
    EXPECT_FALSE(letto->second.continuo);
    EXPECT_TRUE(letto->second.segnaposto);
    // Both flags have to survive the trip independently, so the placeholder is switched off with
    // each kind of corner.
    for (const bool continuo : {true, false}) {
        const auto senza = CacheFigure::daIndirizzo(
            CacheFigure::indirizzo(sorgente, {44, 30, 8.5, continuo, false}).mid(QStringLiteral("image://figura/").size()));
        ASSERT_TRUE(senza);
        EXPECT_EQ(senza->second.continuo, continuo);
        EXPECT_FALSE(senza->second.segnaposto);
    }
    EXPECT_FALSE(CacheFigure::daIndirizzo(u"rotto"_s));
}

// A signed-in server, and the address of a cover that really exists on it. The test bodies create
// their own caches, which therefore go away before the server, the network manager and the folder
// they use.
class CacheFigureServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        api = std::make_shared<Api>(server.token(), server.url(), http);
        // Tracks without a cover are passed over; if several have one, the last is used.
        for (const BranoRef &b : aspetta(api->brani()))
            if (b->copertina)
                copertina = *b->copertina;
        ASSERT_FALSE(copertina.isEmpty()) << "the test library has a track with a cover";
    }
    // Each call makes a cache with empty memory. Two made with the same subfolder share only what
    // is on disk, which is how a restart of the program is imitated.
    CacheFigure nuova(const QString &sotto = u"figure"_s)
    {
        return CacheFigure(cartella.filePath(sotto), http, [this] { return api; }, {std::chrono::milliseconds(3000)});
    }

    ServerDiProva server;
    QNetworkAccessManager http;
    std::shared_ptr<const Api> api;
    QString copertina;
    QTemporaryDir cartella;
};

TEST_F(CacheFigureServer, UnaCopertinaDalServerPoiDalDiscoASpentoServer)
{
    CacheFigure cache = nuova();
    const QImage prima = aspetta(cache.figura(copertina, {44, 44, 8, true}));
    ASSERT_FALSE(prima.isNull());
    EXPECT_EQ(prima.size(), QSize(44, 44));
    EXPECT_TRUE(QFile::exists(cache.fileInCache(copertina)));
    EXPECT_EQ(cache.richiesteRete(), 1);

    // Memory: another request of the same picture reaches nothing.
    EXPECT_EQ(aspetta(cache.figura(copertina, {44, 44, 8, true})), prima);
    EXPECT_EQ(cache.richiesteRete(), 1);

    // A new cache on the same folder, the server gone: from the disk.
    server.ferma();
    CacheFigure seconda = nuova();
    // The shape differs from the one asked for before: the file on disk belongs to the source, not
    // to a size, and can serve any shape.
    const QImage dalDisco = aspetta(seconda.figura(copertina, {120, 0, 0, true}));
    EXPECT_FALSE(dalDisco.isNull());
    EXPECT_EQ(dalDisco.width(), 120);
    EXPECT_EQ(seconda.richiesteRete(), 0);
}

TEST_F(CacheFigureServer, GuastiDiventanoNessunaFigura)
{
    CacheFigure cache = nuova();
    const QString mancante = server.url() + u"/api/library/cover/"_s + QString(40, u'0');
    EXPECT_TRUE(aspetta(cache.figura(mancante, {44, 44, 0, true})).isNull()) << "404";
    EXPECT_FALSE(QFile::exists(cache.fileInCache(mancante)));
    // Asked for in another size, so the absence is remembered for the source itself and not for
    // one shape of it.
    EXPECT_TRUE(aspetta(cache.figura(mancante, {88, 88, 0, true})).isNull());
    EXPECT_EQ(cache.richiesteRete(), 1) << "a missing picture is asked for once";

    // Only one reply is spoiled, and it claims success with status 200, so the bytes alone reveal
    // the fault. Unlike a 404 this is not remembered, and the same request then succeeds.
    server.guasto({{u"prefisso"_s, u"/api/library/cover/"_s}, {u"stato"_s, 200}, {u"corpo"_s, u"spazzatura"_s},
                   {u"volte"_s, 1}});
    EXPECT_TRUE(aspetta(cache.figura(copertina, {44, 44, 0, true})).isNull()) << "garbage bytes";
    EXPECT_FALSE(QFile::exists(cache.fileInCache(copertina))) << "garbage is not kept";
    EXPECT_FALSE(aspetta(cache.figura(copertina, {44, 44, 0, true})).isNull()) << "the next request tries again";

    QFile vuoto(cartella.filePath(u"vuoto.jpg"_s));
    ASSERT_TRUE(vuoto.open(QIODevice::WriteOnly));
    vuoto.close();
    EXPECT_TRUE(aspetta(cache.figura(vuoto.fileName(), {44, 44, 0, true})).isNull()) << "an empty file";
    EXPECT_TRUE(aspetta(cache.figura(cartella.filePath(u"non-esiste.png"_s), {44, 44, 0, true})).isNull());
    // A path the server names: a pipe would block a reader for good, and a
    // picture padded past the limit is not read at all.
    const QString tubo = cartella.filePath(u"tubo"_s);
    // Opening a pipe to read waits until somebody writes, and here nobody does: without a check on
    // the kind of file the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
    EXPECT_TRUE(aspetta(cache.figura(tubo, {44, 44, 0, true})).isNull()) << "a pipe";
    QImage piccola(4, 4, QImage::Format_RGB32);
    piccola.fill(Qt::red);
    const QString grande = cartella.filePath(u"grande.png"_s);
    ASSERT_TRUE(piccola.save(grande));
    {
        // The block closes the file before the cache looks at it. The picture at its start is
        // still a valid PNG, so its size, one byte over the limit, is the reason to refuse it.
        QFile f(grande);
        ASSERT_TRUE(f.resize(CacheFigure::byteMassimi + 1));
    }
    EXPECT_TRUE(aspetta(cache.figura(grande, {44, 44, 0, true})).isNull()) << "over the size limit";
    EXPECT_TRUE(aspetta(cache.figura(u""_s, {44, 44, 0, true})).isNull()) << "no source";
    EXPECT_FALSE(aspetta(cache.figura(u"assets/icona/marchio.png"_s, {64, 0, 0, true})).isNull())
        << "the program's own files";

    server.ferma();
    // A new id on purpose: the one made of zeros is already known to be missing and would be
    // answered without trying the stopped server.
    EXPECT_TRUE(aspetta(cache.figura(server.url() + u"/api/library/cover/"_s + QString(40, u'1'), {44, 44, 0, true}))
                    .isNull())
        << "no server";
}

// A fast scroll asks for many pictures and gives most of them up: what was
// withdrawn before its turn is never fetched, and a fetch still wanted by
// someone else goes ahead.
TEST_F(CacheFigureServer, RichiesteRitirateNonVannoInRete)
{
    CacheFigure cache = nuova();
    // The flag is already up when the request is made, so not a single fetch may start.
    const auto ritirata = std::make_shared<std::atomic_bool>(true);
    EXPECT_TRUE(aspetta(cache.figura(copertina, {44, 44, 0, true}, ritirata)).isNull());
    EXPECT_EQ(cache.richiesteRete(), 0);

    // Replies are held back, so the fetches started next keep their places until togliGuasti() and
    // whatever follows has to queue.
    server.guasto({{u"prefisso"_s, u"/api/library/cover/"_s}, {u"trattieni"_s, true}});
    std::vector<QCoro::Task<QImage>> occupate;
    for (int i = 0; i < CacheFigure::scaricamentiInsieme; ++i)
        occupate.push_back(cache.figura(server.url() + u"/api/library/cover/"_s + QString(40, QChar(u'a' + i)),
                                     {44, 44, 0, true}));
    const auto a = std::make_shared<std::atomic_bool>(false);
    const auto c = std::make_shared<std::atomic_bool>(false);
    // These two want the same source in different shapes and so share one queued fetch. Only the
    // first can be withdrawn; the second passes no flag and keeps the fetch alive.
    QCoro::Task<QImage> primaA = cache.figura(copertina, {44, 44, 0, true}, a);
    QCoro::Task<QImage> poiB = cache.figura(copertina, {60, 60, 0, true}); // the same fetch
    QCoro::Task<QImage> ultimaC =
        cache.figura(server.url() + u"/api/library/cover/"_s + QString(40, u'f'), {44, 44, 0, true}, c);
    *a = true;
    *c = true;
    server.togliGuasti();
    for (QCoro::Task<QImage> &t : occupate)
        EXPECT_TRUE(aspetta(std::move(t)).isNull());
    EXPECT_TRUE(aspetta(std::move(primaA)).isNull()) << "withdrawn";
    EXPECT_FALSE(aspetta(std::move(poiB)).isNull()) << "still wanted by another";
    EXPECT_TRUE(aspetta(std::move(ultimaC)).isNull());
    // The held fetches plus the one for the shared cover; the picture asked for only by the third
    // request adds nothing.
    EXPECT_EQ(cache.richiesteRete(), CacheFigure::scaricamentiInsieme + 1) << "the withdrawn one never went out";
}

// Withdrawn requests do not wait for a turn nobody wants any more: they end
// while the first fetches are still out, and whoever asks for the same
// picture afterwards gets a fetch of its own.
TEST_F(CacheFigureServer, RichiesteRitirateNonAttendonoIlTurno)
{
    CacheFigure cache = nuova();
    server.guasto({{u"prefisso"_s, u"/api/library/cover/"_s}, {u"trattieni"_s, true}});
    const auto indirizzo = [&](int i) {
        // Pads the number with zeros to 40 characters, so 101 becomes 37 zeros and 101, and each
        // number is a picture of its own.
        return server.url() + u"/api/library/cover/"_s + QString::number(i).rightJustified(40, u'0');
    };
    std::vector<QCoro::Task<QImage>> occupate;
    for (int i = 0; i < CacheFigure::scaricamentiInsieme; ++i)
        occupate.push_back(cache.figura(indirizzo(100 + i), {44, 44, 0, true}));
    const auto ritirate = std::make_shared<std::atomic_bool>(false);
    std::vector<QCoro::Task<QImage>> scorse;
    scorse.push_back(cache.figura(copertina, {44, 44, 0, true}, ritirate));
    for (int i = 0; i < 300; ++i)
        scorse.push_back(cache.figura(indirizzo(1000 + i), {44, 44, 0, true}, ritirate));
    *ritirate = true;
    // Raising the flag wakes nobody by itself; it is this new request that makes the cache look
    // through its queue again.
    QCoro::Task<QImage> ancora = cache.figura(indirizzo(1), {44, 44, 0, true}); // lets the others go
    // The same source as the first withdrawn request. Joining that abandoned fetch would give it
    // an empty image, so it must start another.
    QCoro::Task<QImage> diNuovo = cache.figura(copertina, {60, 60, 0, true});
    for (QCoro::Task<QImage> &t : scorse)
        EXPECT_TRUE(aspetta(std::move(t), std::chrono::milliseconds(2000)).isNull());
    for (const QCoro::Task<QImage> &t : occupate)
        EXPECT_FALSE(t.isReady()) << "the first fetches are still out";

    server.togliGuasti();
    for (QCoro::Task<QImage> &t : occupate)
        aspetta(std::move(t));
    aspetta(std::move(ancora));
    EXPECT_FALSE(aspetta(std::move(diNuovo)).isNull()) << "not the withdrawn fetch's empty answer";
    // Beyond the held fetches only the two requests made after the withdrawal went out; none of
    // the 301 withdrawn ones did.
    EXPECT_EQ(cache.richiesteRete(), CacheFigure::scaricamentiInsieme + 2);
}

// A cache that goes lets go of the requests waiting for a turn (and of those
// sharing their fetch): nothing of theirs is left waiting for ever.
TEST_F(CacheFigureServer, ChiAttendeIlTurnoFinisceConLaCache)
{
    // Held by pointer so that it can be destroyed halfway through the test. The type of the times
    // is written out because make_unique cannot forward a bare braced list.
    auto cache = std::make_unique<CacheFigure>(cartella.filePath(u"figure"_s), http, [this] { return api; },
                                               TempiFigure{std::chrono::milliseconds(3000)});
    server.guasto({{u"prefisso"_s, u"/api/library/cover/"_s}, {u"trattieni"_s, true}});
    std::vector<QCoro::Task<QImage>> occupate;
    for (int i = 0; i < CacheFigure::scaricamentiInsieme; ++i)
        occupate.push_back(cache->figura(server.url() + u"/api/library/cover/"_s + QString(40, QChar(u'a' + i)),
                                      {44, 44, 0, true}));
    QCoro::Task<QImage> inAttesa = cache->figura(copertina, {44, 44, 0, true});
    // Shares the fetch of the request above, so it waits on that one and not on a turn of its own;
    // both ways of waiting must end.
    QCoro::Task<QImage> stessa = cache->figura(copertina, {60, 60, 0, true});
    cache.reset();
    // The places are still taken and the server is still silent, so only the end of the cache can
    // have completed these two.
    EXPECT_TRUE(aspetta(std::move(inAttesa), std::chrono::milliseconds(2000)).isNull());
    EXPECT_TRUE(aspetta(std::move(stessa), std::chrono::milliseconds(2000)).isNull());
    server.togliGuasti();
    for (QCoro::Task<QImage> &t : occupate)
        EXPECT_TRUE(aspetta(std::move(t)).isNull());
}

TEST_F(CacheFigureServer, IlTokenSoloAlNostroServer)
{
    const QByteArray immagine = png({4, 4}, Qt::red);
    // A second server on a port of its own, which records the authorization of each request it
    // gets.
    AltroServer altra(immagine.toStdString(), "image/png");
    CacheFigure cache = nuova();
    const QString altrove = u"http://127.0.0.1:%1/copertina.png"_s.arg(altra.porta);
    EXPECT_FALSE(aspetta(cache.figura(altrove, {8, 8, 0, true})).isNull());
    ASSERT_EQ(altra.autorizzazioni().size(), 1u);
    EXPECT_EQ(altra.autorizzazioni()[0], "") << "another host gets no token";

    // A redirect from our server to another origin is not followed with it.
    server.guasto({{u"prefisso"_s, u"/api/library/cover/"_s}, {u"stato"_s, 307},
                   {u"posizione"_s, u"http://localhost:%1/rinvio.png"_s.arg(altra.porta)}, {u"volte"_s, 1}});
    // The picture is not checked: the redirect may be refused or followed. What matters is that no
    // request reaching the other server, now or before, carried the token.
    aspetta(cache.figura(copertina, {44, 44, 0, true}));
    for (const std::string &a : altra.autorizzazioni())
        EXPECT_EQ(a, "");
}

TEST_F(CacheFigureServer, RichiesteInsiemeUnSoloScaricamento)
{
    CacheFigure cache = nuova();
    std::vector<QCoro::Task<QImage>> compiti;
    for (int w : {20, 30, 40})
        compiti.push_back(cache.figura(copertina, {w, w, 0, true}));
    for (auto &c : compiti)
        EXPECT_FALSE(aspetta(std::move(c)).isNull());
    EXPECT_EQ(cache.richiesteRete(), 1);
}

} // namespace
