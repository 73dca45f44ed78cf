// Local music folders: real files in temporary folders, real TagLib, the
// real background worker.
#include "locali/indice_locale.h"
#include "locali/locali.h"

#include "attese.h"
#include "file_audio_di_prova.h"
#include "testi_leggibili.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::creaFileAudio;
using prova::TagDiProva;

namespace {

// Checks a service that turns folders of audio files into a list of tracks, a JSON index and saved
// cover pictures. The usual test builds files below a temporary folder through `Banco`, runs a
// scan to its end with `aspetta`, then compares tracks, index bytes or cover files with what the
// disk holds. The index is the state carried from one scan to the next, so several tests damage it
// or load it into a second service to prove that it still reads back. Others start a scan without
// waiting for it, then change the settings, ask for another scan or destroy the service meanwhile.
const QString sconosciuto = u"Artista sconosciuto"_s;

// A music folder, an app data folder and the service reading the first.
struct Banco
{
    // Declared first because the paths below are built from it. Members are destroyed in reverse
    // order, so the service goes before its folders are removed.
    QTemporaryDir dir;
    QString musica = dir.filePath(u"musica"_s);
    QString app = dir.filePath(u"app"_s);
    QString indice = app + u"/locali.json"_s;
    QString copertine = app + u"/copertine-locali"_s;
    // The empty environment keeps the USERPROFILE of the machine running the tests from choosing a
    // folder.
    std::unique_ptr<Locali> locali = std::make_unique<Locali>(app, QProcessEnvironment());

    explicit Banco(const QStringList &cartelle = {})
    {
        // Creates the music folder even for a test that puts nothing in it. The app folder is not
        // created here.
        QDir().mkpath(musica);
        // The first value switches the service on, the second lists the folders to read. An empty
        // `cartelle` stands for the bench's own music folder, not for no folders.
        locali->imposta({true, cartelle.isEmpty() ? QStringList{musica} : cartelle});
    }

    QString file(const QString &relativo) const { return musica + u'/' + relativo; }

    void scansiona() { aspetta(locali->scansiona(true)); }

    // Looks a track up by its full path, given relative to the music folder. The result is null
    // when the track is not in the list, so a test expecting an absence can check for that.
    BranoRef brano(const QString &relativo) const
    {
        for (const BranoRef &b : locali->brani())
            if (b->percorso == file(relativo))
                return b;
        return nullptr;
    }

