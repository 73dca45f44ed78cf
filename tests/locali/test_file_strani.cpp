// Files as real taggers leave them (id3v2, mutagen, metaflac, vorbiscomment,
// ffmpeg), and files whose sizes lie, read through a real scan.
#include "locali/locali.h"
#include "locali/tag_audio.h"

#include "attese.h"
#include "memoria_processo.h"
#include "file_audio_di_prova.h"
#include "testi_leggibili.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <ostream>

using namespace Qt::StringLiterals;
using prova::memoriaKib;

namespace {

// What a track shows of its tags.
struct Letto
{
    QString titolo, artista, album, artistaAlbum, genere, anno;
    int traccia = 0, disco = 0, durata = 0;

    bool operator==(const Letto &) const = default;
};

void PrintTo(const Letto &l, std::ostream *os)
{
    *os << '{' << l.titolo.toStdString() << " | " << l.artista.toStdString() << " | " << l.album.toStdString()
        << " | albumArtist " << l.artistaAlbum.toStdString() << " | genre " << l.genere.toStdString() << " | year "
        << l.anno.toStdString() << " | track " << l.traccia << " | disc " << l.disco << " | " << l.durata << " s}";
}

Letto letto(const Brano &b)
{
    return Letto{b.titolo, b.artista, b.nomeAlbum, b.artistaAlbum, b.genere, b.anno, b.traccia, b.disco,
                 b.durataSecondi};
}

// The service scanning one folder of a temporary app folder.
struct Cartella
{
    QTemporaryDir dir;
    QString musica = dir.filePath(u"musica"_s);
    Locali locali{dir.filePath(u"app"_s), QProcessEnvironment()};

    Cartella()
    {
        QDir().mkpath(musica);
        locali.imposta({true, {musica}});
    }

    QString file(const QString &nome) const { return musica + u'/' + nome; }

