// The runner's pure rules: the renderer choice, the title-bar preference and
// the handover line between two copies.
#include "consegna.h"
#include "scelta_renderer.h"
#include "tema_titolo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Only a value that starts with "1" and is at most three characters long selects Accelerato; an
// absent or empty value, "0", or a leading space gives Predefinito. The length counts characters,
// not UTF-8 bytes: "1èx" is three characters but four bytes and is accepted, while "1abc" has four
// characters and is refused.
TEST(SceltaRenderer, DallaVariabile)
{
    const struct
    {
        std::optional<QString> valore;
        OpzioneRenderer atteso;
    } casi[] = {
        {std::nullopt, OpzioneRenderer::Predefinito},
        {u""_s, OpzioneRenderer::Predefinito},
        {u"0"_s, OpzioneRenderer::Predefinito},
        {u"1"_s, OpzioneRenderer::Accelerato},
        {u"10"_s, OpzioneRenderer::Accelerato},
        {u"1ab"_s, OpzioneRenderer::Accelerato},
        {u"1èx"_s, OpzioneRenderer::Accelerato},
        {u"1abc"_s, OpzioneRenderer::Predefinito},
        {u" 1"_s, OpzioneRenderer::Predefinito},
        {u"sì"_s, OpzioneRenderer::Predefinito},
    };
    for (const auto &c : casi)
        EXPECT_EQ(opzioneRenderer(c.valore), c.atteso) << c.valore.value_or(u"(assente)"_s).toStdString();
}

// Accelerato wins over whatever renderer name is found, even llvmpipe or none. With Predefinito, a
// name known to draw on the processor gives Software, and a real card or no name gives nullopt, so
// no API is forced. The Radeon and SVGA3D rows also contain "LLVM", so matching on that word alone
// would wrongly send them to Software.
TEST(SceltaRenderer, IlProcessoreDisegnaQuandoOpenGlNonHaUnaScheda)
{
    struct Caso
    {
        OpzioneRenderer opzione;
        std::optional<QString> rendererGl;
        std::optional<QSGRendererInterface::GraphicsApi> atteso;
    };
    const Caso casi[] = {
        {OpzioneRenderer::Accelerato, u"llvmpipe (LLVM 15.0.6, 256 bits)"_s, QSGRendererInterface::OpenGL},
        {OpzioneRenderer::Accelerato, std::nullopt, QSGRendererInterface::OpenGL},
        {OpzioneRenderer::Predefinito, u"llvmpipe (LLVM 15.0.6, 256 bits)"_s, QSGRendererInterface::Software},
        {OpzioneRenderer::Predefinito, u"softpipe"_s, QSGRendererInterface::Software},
        {OpzioneRenderer::Predefinito, u"Mesa X11 Software Rasterizer"_s, QSGRendererInterface::Software},
        {OpzioneRenderer::Predefinito, u"GDI Generic"_s, QSGRendererInterface::Software},
        {OpzioneRenderer::Predefinito, u"Microsoft Basic Render Driver"_s, QSGRendererInterface::Software},
        {OpzioneRenderer::Predefinito, u"Mesa Intel(R) UHD Graphics 620 (KBL GT2)"_s, std::nullopt},
        {OpzioneRenderer::Predefinito, u"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"_s, std::nullopt},
        {OpzioneRenderer::Predefinito, u"SVGA3D; build: RELEASE; LLVM;"_s, std::nullopt},
        {OpzioneRenderer::Predefinito, std::nullopt, std::nullopt},
    };
    for (const auto &c : casi)
        EXPECT_EQ(apiGrafica(c.opzione, c.rendererGl), c.atteso) << c.rendererGl.value_or(u"(nessuno)"_s).toStdString();
}