    // Keeps the order of the service, so comparing the result checks the sorting too. It cuts the
    // music folder and the slash after it: with a folder of 10 characters the first 11 go. It
    // therefore suits only tracks below `musica`.
    QStringList percorsi() const
    {
        QStringList r;
        for (const BranoRef &b : locali->brani())
            r.append(b->percorso.value_or(QString()).mid(musica.size() + 1));
        return r;
    }
};

// A file that is missing or cannot be opened gives empty bytes, so comparing them with real
// content fails instead of stopping the test.
QByteArray leggi(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders and replaces old content. It must return void because ASSERT_TRUE
// does a plain return; a failure there leaves this helper, not the test that called it.
void scrivi(const QString &file, const QByteArray &dati)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

// The file's identity on disk: a rewrite, even of equal bytes, changes it.
std::pair<ino_t, qint64> identita(const QString &file)
{
    // Zeroed first, so a file that does not exist gives {0, 0} instead of leftover memory.
    struct stat s{};
    ::stat(QFile::encodeName(file).constData(), &s);
    // The inode changes when a new file takes the old one's place, the time when the file is
    // written in place. Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    return {s.st_ino, qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec};
}

// Computes the id independently of the service: "locale:" and the first 20 hex digits of the SHA-1
// of the UTF-8 path, 27 characters in all. It depends on the path alone, so retagging a file keeps
// its id and moving it does not.
QString idAtteso(const QString &percorso)
{
    const QByteArray sha1 = QCryptographicHash::hash(percorso.toUtf8(), QCryptographicHash::Sha1).toHex();
    return u"locale:"_s + QString::fromLatin1(sha1.left(20));
}

// The scan failed and says why, as the page shows it.
testing::AssertionResult fallita(const Locali &locali)
{
    // The prefix is 31 characters long, counting its final space, so a longer text means that a
    // reason follows it.
    if (locali.errore().startsWith(u"Lettura dei file non riuscita: "_s) && locali.errore().size() > 31)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "errore: \"" << locali.errore().toStdString() << '"';
}

TEST(Locali, IndiceDiUnFileTaggato)
{
    Banco b;
    TagDiProva tag;
    // The blanks and the tab around these four texts must be gone from the index and from the
    // track.
    tag.titolo = u"  Onda \t"_s;
    tag.artista = u" Anna "_s;
    tag.album = u"Mare "_s;
    tag.artistaAlbum = u" Vari"_s;
    tag.generi = QStringList{u"Rock"_s, u"Pop"_s};
    tag.anno = 2001;
    tag.traccia = 3;
    tag.disco = 2;
    const QString file = b.file(u"Anna/01 Onda.flac"_s);
    ASSERT_TRUE(creaFileAudio(file, tag));

    // Captures the scan alone, so that the line matched below is the scan's own output.
    testing::internal::CaptureStdout();
    b.scansiona();
    const std::string uscita = testing::internal::GetCapturedStdout();
    // The folder is escaped because a temporary path may hold characters with a meaning in a
    // regular expression. The time taken is the one part left open.
    EXPECT_TRUE(QString::fromStdString(uscita).contains(QRegularExpression(
        u"^locali: 1 file in \\d+ ms da \\["_s + QRegularExpression::escape(b.musica) + u"\\]\n$"_s)))
        << uscita;

    const QFileInfo info(file);
    const qint64 ms = info.lastModified().toMSecsSinceEpoch();
    // The exact text pins the order of the keys and the form of the values: the genres joined by "
    // & ", the year as a number, a missing cover as null. A modification time of 1700000000123 ms
    // and a size of 9000 bytes give addedAt 1700000000 and firma "1700000000123:9000". Path and id
    // go in with one `arg` call, so a percent sign in the path is not taken for a placeholder.
    const QString atteso = uR"({"%1":{"id":"%2","title":"Onda","artist":"Anna","album":"Mare","albumArtist":"Vari",)"
                           uR"("genre":"Rock & Pop","year":2001,"durationSecs":1,"cover":null,"sampleRate":44100,)"
                           uR"("format":"flac","trackNo":3,"discNo":2,"addedAt":%3,"path":"%1","firma":"%4:%5"}})"_s
                               .arg(file, idAtteso(file))
                               .arg(ms / 1000)
                               .arg(ms)
                               .arg(info.size());
    EXPECT_EQ(QString::fromUtf8(leggi(b.indice)), atteso);

    ASSERT_EQ(b.locali->numeroBrani(), 1);
    const BranoRef brano = b.locali->brani().front();
    EXPECT_EQ(brano->titolo, u"Onda");
    EXPECT_EQ(brano->percorso, file);
    // The year is a number in the index but text in the track.
    EXPECT_EQ(brano->anno, u"2001");
    EXPECT_TRUE(brano->lossless());
    EXPECT_EQ(b.locali->errore(), QString());
}

// With the whole profile chosen, our own folder (downloaded copies,
// covers) is not the user's music.
TEST(Locali, LaCartellaDelProgrammaNonELaMusicaDellUtente)
{
    Banco b;
    // Replaces the bench's folder list with the parent of both `musica` and `app`, so the scan
    // would meet the copy made below unless it leaves the app folder out.
    b.locali->imposta({true, {b.dir.path()}});
    ASSERT_TRUE(creaFileAudio(b.file(u"mia.mp3"_s)));
    QDir().mkpath(b.app + u"/offline"_s);
    ASSERT_TRUE(QFile::copy(b.file(u"mia.mp3"_s), b.app + u"/offline/abc.mp3"_s));
    b.scansiona();
    EXPECT_EQ(b.percorsi(), QStringList{u"mia.mp3"_s});
}

TEST(Locali, TagDiOgniFormato)
{
    Banco b;
    // The extension also serves as the expected `formato` of the track.
    const QStringList estensioni{u"flac"_s, u"mp3"_s, u"ogg"_s, u"m4a"_s, u"opus"_s, u"wav"_s};
    for (const QString &e : estensioni) {
        TagDiProva tag;
        tag.titolo = u"Titolo "_s + e;
        tag.artista = u"Anna"_s;
        tag.album = u"Mare"_s;
        tag.artistaAlbum = u"Vari"_s;
        tag.generi = QStringList{u"Rock"_s};
        tag.anno = 1999;
        tag.traccia = 4;
        tag.disco = 1;
        ASSERT_TRUE(creaFileAudio(b.file(u"canzone."_s + e), tag)) << e.toStdString();
    }
    // Opus in a file named as Vorbis: read for what it is.
    TagDiProva opus;
    opus.titolo = u"Opus"_s;
    // Created under its true extension and renamed afterwards, so the content stays Opus while the
    // name says Ogg.
    ASSERT_TRUE(creaFileAudio(b.dir.filePath(u"opus.opus"_s), opus));
    ASSERT_TRUE(QFile::rename(b.dir.filePath(u"opus.opus"_s), b.file(u"opus.ogg"_s)));
    b.scansiona();
    // Six formats and the renamed Opus file make seven tracks.
    ASSERT_EQ(b.locali->numeroBrani(), estensioni.size() + 1);
    EXPECT_EQ(b.brano(u"opus.ogg"_s)->titolo, u"Opus");
    // Opus always decodes at 48000 Hz, so this value shows that the file was not read as Vorbis.
    EXPECT_EQ(b.brano(u"opus.ogg"_s)->frequenza, 48000);
    EXPECT_EQ(b.brano(u"opus.ogg"_s)->durataSecondi, 1);
    for (const QString &e : estensioni) {
        SCOPED_TRACE(e.toStdString());
        const BranoRef brano = b.brano(u"canzone."_s + e);
        ASSERT_TRUE(brano);
        EXPECT_EQ(brano->id, idAtteso(b.file(u"canzone."_s + e)));
        EXPECT_EQ(brano->titolo, u"Titolo "_s + e);
        EXPECT_EQ(brano->artista, u"Anna");
        EXPECT_EQ(brano->nomeAlbum, u"Mare");
        EXPECT_EQ(brano->artistaAlbum, u"Vari");
        EXPECT_EQ(brano->genere, u"Rock");
        EXPECT_EQ(brano->anno, u"1999");
        EXPECT_EQ(brano->traccia, 4);
        EXPECT_EQ(brano->disco, 1);
        EXPECT_EQ(brano->durataSecondi, 1);
        // The files are made at 44100 Hz, but Opus reports its own fixed rate.
        EXPECT_EQ(brano->frequenza, e == u"opus" ? 48000 : 44100);
        EXPECT_EQ(brano->formato, e);
        EXPECT_EQ(brano->aggiunto, QFileInfo(b.file(u"canzone."_s + e)).lastModified().toSecsSinceEpoch());
    }
}

TEST(Locali, NomiDeiFileSenzaTag)
{
    struct Caso
    {
        QString file, titolo, artista, formato;
        TagDiProva tag;
    };
    // An artist but no title: the title then comes from the file name, while the name must not
    // override the artist.
    TagDiProva soloArtista;
    soloArtista.artista = u"Vero"_s;
    // Without tags the name is split at the first " - " and both halves are trimmed: "Uno -  Due -
    // Tre " gives "Uno" and "Due - Tre". With nothing before the separator, as in " - x", there is
    // no split and the title keeps its leading blank. A known artist also prevents the split, so
    // "Altro - Nome" stays whole. The extension is reported in lower case.
    const QList<Caso> casi{
        {u"Artista - Titolo.flac"_s, u"Titolo"_s, u"Artista"_s, u"flac"_s, {}},
        {u"Titolo.mp3"_s, u"Titolo"_s, sconosciuto, u"mp3"_s, {}},
        {u" - x.mp3"_s, u" - x"_s, sconosciuto, u"mp3"_s, {}},
        {u"canzone.MP3"_s, u"canzone"_s, sconosciuto, u"mp3"_s, {}},
        {u"Uno -  Due - Tre .ogg"_s, u"Due - Tre"_s, u"Uno"_s, u"ogg"_s, {}},
        {u"Altro - Nome.wav"_s, u"Altro - Nome"_s, u"Vero"_s, u"wav"_s, soloArtista},
    };
    Banco b;
    for (const Caso &c : casi)
        ASSERT_TRUE(creaFileAudio(b.file(c.file), c.tag));
    b.scansiona();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.file.toStdString());
        const BranoRef brano = b.brano(c.file);
        ASSERT_TRUE(brano);
        EXPECT_EQ(brano->titolo, c.titolo);
        EXPECT_EQ(brano->artista, c.artista);
        EXPECT_EQ(brano->formato, c.formato);
    }
}

