// Files and folders opened from outside the program: what plays, in which
// order, and what the user is told about the rest.
#include "locali/brani_da_file.h"
#include "sistema/argomenti_file.h"

#include "file_audio_di_prova.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList titoli(const QList<BranoRef> &brani)
{
    QStringList t;
    for (const BranoRef &b : brani)
        t << b->titolo;
    return t;
}

// Each argument ends in one of three ways. Absolute paths and local file URIs are opened, with
// "%20" decoded to a space and "/musica/../altro/" reduced to "/altro". A relative path, a web
// address and a file URI naming another host each give a message. The option and the empty string
// are dropped and appear in neither list.
TEST(ArgomentiFile, PercorsiEUriLocaliSiApronoIlRestoSiSpiega)
{
    const auto e = argomentiFile::percorsi({u"/musica/a.flac"_s, u"file:///musica/due%20parole/c%C3%A0.mp3"_s,
                                            u"--opzione"_s, u"relativo.mp3"_s, u"https://esempio.invalid/x.mp3"_s,
                                            u"/musica/../altro/"_s, u"file://altrohost/x.mp3"_s, u""_s});
    EXPECT_EQ(e.percorsi, (QStringList{u"/musica/a.flac"_s, u"/musica/due parole/cà.mp3"_s, u"/altro"_s}));
    EXPECT_EQ(e.problemi, (QStringList{u"Non trovo «relativo.mp3»."_s,
                                       u"Apro solo file di questo computer, non «https://esempio.invalid/x.mp3»."_s,
                                       u"Apro solo file di questo computer, non «file://altrohost/x.mp3»."_s}));
}

// Reads one folder holding tagged files, untagged ones, a subfolder and a text file, then compares
// the titles in playing order.
TEST(BraniDaFile, UnaCartellaSuonaInOrdineDiTraccia)
{
    QTemporaryDir dir;
    const auto crea = [&](const QString &nome, const QString &titolo, int disco, int traccia) {
        prova::TagDiProva tag;
        tag.titolo = titolo;
        tag.disco = disco;
        tag.traccia = traccia;
        ASSERT_TRUE(prova::creaFileAudio(dir.filePath(nome), tag));
    };
    // Names that sort otherwise than the tags; a second disc; an untagged
    // file goes after the numbered ones, "2" before "10" by name.
    crea(u"album/z.flac"_s, u"Uno"_s, 1, 1);
    // By file name (a, b, m, z) the titles would come out as Tre, Disco due, Due, Uno, so the
    // expected order can come only from the tags.
    crea(u"album/a.mp3"_s, u"Tre"_s, 1, 3);
    crea(u"album/m.ogg"_s, u"Due"_s, 1, 2);
    crea(u"album/b.flac"_s, u"Disco due"_s, 2, 1);
    crea(u"album/senza 10.flac"_s, u""_s, 0, 0);
    crea(u"album/senza 2.flac"_s, u""_s, 0, 0);
    // Disc 1, track 1, the same as "Uno", yet expected last: a subfolder's music follows the
    // folder's own instead of mixing with it.
    crea(u"album/cd/interno.flac"_s, u"Dentro"_s, 1, 1);
    // Inside a folder a file that is not music is passed over without a message; the next test
    // names one directly and does get a message.
    QFile testo(dir.filePath(u"album/note.txt"_s));
    ASSERT_TRUE(testo.open(QIODevice::WriteOnly));
    testo.write("solo parole");
    testo.close();

    const auto e = braniDaFile::leggi({dir.filePath(u"album"_s)}, dir.filePath(u"copertine"_s));
    // The two files with disc and track 0 lead, titled by their file names, with 2 before 10
    // because the digits compare as a number. Then come disc 1 by track, disc 2 and the subfolder.
    EXPECT_EQ(titoli(e.brani), (QStringList{u"senza 2"_s, u"senza 10"_s, u"Uno"_s, u"Due"_s, u"Tre"_s,
                                            u"Disco due"_s, u"Dentro"_s}));
    EXPECT_TRUE(e.problemi.isEmpty()) << e.problemi.join(u'\n').toStdString();
    for (const BranoRef &b : e.brani)
        EXPECT_TRUE(b->locale() && QFile::exists(*b->percorso));
}

// Mixes files that play with three kinds of failure, to check that a bad path does not stop the
// ones after it.
TEST(BraniDaFile, CiòCheNonSuonaDiceIlPerché)
{
    QTemporaryDir dir;
    prova::TagDiProva tag;
    tag.titolo = u"Buono"_s;
    tag.copertina = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    tag.tipoCopertina = u"image/png"_s;
    ASSERT_TRUE(prova::creaFileAudio(dir.filePath(u"buono.flac"_s), tag));
    QFile testo(dir.filePath(u"lettera.txt"_s));
    ASSERT_TRUE(testo.open(QIODevice::WriteOnly));
    testo.write("cara amica");
    testo.close();
    // Music by its bytes, whatever its name says.
    ASSERT_TRUE(QFile::copy(prova::modelloAudio(u"flac"_s), dir.filePath(u"senza estensione"_s)));
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"vuota"_s));

    // Five paths go in: two become tracks and three become messages, and both lists keep the order
    // given here.
    const auto e = braniDaFile::leggi({dir.filePath(u"buono.flac"_s), dir.filePath(u"lettera.txt"_s),
                                       dir.filePath(u"manca.flac"_s), dir.filePath(u"vuota"_s),
                                       dir.filePath(u"senza estensione"_s)},
                                      dir.filePath(u"copertine"_s));
    EXPECT_EQ(titoli(e.brani), (QStringList{u"Buono"_s, u"senza estensione"_s}));
    // value(0) gives a null reference on an empty list, so a failed read stops the test here,
    // before the lines that index and dereference the first track.
    ASSERT_TRUE(e.brani.value(0) && e.brani[0]->copertina);
    EXPECT_TRUE(QFile::exists(*e.brani[0]->copertina)) << "the embedded picture is kept as a file";
    // The missing file is named by its full path, the other two by their last part only.
    EXPECT_EQ(e.problemi, (QStringList{u"«lettera.txt» non è un file audio."_s,
                                       u"Non trovo «%1»."_s.arg(dir.filePath(u"manca.flac"_s)),
                                       u"Nella cartella «vuota» non c'è musica che io possa leggere."_s}));
    // The notice shows the first message in full and counts the rest: three problems give "altri
    // 2". A single one stands alone, and an empty list gives empty text.
    EXPECT_EQ(braniDaFile::avviso(e.problemi), u"«lettera.txt» non è un file audio. E altri 2 elementi non si aprono.");
    EXPECT_EQ(braniDaFile::avviso({u"Uno solo."_s}), u"Uno solo.");
    EXPECT_EQ(braniDaFile::avviso({}), u"");
}

} // namespace