    BranoRef brano(const QString &nome) const
    {
        for (const BranoRef &b : locali.brani())
            if (b->percorso == file(nome))
                return b;
        return nullptr;
    }
};

// A tagger run on the file: "%f" is the file, "%m" the untagged model it
// was copied from.
struct Comando
{
    QString programma;
    QStringList argomenti;
};

const QString python = u"/usr/bin/python3"_s; // Debian's, where python3-mutagen lives

struct Caso
{
    QString nome;
    QString modello; // the extension of the untagged model copied first
    QList<Comando> comandi;
    Letto atteso;
};

QList<Caso> casi()
{
    const QStringList ffmpeg{u"-nostdin"_s, u"-v"_s, u"error"_s, u"-y"_s, u"-i"_s, u"%m"_s, u"-c"_s, u"copy"_s};
    return {
        // ffmpeg writes a WAV's tags as RIFF INFO.
        {u"info.wav"_s,
         u"wav"_s,
         {{u"ffmpeg"_s,
           ffmpeg
               + QStringList{u"-metadata"_s, u"title=Onda"_s, u"-metadata"_s, u"artist=Gino"_s, u"-metadata"_s,
                             u"album=Mare"_s, u"-metadata"_s, u"genre=Jazz"_s, u"-metadata"_s, u"date=1999"_s,
                             u"-metadata"_s, u"track=3"_s, u"%f"_s}}},
         {u"Onda"_s, u"Gino"_s, u"Mare"_s, {}, u"Jazz"_s, u"1999"_s, 3, 0, 1}},
        // An ID3v2 chunk with the title only, INFO with the rest.
        {u"id3-e-info.wav"_s,
         u"wav"_s,
         {{u"ffmpeg"_s,
           ffmpeg
               + QStringList{u"-metadata"_s, u"artist=Gino"_s, u"-metadata"_s, u"genre=Jazz"_s, u"-metadata"_s,
                             u"album=Mare"_s, u"%f"_s}},
          {python,
           {u"-c"_s,
            u"import sys\nfrom mutagen.wave import WAVE\nfrom mutagen.id3 import TIT2\n"
            u"f = WAVE(sys.argv[1]); f.add_tags(); f.tags.add(TIT2(encoding=3, text=['Onda'])); f.save()"_s,
            u"%f"_s}}},
         {u"Onda"_s, u"Gino"_s, u"Mare"_s, {}, u"Jazz"_s, {}, 0, 0, 1}},
        // ID3v1 with most fields behind an ID3v2 tag with the title only.
        {u"id3v1-e-id3v2.mp3"_s,
         u"mp3"_s,
         {{u"id3v2"_s,
           {u"-1"_s, u"-a"_s, u"Gino"_s, u"-A"_s, u"Mare"_s, u"-g"_s, u"17"_s, u"-y"_s, u"1999"_s, u"-T"_s, u"3"_s,
            u"%f"_s}},
          {u"id3v2"_s, {u"-2"_s, u"-t"_s, u"Onda"_s, u"%f"_s}}},
         {u"Onda"_s, u"Gino"_s, u"Mare"_s, {}, u"Rock"_s, u"1999"_s, 3, 0, 1}},
        // APEv2 with what the ID3v2 tag in front of it lacks.
        {u"id3v2-e-ape.mp3"_s,
         u"mp3"_s,
         {{python,
           {u"-c"_s,
            u"import sys\nfrom mutagen.id3 import ID3, TIT2\nfrom mutagen.apev2 import APEv2\n"
            u"t = ID3(); t.add(TIT2(encoding=3, text=['Onda'])); t.save(sys.argv[1])\n"
            u"a = APEv2(); a['Artist'] = 'Gino'; a['Album Artist'] = 'Vari'; a['Disc'] = '2/3';"
            u" a['Genre'] = 'Jazz'; a.save(sys.argv[1])"_s,
            u"%f"_s}}},
         {u"Onda"_s, u"Gino"_s, {}, u"Vari"_s, u"Jazz"_s, {}, 0, 2, 1}},
        // Several artists, each format's own way.
        {u"artisti.mp3"_s,
         u"mp3"_s,
         {{python,
           {u"-c"_s,
            u"import sys\nfrom mutagen.id3 import ID3, TIT2, TPE1\n"
            u"t = ID3(); t.add(TIT2(encoding=3, text=['Onda'])); t.add(TPE1(encoding=3, text=['Anna', 'Bruno']));"
            u" t.save(sys.argv[1], v2_version=4)"_s,
            u"%f"_s}}},
         {u"Onda"_s, u"Anna & Bruno"_s, {}, {}, {}, {}, 0, 0, 1}},
        {u"artisti.flac"_s,
         u"flac"_s,
         {{u"metaflac"_s,
           {u"--set-tag=TITLE=Onda"_s, u"--set-tag=ARTIST=Anna"_s, u"--set-tag=ARTIST=Bruno"_s,
            u"--set-tag=ARTIST=Anna"_s, u"--set-tag=GENRE=Rock"_s, u"--set-tag=GENRE=Pop"_s, u"%f"_s}}},
         {u"Onda"_s, u"Anna & Bruno"_s, {}, {}, u"Rock & Pop"_s, {}, 0, 0, 1}},
        {u"artisti.ogg"_s,
         u"ogg"_s,
         {{u"vorbiscomment"_s,
           {u"-w"_s, u"-t"_s, u"TITLE=Onda"_s, u"-t"_s, u"ARTIST=Anna"_s, u"-t"_s, u"ARTIST=Bruno"_s, u"%f"_s}}},
         {u"Onda"_s, u"Anna & Bruno"_s, {}, {}, {}, {}, 0, 0, 1}},
        {u"artisti.m4a"_s,
         u"m4a"_s,
         {{python,
           {u"-c"_s,
            u"import sys\nfrom mutagen.mp4 import MP4\n"
            u"f = MP4(sys.argv[1]); f['\\xa9nam'] = ['Onda']; f['\\xa9ART'] = ['Anna', 'Bruno']; f.save()"_s,
            u"%f"_s}}},
         {u"Onda"_s, u"Anna & Bruno"_s, {}, {}, {}, {}, 0, 0, 1}},
        // A raw AAC stream with an ID3v2 tag in front.
        {u"adts.aac"_s,
         u"aac"_s,
         {{u"mid3v2"_s, {u"-t"_s, u"Onda"_s, u"-a"_s, u"Gino"_s, u"-g"_s, u"Rock"_s, u"%f"_s}}},
         {u"Onda"_s, u"Gino"_s, {}, {}, u"Rock"_s, {}, 0, 0, 1}},
        {u"nudo.aac"_s, u"aac"_s, {}, {u"nudo"_s, u"Artista sconosciuto"_s, {}, {}, {}, {}, 0, 0, 1}},
        // A FLAC file named as an MP3.
        {u"flac.mp3"_s,
         u"flac"_s,
         {{u"metaflac"_s, {u"--set-tag=TITLE=Onda"_s, u"--set-tag=ARTIST=Gino"_s, u"%f"_s}}},
         {u"Onda"_s, u"Gino"_s, {}, {}, {}, {}, 0, 0, 1}},
    };
}

TEST(FileStrani, TagScrittiDaiVeriProgrammi)
{
    Cartella c;
    const QList<Caso> tutti = casi();
    for (const Caso &caso : tutti) {
        const QString file = c.file(caso.nome);
        const QString modello = prova::modelloAudio(caso.modello);
        ASSERT_TRUE(QFile::copy(modello, file)) << caso.nome.toStdString();
        for (const Comando &comando : caso.comandi) {
            QStringList argomenti = comando.argomenti;
            for (QString &a : argomenti)
                a = a == u"%f" ? file : a == u"%m" ? modello : a;
            ASSERT_EQ(QProcess::execute(comando.programma, argomenti), 0)
                << caso.nome.toStdString() << ": " << comando.programma.toStdString();
        }
    }
    prova::aspetta(c.locali.scansiona(true));
    EXPECT_EQ(c.locali.errore(), QString());
    for (const Caso &caso : tutti) {
        SCOPED_TRACE(caso.nome.toStdString());
        const BranoRef brano = c.brano(caso.nome);
        ASSERT_TRUE(brano);
        EXPECT_EQ(letto(*brano), caso.atteso);
        EXPECT_EQ(brano->formato, caso.nome.section(u'.', -1));
    }
}

QByteArray be32(quint32 n)
{
    const char b[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    return QByteArray(b, 4);
}

QByteArray sincronizzato(quint32 n) // ID3v2's 7 bits per byte
{
    const char b[4] = {char((n >> 21) & 0x7f), char((n >> 14) & 0x7f), char((n >> 7) & 0x7f), char(n & 0x7f)};
    return QByteArray(b, 4);
}

QByteArray atomo(const char *tipo, const QByteArray &corpo)
{
    return be32(quint32(8 + corpo.size())) + QByteArray(tipo, 4) + corpo;
}

// Writes `inizio` and makes the file `dimensione` bytes long without
// storing the rest (a sparse file), then `coda` at `posizioneCoda`.
bool scriviRado(const QString &file, const QByteArray &inizio, qint64 dimensione, const QByteArray &coda = {},
                qint64 posizioneCoda = 0)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, inizio.constData(), size_t(inizio.size())) == inizio.size()
              && ::ftruncate(fd, off_t(dimensione)) == 0;
    if (ok && !coda.isEmpty())
        ok = ::pwrite(fd, coda.constData(), size_t(coda.size()), off_t(posizioneCoda)) == coda.size();
    return ::close(fd) == 0 && ok;
}