TEST(Locali, CopertineCondiviseScritteUnaVolta)
{
    Banco b;
    // Three different pictures with the opening bytes of their formats, repeated to a realistic
    // size. Sharing is decided by content, so the two JPEGs must not be merged.
    const QByteArray jpeg = QByteArray("\xff\xd8\xff\xe0 copertina del mare ").repeated(50);
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n copertina ").repeated(40);
    const QByteArray altra = QByteArray("\xff\xd8\xff\xe0 un'altra copertina").repeated(30);
    const auto conCopertina = [](const QByteArray &dati, const QString &tipo) {
        TagDiProva t;
        t.titolo = u"x"_s;
        t.copertina = dati;
        t.tipoCopertina = tipo;
        return t;
    };
    ASSERT_TRUE(creaFileAudio(b.file(u"Mare/1.flac"_s), conCopertina(jpeg, u"image/jpeg"_s)));
    ASSERT_TRUE(creaFileAudio(b.file(u"Mare/2.flac"_s), conCopertina(jpeg, u"image/jpeg"_s)));
    ASSERT_TRUE(creaFileAudio(b.file(u"Mare/3.mp3"_s), conCopertina(jpeg, u"image/jpeg"_s)));
    ASSERT_TRUE(creaFileAudio(b.file(u"Sera/1.m4a"_s), conCopertina(png, u"image/png"_s)));
    ASSERT_TRUE(creaFileAudio(b.file(u"Sera/2.ogg"_s), conCopertina(altra, u"image/jpeg"_s)));
    ASSERT_TRUE(creaFileAudio(b.file(u"Sera/3.opus"_s), conCopertina(png, u"image/png"_s)));
    ASSERT_TRUE(creaFileAudio(b.file(u"Sera/4.wav"_s), conCopertina(altra, u"image/jpeg"_s)));
    // Empty data and type stand for a file without a picture; its track must have no cover at all.
    ASSERT_TRUE(creaFileAudio(b.file(u"Sera/senza.mp3"_s), conCopertina({}, {})));
    // Larger than what the reader reads ahead.
    const QByteArray grande = QByteArray("\xff\xd8\xff\xe0").append(QByteArray(300000, 'g'));
    ASSERT_TRUE(creaFileAudio(b.file(u"grande.mp3"_s), conCopertina(grande, u"image/jpeg"_s)));
    ASSERT_TRUE(creaFileAudio(b.file(u"grande.flac"_s), conCopertina(grande, u"image/jpeg"_s)));
    b.scansiona();

    // A saved picture is named after the MD5 of its bytes, so equal pictures in different files,
    // folders or formats end up at one path.
    const auto nome = [&](const QByteArray &dati, const char *estensione) {
        return b.copertine + u'/' + QString::fromLatin1(QCryptographicHash::hash(dati, QCryptographicHash::Md5).toHex())
               + QLatin1StringView(estensione);
    };
    // Nine files carry a picture but there are only four different ones. Hidden files are counted
    // as well, so a temporary file left behind under a dotted name would show.
    EXPECT_EQ(QDir(b.copertine).entryList(QDir::Files | QDir::Hidden, QDir::Name).size(), 4);
    EXPECT_EQ(leggi(nome(jpeg, ".jpg")), jpeg);
    EXPECT_EQ(leggi(nome(grande, ".jpg")), grande);
    EXPECT_EQ(b.brano(u"grande.mp3"_s)->copertina, nome(grande, ".jpg"));
    EXPECT_EQ(b.brano(u"grande.flac"_s)->copertina, nome(grande, ".jpg"));
    EXPECT_EQ(leggi(nome(png, ".png")), png);
    EXPECT_EQ(leggi(nome(altra, ".jpg")), altra);
    for (const char *f : {"Mare/1.flac", "Mare/2.flac", "Mare/3.mp3"})
        EXPECT_EQ(b.brano(QString::fromLatin1(f))->copertina, nome(jpeg, ".jpg")) << f;
    for (const char *f : {"Sera/1.m4a", "Sera/3.opus"})
        EXPECT_EQ(b.brano(QString::fromLatin1(f))->copertina, nome(png, ".png")) << f;
    for (const char *f : {"Sera/2.ogg", "Sera/4.wav"})
        EXPECT_EQ(b.brano(QString::fromLatin1(f))->copertina, nome(altra, ".jpg")) << f;
    EXPECT_FALSE(b.brano(u"Sera/senza.mp3"_s)->copertina);

    // Every file read again: the pictures already saved are left alone.
    const auto prima = identita(nome(jpeg, ".jpg"));
    // Changing the modification time changes the signature, which makes the next scan read the
    // tags of all ten files again.
    for (const BranoRef &brano : b.locali->brani())
        ASSERT_TRUE(prova::tocca(*brano->percorso, 5));
    b.scansiona();
    EXPECT_EQ(b.locali->lettureUltimaScansione(), 10);
    EXPECT_EQ(identita(nome(jpeg, ".jpg")), prima);
    EXPECT_EQ(QDir(b.copertine).entryList(QDir::Files | QDir::Hidden, QDir::Name).size(), 4);
}