// A card counts when dri holds a card or render node, or when nvidiactl exists. An entry such as
// dri/by-path or nvidia-uvm is not enough by itself.
TEST(SceltaRenderer, SchedaGraficaTraIDispositivi)
{
    const struct
    {
        QStringList file;
        bool atteso;
    } casi[] = {
        {{}, false},
        {{u"dri/by-path"_s}, false},
        {{u"dri/renderD128"_s}, true},
        {{u"dri/card0"_s}, true},
        {{u"nvidiactl"_s}, true},
        {{u"nvidia-uvm"_s, u"null"_s}, false},
    };
    for (const auto &c : casi) {
        // A new folder for each case keeps the entries of one row from deciding the next.
        QTemporaryDir dev;
        // The dri folder exists in every case, so the empty row also proves that a bare dri does
        // not count as a card. QFile does not create parent folders, so the dri/ rows could not be
        // opened without it.
        QDir(dev.path()).mkdir(u"dri"_s);
        for (const QString &f : c.file) {
            // Ordinary empty files play the devices, so detection has to work from names and must
            // not require a real device node.
            QFile file(dev.filePath(f));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(schedaGraficaPresente(dev.path()), c.atteso) << c.file.join(u' ').toStdString();
    }
}

// The result has three states: 1 gives true, 2 gives false, and both 0 and an unknown value such
// as 7 give nullopt. Folding nullopt into false would turn a missing preference into a request for
// a light title bar.
TEST(TemaTitolo, DallaPreferenzaDelDesktop)
{
    EXPECT_EQ(titoloScuro(1), true);
    EXPECT_EQ(titoloScuro(2), false);
    EXPECT_EQ(titoloScuro(0), std::nullopt);
    EXPECT_EQ(titoloScuro(7), std::nullopt);
}

TEST(Consegna, GliArgomentiTornanoComeErano)
{
    // The empty list must come back as a present but empty list, since nullopt means the line was
    // refused.
    const QList<QStringList> casi = {
        {},
        {u"uno"_s},
        {u"due parole"_s, u"città €"_s, u"a\"b\\c"_s, u"riga\naltra"_s, u""_s},
        // Qt's reader drops a U+FEFF that starts a string written as it is.
        {u"\uFEFFinizio.mp3"_s, u"a\uFEFF"_s, u"\uFEFF"_s},
    };
    for (const QStringList &argomenti : casi) {
        const QByteArray riga = consegna::codifica(argomenti);
        ASSERT_TRUE(riga.endsWith('\n'));
        // The newline ends the message, so one inside an argument has to travel escaped. With
        // "riga\naltra" a raw newline would make the count 2, and a reader would cut the message
        // short.
        EXPECT_EQ(riga.count('\n'), 1) << riga.constData();
        // The decoder takes the line without its terminator, hence the chopped last byte.
        EXPECT_EQ(consegna::decodifica(QByteArrayView(riga).chopped(1)), argomenti) << riga.constData();
    }
}

TEST(Consegna, UnaRigaNonNostraNonPassa)
{
    // Validation is all or nothing: one number among the arguments, or text after the closing
    // brace, refuses the whole line. In the last row the explicit length 19 carries the
    // constructor past the embedded NUL, which then becomes 0xff, a byte that is never valid
    // UTF-8.
    const QByteArray righe[] = {
        "",
        "non json",
        "[\"uno\"]",
        "{}",
        "{\"argomenti\":\"uno\"}",
        "{\"argomenti\":[\"uno\",2]}",
        "{\"argomenti\":[\"uno\"]} avanzo",
        QByteArray("{\"argomenti\":[\"\0\"]}", 19).replace('\0', '\xff'),
    };
    for (const QByteArray &riga : righe)
        EXPECT_EQ(consegna::decodifica(riga), std::nullopt) << riga.constData();
}

// A second copy started elsewhere names files relative to its own folder;
// the copy that plays them must get paths it can open.
TEST(Consegna, IPercorsiRelativiCheEsistonoDiventanoAssoluti)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"album/cd 1"_s));
    QFile brano(dir.filePath(u"album/cd 1/01 è.flac"_s));
    ASSERT_TRUE(brano.open(QIODevice::WriteOnly));
    brano.close();
    // Only a relative name that exists under the given folder is rewritten, and the result is
    // cleaned: "./album/../album" becomes the folder's "album". A missing file, an option, a URL
    // and an absolute path stay as they are. The empty argument must stay empty too, although
    // joining it to the folder would name the folder itself, which exists.
    const QStringList argomenti = {u"album/cd 1/01 è.flac"_s, u"./album/../album"_s, u"manca.flac"_s,
                                   u"--opzione"_s, u"file:///x.flac"_s, dir.filePath(u"album"_s), u""_s};
    const QStringList attesi = {dir.filePath(u"album/cd 1/01 è.flac"_s), dir.filePath(u"album"_s),
                                u"manca.flac"_s, u"--opzione"_s, u"file:///x.flac"_s, dir.filePath(u"album"_s),
                                u""_s};
    // The base folder is passed in and differs from the test's own working directory, so resolving
    // against the process's current folder would fail here.
    EXPECT_EQ(consegna::percorsiAssoluti(argomenti, dir.path()), attesi);
}

} // namespace