// An M4A whose cover claims 2 GiB, and an MP3 whose ID3v2 tag claims 256 MB
// for its picture: sparse files, so they cost no disk.
TEST(FileStrani, DimensioniDichiarateNonDiventanoMemoria)
{
    Cartella c;

    constexpr quint32 copertina = 0x80000000u;
    const QByteArray titolo = atomo("\xa9nam", atomo("data", be32(1) + be32(0) + "Onda"));
    const QByteArray hdlr = atomo("hdlr", be32(0) + be32(0) + "mdir" + "appl" + be32(0) + be32(0) + '\0');
    const QByteArray testaCopertina = be32(copertina) + "covr" + be32(copertina - 8) + "data" + be32(13) + be32(0);
    const quint32 ilst = quint32(8 + titolo.size()) + copertina;
    const quint32 meta = quint32(12 + hdlr.size()) + ilst;
    const quint32 udta = 8 + meta;
    const QByteArray moov = be32(8 + udta) + "moov" + be32(udta) + "udta" + be32(meta) + "meta" + be32(0) + hdlr
                            + be32(ilst) + "ilst" + titolo + testaCopertina;
    const QByteArray ftyp = atomo("ftyp", "M4A " + be32(0) + "M4A mp42isom");
    const qint64 fineMoov = ftyp.size() + qint64(8) + udta;
    ASSERT_TRUE(scriviRado(c.file(u"copertina.m4a"_s), ftyp + moov, fineMoov));

    constexpr quint32 tag = 0x0fffffff; // the most an ID3v2 size says
    const QByteArray tit2 = "TIT2" + sincronizzato(5) + QByteArray(2, '\0') + "\x03Onda";
    const QByteArray apic = "APIC" + sincronizzato(quint32(tag - tit2.size() - 10)) + QByteArray(2, '\0')
                            + QByteArray("\0image/jpeg\0\x03\0\xff\xd8\xff\xe0", 17);
    const QByteArray id3 = "ID3" + QByteArray("\x04\0\0", 3) + sincronizzato(tag) + tit2 + apic;
    QFile modello(prova::modelloAudio(u"mp3"_s));
    ASSERT_TRUE(modello.open(QIODevice::ReadOnly));
    const QByteArray audio = modello.readAll();
    ASSERT_TRUE(scriviRado(c.file(u"etichetta.mp3"_s), id3, 10 + qint64(tag) + audio.size(), audio, 10 + tag));

    // A real cover of a few MB is still read whole.
    prova::TagDiProva grande;
    grande.copertina = QByteArray("\xff\xd8\xff\xe0").append(QByteArray(6 << 20, 'g'));
    ASSERT_TRUE(prova::creaFileAudio(c.file(u"vera.mp3"_s), grande));

    prova::aspetta(c.locali.scansiona(true), std::chrono::seconds(60));
    EXPECT_EQ(c.locali.errore(), QString());
    ASSERT_EQ(c.locali.numeroBrani(), 3);
    ASSERT_TRUE(c.brano(u"vera.mp3"_s)->copertina);
    EXPECT_EQ(QFileInfo(*c.brano(u"vera.mp3"_s)->copertina).size(), grande.copertina.size());
    // The picture that claims more than a cover needs is left out; the rest of
    // the file still counts.
    EXPECT_EQ(c.brano(u"copertina.m4a"_s)->titolo, u"Onda");
    EXPECT_FALSE(c.brano(u"copertina.m4a"_s)->copertina);
    EXPECT_FALSE(c.brano(u"etichetta.mp3"_s)->copertina);
    EXPECT_EQ(c.brano(u"etichetta.mp3"_s)->durataSecondi, 1);
    EXPECT_EQ(QDir(c.dir.filePath(u"app/copertine-locali"_s)).entryList(QDir::Files).size(), 1);
}