TEST(Locali, RiletturaSoloDeiFileCambiati)
{
    Banco b;
    const QStringList estensioni{u"flac"_s, u"mp3"_s, u"ogg"_s, u"m4a"_s};
    QStringList file;
    for (int i = 0; i < 12; ++i) {
        // Spreads the files over three folders and four formats: number 5 becomes "album 2/5.mp3".
        file.append(u"album %1/%2.%3"_s.arg(i % 3).arg(i).arg(estensioni[i % 4]));
        TagDiProva tag;
        tag.titolo = u"Brano %1"_s.arg(i);
        ASSERT_TRUE(creaFileAudio(b.file(file.last()), tag));
    }
    // Connected before the first scan, so its signals are counted too.
    QSignalSpy braniCambiati(b.locali.get(), &Locali::braniCambiati);
    QSignalSpy cambiato(b.locali.get(), &Locali::cambiato);
    b.scansiona();
    EXPECT_EQ(b.locali->lettureUltimaScansione(), 12);
    EXPECT_EQ(braniCambiati.size(), 1);
    ASSERT_EQ(b.locali->numeroBrani(), 12);
    // Kept for comparing positions and ids later. The list is sorted by path, so its order differs
    // from that of `file`.
    const QList<BranoRef> primi = b.locali->brani();
    const QByteArray testo = leggi(b.indice);
    // The identity shows a rewrite of the index even when the text would come out the same.
    const auto scritto = identita(b.indice);

    // Nothing changed: no tag read, no write, the same tracks, no rebuild.
    braniCambiati.clear();
    cambiato.clear();
    b.scansiona();
    EXPECT_EQ(b.locali->lettureUltimaScansione(), 0);
    EXPECT_EQ(identita(b.indice), scritto);
    EXPECT_EQ(b.locali->brani(), primi);
    EXPECT_EQ(braniCambiati.size(), 0);
    EXPECT_EQ(cambiato.size(), 2) << "scanning on, scanning off";

    // Ten files touched: exactly those are read again; ids stay.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(prova::tocca(b.file(file[i]), 5));
    b.scansiona();
    EXPECT_EQ(b.locali->lettureUltimaScansione(), 10);
    EXPECT_EQ(braniCambiati.size(), 1);
    EXPECT_NE(leggi(b.indice), testo);
    ASSERT_EQ(b.locali->numeroBrani(), 12);
    // Comparing by position is enough here: no path has changed, so the order has not either.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(b.locali->brani()[i]->id, primi[i]->id);
    // Covers the two untouched files as well: the date added follows the modification time on
    // disk, whether the entry was read again or kept.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(b.brano(file[i])->aggiunto, QFileInfo(b.file(file[i])).lastModified().toSecsSinceEpoch());

    // A moved file is another track; a removed one is gone.
    ASSERT_TRUE(QFile::rename(b.file(file[0]), b.file(u"spostato.flac"_s)));
    ASSERT_TRUE(QFile::remove(b.file(file[1])));
    b.scansiona();
    EXPECT_EQ(b.locali->lettureUltimaScansione(), 1);
    // Twelve tracks less the removed one; the moved file still counts.
    EXPECT_EQ(b.locali->numeroBrani(), 11);
    EXPECT_FALSE(b.brano(file[0]));
    ASSERT_TRUE(b.brano(u"spostato.flac"_s));
    EXPECT_EQ(b.brano(u"spostato.flac"_s)->id, idAtteso(b.file(u"spostato.flac"_s)));
    // "album 0/0.flac" sorts first, so `primi[0]` is the track that was `file[0]`.
    EXPECT_NE(b.brano(u"spostato.flac"_s)->id, primi[0]->id);
}

TEST(Locali, UnFileDaDueCartelleContaUnaVolta)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(u"a"_s);
    ASSERT_TRUE(creaFileAudio(a + u"/x.flac"_s));
    ASSERT_TRUE(creaFileAudio(a + u"/sotto/y.mp3"_s));
    ASSERT_TRUE(QFile::link(a, dir.filePath(u"collegamento"_s)));
    // The same files are reachable by four routes: the inner folder by itself, its parent, a link
    // to the parent, and the parent with a trailing slash.
    Banco b({a + u"/sotto"_s, a, dir.filePath(u"collegamento"_s), a + u"/"_s});
    b.scansiona();
    QStringList percorsi;
    for (const BranoRef &brano : b.locali->brani())
        percorsi.append(*brano->percorso);
    // Tracks carry the real path, free of links. The temporary folder may itself lie behind a
    // link, so the expected paths are resolved as well.
    const QString reale = QFileInfo(a).canonicalFilePath();
    EXPECT_EQ(percorsi, (QStringList{reale + u"/sotto/y.mp3"_s, reale + u"/x.flac"_s}));
}

// Folders nested beyond the longest path the system opens, with `file`
// (when given) in the deepest as "fondo.mp3". Removed again through their
// parents.
class CartellaTroppoProfonda
{
public:
    explicit CartellaTroppoProfonda(const QString &base, const QByteArray &file = {})
        : _nome(200, 'p')
    {
        // The folders are created and opened relative to an open descriptor, so no call is given
        // the whole path. Spelled out in full it would be refused, here as in the service.
        int fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY);
        // Twenty-five names of 200 characters, each with its slash, make 5025 bytes, over the 4096
        // that Linux accepts in a path, while a single name stays below the usual limit of 255.
        // The loop ends early if a folder cannot be opened.
        for (int livello = 0; livello < 25 && fd >= 0; ++livello) {
            // Stored before going down, so the list holds the parents from the outermost inwards
            // and the deepest folder is left to `_fondo`.
            _cartelle.push_back(fd);
            ::mkdirat(fd, _nome.c_str(), 0755);
            fd = ::openat(fd, _nome.c_str(), O_RDONLY | O_DIRECTORY);
        }
        _fondo = fd;
        if (fd >= 0 && !file.isEmpty()) {
            const int f = ::openat(fd, "fondo.mp3", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (f >= 0) {
                // True only when the whole content was written; a short write counts as a failure.
                _scritto = ::write(f, file.constData(), size_t(file.size())) == file.size();
                ::close(f);
            }
        }
    }
    // Cleans up by descriptor, for the same reason the folders were made that way. An object of
    // this class must go before the temporary folder around it, so tests declare it after their
    // `Banco`.
    ~CartellaTroppoProfonda()
    {
        if (_fondo >= 0) {
            ::unlinkat(_fondo, "fondo.mp3", 0);
            ::close(_fondo);
        }
        // From the innermost parent outwards, because a folder can be removed only once it is
        // empty.
        for (auto it = _cartelle.rbegin(); it != _cartelle.rend(); ++it) {
            ::unlinkat(*it, _nome.c_str(), AT_REMOVEDIR);
            ::close(*it);
        }
    }
    // Lets a test stop when the deep file could not be made, rather than blame the scan for not
    // counting it.
    bool scritto() const { return _scritto; }

private:
    std::string _nome;
    std::vector<int> _cartelle;
    // Stays -1 when the deepest folder could not be reached; the destructor then has no file to
    // delete there.
    int _fondo = -1;
    bool _scritto = false;
};

TEST(Locali, CartelleStraneNonFermanoLaLettura)
{
    Banco b;
    const QDir m(b.musica);
    ASSERT_TRUE(creaFileAudio(b.file(u"Ünïcødé 日本/canzone #1 100%.flac"_s)));
    // The folder named exactly "Android" is left out, while "Androidx" just below is read: the
    // whole name counts, not its beginning.
    ASSERT_TRUE(creaFileAudio(b.file(u"Android/nascosto.mp3"_s)));
    ASSERT_TRUE(creaFileAudio(b.file(u"Androidx/visibile.mp3"_s)));
    ASSERT_TRUE(creaFileAudio(b.file(u"z/dopo.mp3"_s)));
    ASSERT_TRUE(creaFileAudio(b.dir.filePath(u"fuori.flac"_s)));
    m.mkpath(u"giro"_s);
    // A link back to the music folder itself; following it would go round for ever.
    ASSERT_TRUE(QFile::link(b.musica, b.file(u"giro/ciclo"_s)));
    // A link to a real audio file outside the folder, which must not become a track.
    ASSERT_TRUE(QFile::link(b.dir.filePath(u"fuori.flac"_s), b.file(u"collegato.flac"_s)));
    ASSERT_TRUE(QFile::link(b.dir.filePath(u"manca.mp3"_s), b.file(u"rotto.mp3"_s)));
    // Opening a pipe for reading waits until someone writes to it, so the scan would hang if it
    // tried to read this one.
    ASSERT_EQ(::mkfifo(QFile::encodeName(b.file(u"coda.mp3"_s)).constData(), 0644), 0);
    scrivi(b.file(u"note.txt"_s), "non musica");
    m.mkpath(u"a"_s);
    // Declared after `b`, so it is taken apart while the folders around it still exist.
    const CartellaTroppoProfonda profonda(b.file(u"a"_s));

    b.scansiona();
    EXPECT_EQ(b.locali->errore(), QString());
    // Sorted by character value and not by the rules of a language, so "Ü" comes after "z".
    EXPECT_EQ(b.percorsi(),
              (QStringList{u"Androidx/visibile.mp3"_s, u"z/dopo.mp3"_s, u"Ünïcødé 日本/canzone #1 100%.flac"_s}));
    const QString unicode = b.file(u"Ünïcødé 日本/canzone #1 100%.flac"_s);
    EXPECT_EQ(b.brano(u"Ünïcødé 日本/canzone #1 100%.flac"_s)->id, idAtteso(unicode));
    EXPECT_EQ(b.brano(u"Ünïcødé 日本/canzone #1 100%.flac"_s)->titolo, u"canzone #1 100%");

    // Read back from the index as written.
    Locali ricaricato(b.app, QProcessEnvironment());
    aspetta(ricaricato.caricaIndice());
    ASSERT_EQ(ricaricato.numeroBrani(), 3);
    EXPECT_EQ(ricaricato.brani()[2]->percorso, unicode);
}

// Music the player could not open by its path: not indexed, but counted in
// the scan's line and named in the log.
TEST(Locali, FileDalPercorsoInservibileSonoContati)
{
    Banco b;
    ASSERT_TRUE(creaFileAudio(b.file(u"buono.mp3"_s)));
    // Real audio for the two files below, so that their paths are the one reason to skip them.
    const QByteArray audio = leggi(b.file(u"buono.mp3"_s));
    QDir(b.musica).mkpath(u"a"_s);
    const CartellaTroppoProfonda profonda(b.file(u"a"_s), audio);
    ASSERT_TRUE(profonda.scritto());
    // The byte E9 is an "é" in Latin-1 but no valid UTF-8 in front of a dot. The name is kept as
    // bytes and opened with the system call, because a QString could not carry it unchanged.
    const QByteArray latino1 = QFile::encodeName(b.musica) + "/caf\xe9.mp3";
    const int fd = ::open(latino1.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, audio.constData(), size_t(audio.size())), audio.size());
    ::close(fd);

    // The summary with the count goes to standard output and the names of the skipped files to
    // standard error, so both are captured.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    b.scansiona();
    const QString uscita = QString::fromStdString(testing::internal::GetCapturedStdout());
    const QString registro = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(b.locali->errore(), QString());
    EXPECT_EQ(b.percorsi(), QStringList{u"buono.mp3"_s});
    // The two skipped files are the one at the bottom of the deep folders and the one with the
    // Latin-1 name. They appear in the summary but not as an error of the scan.
    EXPECT_TRUE(uscita.contains(QRegularExpression(
        u"^locali: 1 file in \\d+ ms da \\[.*\\] \\(2 file saltati: percorso troppo lungo o nome non in UTF-8\\)\n$"_s)))
        << uscita.toStdString();
    // The log shows the unreadable byte as the four characters \xe9, so the line itself stays
    // valid text.
    EXPECT_TRUE(registro.contains(u"locali: salto "_s + b.musica + u"/caf\\xe9.mp3: nome non in UTF-8\n"_s))
        << registro.toStdString();
    EXPECT_TRUE(registro.contains(QRegularExpression(u"locali: salto .*/fondo.mp3: percorso troppo lungo\n"_s)))
        << registro.toStdString();
    ::unlink(latino1.constData()); // a name the temporary folder's removal cannot spell
}