QByteArray le32(quint32 n)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((n >> (8 * i)) & 0xff);
    return b;
}

TEST(FileStrani, UnaGrandeCopertinaNonToglieITag)
{
    // A tag of 40 MB (its cover) is read in one piece: title and artist stay.
    QTemporaryDir d;
    const QString file = d.filePath(u"grande.mp3"_s);
    prova::TagDiProva tag;
    tag.titolo = u"Onda"_s;
    tag.artista = u"Gino"_s;
    tag.copertina = QByteArray("\xff\xd8\xff\xe0").append(QByteArray(40 << 20, 'g'));
    ASSERT_TRUE(prova::creaFileAudio(file, tag));
    const std::optional<FileAudioLetto> letto = leggiFileAudio(file);
    ASSERT_TRUE(letto);
    EXPECT_EQ(letto->tag.titolo, u"Onda");
    EXPECT_EQ(letto->tag.artista, u"Gino");
    EXPECT_EQ(letto->copertina.size(), tag.copertina.size());
}

TEST(FileStrani, MilioniDiBlocchiVuotiNonDiventanoMemoria)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer keeps freed memory aside: the peak says nothing here";
#endif
    // A WAV of four million empty chunks (32 MB): TagLib keeps an entry per
    // chunk it reads, so the reads of one file are bounded too.
    QTemporaryDir d;
    const QString file = d.filePath(u"blocchi.wav"_s);
    constexpr quint32 blocchi = 4u << 20;
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray fmt = "fmt " + le32(16) + QByteArray("\x01\x00\x02\x00\x44\xac\x00\x00\x10\xb1\x02\x00\x04\x00\x10\x00", 16);
        f.write("RIFF" + le32(4 + quint32(fmt.size()) + blocchi * 8 + 8) + "WAVE" + fmt);
        const QByteArray vuoto = "JUNK" + le32(0);
        const QByteArray mille = vuoto.repeated(1024);
        for (quint32 i = 0; i < blocchi / 1024; ++i)
            f.write(mille);
        f.write("data" + le32(0));
    }
    QFile azzera(u"/proc/self/clear_refs"_s);
    ASSERT_TRUE(azzera.open(QIODevice::WriteOnly));
    azzera.write("5"); // the peak from here on
    azzera.close();
    const qint64 prima = memoriaKib("VmRSS:");
    leggiFileAudio(file);
    const qint64 picco = memoriaKib("VmHWM:");
    ASSERT_GT(prima, 0);
    EXPECT_LT(picco - prima, 64 * 1024) << "peak grew by " << (picco - prima) << " KiB";
}

} // namespace