TEST(Locali, FileDifettosiSonoLettiPerQuantoSuonano)
{
    Banco b;
    // Neither this text nor the empty file below holds any audio, yet both become tracks,
    // described from their names.
    scrivi(b.file(u"testo.flac"_s), "solo testo, niente suono");
    scrivi(b.file(u"vuoto.mp3"_s), {});
    TagDiProva tag;
    tag.titolo = u"Mezzo"_s;
    tag.copertina = QByteArray(3000, 'c');
    ASSERT_TRUE(creaFileAudio(b.file(u"mezzo.flac"_s), tag));
    // Cut in half after being written correctly, so the start of the file is real and the rest is
    // missing.
    ASSERT_TRUE(QFile::resize(b.file(u"mezzo.flac"_s), QFileInfo(b.file(u"mezzo.flac"_s)).size() / 2));
    ASSERT_TRUE(creaFileAudio(b.file(u"inizio.mp3"_s), tag));
    ASSERT_TRUE(QFile::resize(b.file(u"inizio.mp3"_s), 30));

    // A title whose bytes are no UTF-8, written over a placeholder of the same length.
    tag.titolo = u"SEGNAPOSTO"_s;
    tag.copertina.clear();
    ASSERT_TRUE(creaFileAudio(b.file(u"utf8.flac"_s), tag));
    QByteArray dati = leggi(b.file(u"utf8.flac"_s));
    ASSERT_TRUE(dati.contains("SEGNAPOSTO"));
    // Ten bytes replace ten bytes, so the lengths stored in the file still fit. The size is given
    // explicitly, to match the placeholder exactly.
    dati.replace("SEGNAPOSTO", QByteArray("\xff\xfe\xc3\x28\xa0\xa1 \xe2\x82x", 10));
    scrivi(b.file(u"utf8.flac"_s), dati);

    // Numbers no track map holds: a negative track, a disc that is no number.
    tag.titolo = u"Numeri"_s;
    ASSERT_TRUE(creaFileAudio(b.file(u"numeri.ogg"_s), tag));
    ASSERT_TRUE(
        prova::scriviProprieta(b.file(u"numeri.ogg"_s), {{u"TRACKNUMBER"_s, u"-5"_s}, {u"DISCNUMBER"_s, u"abc"_s}}));

    // UTF-16 with a lone surrogate, which no JSON reader takes back.
    ASSERT_TRUE(creaFileAudio(b.file(u"surrogato.mp3"_s)));
    ASSERT_TRUE(prova::scriviTitoloUtf16(b.file(u"surrogato.mp3"_s), u"Ti\xd800tolo"));

    b.scansiona();
    EXPECT_EQ(b.locali->errore(), QString());
    EXPECT_EQ(b.percorsi(),
              (QStringList{u"inizio.mp3"_s, u"mezzo.flac"_s, u"numeri.ogg"_s, u"surrogato.mp3"_s, u"testo.flac"_s,
                           u"utf8.flac"_s, u"vuoto.mp3"_s}));
    // The lone surrogate becomes a question mark, which keeps the title and with it the whole
    // index readable.
    EXPECT_EQ(b.brano(u"surrogato.mp3"_s)->titolo, u"Ti?tolo");
    // With nothing to read, the title is the file name up to the first dot, the duration is 0 and
    // the sample rate falls back to 44100.
    for (const char *nome : {"testo.flac", "vuoto.mp3"}) {
        const BranoRef brano = b.brano(QString::fromLatin1(nome));
        EXPECT_EQ(brano->titolo, QString::fromLatin1(nome).section(u'.', 0, 0));
        EXPECT_EQ(brano->artista, sconosciuto);
        EXPECT_EQ(brano->durataSecondi, 0);
        EXPECT_EQ(brano->frequenza, 44100);
    }
    // Both the negative number and the word end up as 0.
    EXPECT_EQ(b.brano(u"numeri.ogg"_s)->traccia, 0);
    EXPECT_EQ(b.brano(u"numeri.ogg"_s)->disco, 0);
    EXPECT_FALSE(b.brano(u"utf8.flac"_s)->titolo.contains(u"SEGNAPOSTO"));

    Locali ricaricato(b.app, QProcessEnvironment());
    aspetta(ricaricato.caricaIndice());
    EXPECT_EQ(ricaricato.numeroBrani(), 7) << "the index reads back";
}

// A broken index would otherwise stop every later scan: it is read as
// empty (or, when a kept map is no track, every file is read again) and
// written anew.
TEST(Locali, UnIndiceRottoSiRiscriveAllaScansione)
{
    // Four ways to be broken: text cut short, a list instead of a map, an entry that is no map,
    // and a second value after a complete one.
    for (const QByteArray &rotto : {QByteArray("{\"/a.mp3\":{\"id\":"), QByteArray("[]"), QByteArray("{\"/a.mp3\":1}"),
                                    QByteArray("{} {}")}) {
        SCOPED_TRACE(rotto.toStdString());
        Banco b;
        ASSERT_TRUE(creaFileAudio(b.file(u"x.mp3"_s)));
        scrivi(b.indice, rotto);
        aspetta(b.locali->caricaIndice());
        EXPECT_EQ(b.locali->numeroBrani(), 0) << "start-up keeps no tracks from it";
        // Created after the index was loaded, so it counts the change made by the scan alone.
        QSignalSpy braniCambiati(b.locali.get(), &Locali::braniCambiati);
        b.scansiona();
        EXPECT_FALSE(fallita(*b.locali));
        EXPECT_EQ(b.locali->numeroBrani(), 1);
        EXPECT_EQ(braniCambiati.size(), 1);
        EXPECT_NE(leggi(b.indice), rotto);
        Locali ricaricato(b.app, QProcessEnvironment());
        aspetta(ricaricato.caricaIndice());
        EXPECT_EQ(ricaricato.numeroBrani(), 1) << "the new index reads back";
    }

    // Broken behind the back of a service that knows the index it wrote.
    Banco b;
    ASSERT_TRUE(creaFileAudio(b.file(u"x.mp3"_s)));
    b.scansiona();
    ASSERT_EQ(b.locali->numeroBrani(), 1);
    // The file changes after the service has written it, so the scan must notice the damage on
    // disk and not rely on what it remembers.
    scrivi(b.indice, "{");
    b.scansiona();
    EXPECT_FALSE(fallita(*b.locali));
    EXPECT_EQ(b.locali->numeroBrani(), 1);
    EXPECT_NE(leggi(b.indice), "{");
}

// A map that is no track, kept because its file did not change: every file
// is read again instead, and the index written anew.
TEST(Locali, UnaMappaCheNonEUnBranoFaRileggereTutto)
{
    Banco b;
    const QString file = b.file(u"x.mp3"_s);
    ASSERT_TRUE(creaFileAudio(file));
    const QFileInfo info(file);
    // The signature matches the file on disk, so by time and size alone this entry would be kept.
    // Its "trackNo" is a word where a number belongs, which makes it no track.
    const QByteArray rotto = uR"({"%1":{"id":"x","trackNo":"tre","path":"%1","firma":"%2:%3"}})"_s
                                 .arg(file)
                                 .arg(info.lastModified().toMSecsSinceEpoch())
                                 .arg(info.size())
                                 .toUtf8();
    scrivi(b.indice, rotto);
    // Gives the scan something new, so the result would mix a freshly read entry with the damaged
    // one kept from before.
    ASSERT_TRUE(creaFileAudio(b.file(u"nuovo.flac"_s)));
    b.scansiona();
    EXPECT_FALSE(fallita(*b.locali));
    // Both files are there: the damaged entry was replaced by reading its file, not dropped.
    EXPECT_EQ(b.locali->numeroBrani(), 2);
    EXPECT_NE(leggi(b.indice), rotto);
}

// The same with the folder unchanged, so the kept maps are the whole new
// index; and a map that is not even JSON, which must not be kept as text.
TEST(Locali, UnaMappaGuastaConLaFirmaGiustaNonFermaLeScansioni)
{
    // In turn: a value of the wrong type, broken JSON inside the entry of the file, and broken
    // JSON in a neighbouring entry with an empty path.
    for (const char *modello : {R"({"%1":{"id":"x","trackNo":"tre","path":"%1","firma":"%2"}})",
                                R"({"%1":{"firma":"%2","x":{:}}})", R"({"%1":{"firma":"%2"},"":{:}})"}) {
        SCOPED_TRACE(modello);
        Banco b;
        const QString file = b.file(u"x.mp3"_s);
        ASSERT_TRUE(creaFileAudio(file));
        const QFileInfo info(file);
        const QString firma = u"%1:%2"_s.arg(info.lastModified().toMSecsSinceEpoch()).arg(info.size());
        const QByteArray rotto = QString::fromUtf8(modello).arg(file, firma).toUtf8();
        scrivi(b.indice, rotto);
        // The second scan starts from the index written by the first, so damage carried over would
        // show here.
        for (int volta = 0; volta < 2; ++volta) {
            b.scansiona();
            EXPECT_FALSE(fallita(*b.locali)) << "scan " << volta;
            EXPECT_EQ(b.locali->numeroBrani(), 1);
        }
        // Qt's own parser judges the text, independently of the reader used by the service.
        QJsonParseError errore;
        QJsonDocument::fromJson(leggi(b.indice), &errore);
        EXPECT_EQ(errore.error, QJsonParseError::NoError) << leggi(b.indice).toStdString();
        Locali ricaricato(b.app, QProcessEnvironment());
        aspetta(ricaricato.caricaIndice());
        EXPECT_EQ(ricaricato.numeroBrani(), 1);
    }

    // A whole track with a broken value inside, which the track reader
    // skips as a key it does not know: only the index reader can tell.
    Banco b;
    ASSERT_TRUE(creaFileAudio(b.file(u"x.mp3"_s)));
    b.scansiona();
    QByteArray testo = leggi(b.indice);
    // Checks that the text ends with a quoted value and two closing braces, since the insertion
    // below depends on it.
    ASSERT_TRUE(testo.endsWith("\"}}"));
    // Two characters before the end is just inside the track's map: a final "1:2"}} becomes
    // "1:2","x":{:}}}.
    scrivi(b.indice, testo.insert(testo.size() - 2, ",\"x\":{:}"));
    b.scansiona();
    EXPECT_FALSE(fallita(*b.locali));
    EXPECT_EQ(b.locali->numeroBrani(), 1);
    QJsonParseError errore;
    QJsonDocument::fromJson(leggi(b.indice), &errore);
    EXPECT_EQ(errore.error, QJsonParseError::NoError) << leggi(b.indice).toStdString();
}

TEST(Locali, CartellaCheNonSiPuoVerificareFermaLaScansione)
{
    Banco b;
    ASSERT_TRUE(creaFileAudio(b.file(u"x.mp3"_s)));
    b.scansiona();
    ASSERT_EQ(b.locali->numeroBrani(), 1);
    const QByteArray testo = leggi(b.indice);

    // A link that points to itself. Looking up a path through it fails with an error other than
    // "not found", so the service cannot tell whether the folder exists.
    ASSERT_TRUE(QFile::link(b.dir.filePath(u"anello"_s), b.dir.filePath(u"anello"_s)));
    b.locali->imposta({true, {b.musica, b.dir.filePath(u"anello/dentro"_s), b.dir.filePath(u"manca"_s)}});
    // With a changed file, a scan that went on would have to write a new index. The unchanged
    // bytes checked below therefore show that it stopped.
    ASSERT_TRUE(prova::tocca(b.file(u"x.mp3"_s), 5));
    b.scansiona();
    EXPECT_TRUE(b.locali->errore().startsWith(u"Lettura dei file non riuscita: cartella "_s))
        << b.locali->errore().toStdString();
    // The tracks already known stay in the list when a scan fails.
    EXPECT_EQ(b.locali->numeroBrani(), 1);
    EXPECT_EQ(leggi(b.indice), testo);

    // The error lasts until the next scan starts; a missing folder is no error.
    b.locali->imposta({true, {b.musica, b.dir.filePath(u"manca"_s)}});
    b.scansiona();
    EXPECT_EQ(b.locali->errore(), QString());
    EXPECT_EQ(b.locali->numeroBrani(), 1);
}

TEST(Locali, SvuotaESpento)
{
    Banco b;
    ASSERT_TRUE(creaFileAudio(b.file(u"x.mp3"_s)));
    b.scansiona();
    ASSERT_EQ(b.locali->numeroBrani(), 1);

    QSignalSpy braniCambiati(b.locali.get(), &Locali::braniCambiati);
    // Forgets the tracks in memory and says so once; the index stays on disk, so loading it brings
    // them back without a scan.
    b.locali->svuota();
    EXPECT_EQ(b.locali->numeroBrani(), 0);
    EXPECT_EQ(braniCambiati.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(b.indice));
    aspetta(b.locali->caricaIndice());
    EXPECT_EQ(b.locali->numeroBrani(), 1);
    EXPECT_EQ(braniCambiati.size(), 2);

    // Off: neither the index nor a scan bring tracks.
    b.locali->imposta({false, {b.musica}});
    b.locali->svuota();
    // With the index gone, its absence at the end shows that a scan while switched off writes
    // nothing.
    ASSERT_TRUE(QFile::remove(b.indice));
    aspetta(b.locali->caricaIndice());
    testing::internal::CaptureStdout();
    b.scansiona();
    // A scan while switched off does not even print its summary line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(b.locali->numeroBrani(), 0);
    EXPECT_FALSE(QFileInfo::exists(b.indice));

    // Switched off while a scan runs: its tracks stay away.
    b.locali->imposta({true, {b.musica}});
    // The task is kept, not awaited, so the settings can change halfway. The scan already counts
    // as running when the call returns, as the next line checks.
    QCoro::Task<> scansione = b.locali->scansiona();
    EXPECT_TRUE(b.locali->scansione());
    b.locali->imposta({false, {b.musica}});
    b.locali->svuota();
    // The scan still has to come to its end, and its result must then be discarded because the
    // service is off.
    aspetta(std::move(scansione));
    EXPECT_FALSE(b.locali->scansione());
    EXPECT_EQ(b.locali->numeroBrani(), 0);
}

TEST(Locali, UnaRichiestaDuranteLaScansioneRileggeDopo)
{
    // A folder added while the last one was still being read gets read too.
    Banco b;
    const QString altra = b.dir.filePath(u"altra"_s);
    ASSERT_TRUE(creaFileAudio(b.file(u"a.mp3"_s)));
    ASSERT_TRUE(creaFileAudio(altra + u"/b.mp3"_s));
    // Starts with the music folder alone; the second folder is set only once this scan is running.
    QCoro::Task<> prima = b.locali->scansiona(true);
    ASSERT_TRUE(b.locali->scansione());
    b.locali->imposta({true, {b.musica, altra}});
    // Asked for during the first scan, it must not be dropped or answered with that scan's result,
    // which knows nothing of `altra`.
    QCoro::Task<> seconda = b.locali->scansiona(true);
    aspetta(std::move(seconda));
    aspetta(std::move(prima));
    EXPECT_FALSE(b.locali->scansione());
    EXPECT_EQ(b.locali->numeroBrani(), 2);
}

TEST(Locali, CartellaDiSerie)
{
    QTemporaryDir profilo;
    QProcessEnvironment ambiente;
    // The default folder comes from the environment handed to the service, so the test can point
    // it at its own temporary profile.
    ambiente.insert(u"USERPROFILE"_s, profilo.path());
    const QString app = profilo.filePath(u"app"_s);
    Locali locali(app, ambiente);
    EXPECT_EQ(locali.cartelleDiSerie(), QStringList{profilo.path() + u"/Music"_s});
    // Nothing was set with `imposta`, so the default list is the one read, and the service is
    // already on.
    EXPECT_EQ(locali.daLeggere(), locali.cartelleDiSerie());
    ASSERT_TRUE(creaFileAudio(profilo.filePath(u"Music/x.mp3"_s)));
    aspetta(locali.scansiona());
    EXPECT_EQ(locali.numeroBrani(), 1);

    // Chosen folders replace the default one and are not added to it. This one need not exist,
    // since no scan follows.
    locali.imposta({true, {u"/altrove"_s}});
    EXPECT_EQ(locali.daLeggere(), QStringList{u"/altrove"_s});

    // Without it, the desktop's music folder: $HOME/Music when none is named.
    const Locali senza(app, QProcessEnvironment());
    EXPECT_EQ(senza.cartelleDiSerie(), QStringList{QDir::homePath() + u"/Music"_s});
}

TEST(Locali, DistruttoDuranteLaScansione)
{
    Banco b;
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(creaFileAudio(b.file(u"%1.flac"_s.arg(i))));
    QCoro::Task<> scansione = b.locali->scansiona();
    // Destroys the service while its task is still waiting. The task must finish without touching
    // the object that is gone.
    b.locali.reset();
    aspetta(std::move(scansione));
    // The work in the background outlives the service and still writes the index, so the test
    // polls for the file instead of expecting it at once.
    EXPECT_TRUE(prova::aspettaFinche([&] { return QFileInfo::exists(b.indice); }));
}

// Qt's UTF-8 reader drops a leading U+FEFF; in a path it is part of the name,
// and the index writes it back escaped.
TEST(Locali, UnPercorsoCheIniziaConFeffTornaComEra)
{
    // The same character once as raw UTF-8 bytes and once as a JSON escape, there twice in a row.
    // The first literal is split because the "a" would otherwise be read as a further hex digit of
    // the escape before it.
    for (const QByteArray &chiave : {QByteArray("\xEF\xBB\xBF" "a.mp3"), QByteArray("\\ufeff\\ufeffb.mp3")}) {
        const IndiceLocale letto = indiceLocale::leggi("{\"" + chiave + "\":{}}");
        ASSERT_EQ(letto.size(), 1);
        EXPECT_TRUE(letto[0].percorso.startsWith(QChar(0xFEFF))) << chiave.constData();
        // Writing the entries and reading them again must give equal ones, so neither step may
        // lose the leading character.
        EXPECT_EQ(indiceLocale::leggi(indiceLocale::testo(letto)), letto) << chiave.constData();
    }
}

} // namespace
