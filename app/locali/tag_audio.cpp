/*
 * Reads the tags and picture of one audio file with TagLib, through a descriptor opened and
 * checked here. The extension picks a parser first; if that one rejects the content, or no parser
 * goes with the extension, TagLib detects the format itself. Tags and picture then come from the
 * same parsed file, so it is read through one stream. Formats keep pictures in different places,
 * so that lookup goes by the parser's concrete class.
 */
#include "locali/tag_audio.h"

#include "locali/flusso_lettura.h"

#include <QFile>

#include <taglib/aifffile.h>
#include <taglib/asffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <memory>

namespace {

QString testo(const TagLib::String &s)
{
    return QString::fromStdWString(s.toWString());
}

// Holds TagLib values of its own, so it stays valid after the frame or list it was taken from is
// gone.
struct Immagine
{
    TagLib::ByteVector dati;
    TagLib::String tipo;
};

// Serves MP3, WAV and AIFF, which all can carry an ID3v2 tag. The first APIC frame wins whatever
// kind of picture it declares, so a back cover stored first is the one returned.
std::optional<Immagine> primaDi(TagLib::ID3v2::Tag *tag)
{
    if (!tag)
        return std::nullopt;
    const TagLib::ID3v2::FrameList cornici = tag->frameList("APIC");
    if (cornici.isEmpty())
        return std::nullopt;
    // The frame's id does not guarantee its class: TagLib may keep a frame it could not interpret
    // as another type. That gives no picture, and later frames are not tried.
    const auto *apic = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame *>(cornici.front());
    if (!apic)
        return std::nullopt;
    return Immagine{apic->picture(), apic->mimeType()};
}

// Used for FLAC files and for Ogg comments, whose pictures TagLib gives as the same type.
std::optional<Immagine> primaDi(const TagLib::List<TagLib::FLAC::Picture *> &immagini)
{
    if (immagini.isEmpty())
        return std::nullopt;
    return Immagine{immagini.front()->data(), immagini.front()->mimeType()};
}

std::optional<Immagine> primaImmagine(TagLib::File *file)
{
    if (auto *f = dynamic_cast<TagLib::MPEG::File *>(file))
        return primaDi(f->ID3v2Tag());
    if (auto *f = dynamic_cast<TagLib::FLAC::File *>(file))
        return primaDi(f->pictureList());
    if (auto *f = dynamic_cast<TagLib::MP4::File *>(file)) {
        if (!f->tag() || !f->tag()->contains("covr"))
            return std::nullopt;
        const TagLib::MP4::CoverArtList immagini = f->tag()->item("covr").toCoverArtList();
        if (immagini.isEmpty())
            return std::nullopt;
        const TagLib::MP4::CoverArt &prima = immagini.front();
        // MP4 stores a format code instead of a MIME type, so one is made here: PNG gives
        // image/png, every other code image/jpeg.
        return Immagine{prima.data(), prima.format() == TagLib::MP4::CoverArt::PNG ? "image/png" : "image/jpeg"};
    }
    if (auto *f = dynamic_cast<TagLib::RIFF::WAV::File *>(file))
        return primaDi(f->ID3v2Tag());
    if (auto *f = dynamic_cast<TagLib::RIFF::AIFF::File *>(file))
        return primaDi(f->tag());
    if (auto *f = dynamic_cast<TagLib::ASF::File *>(file)) {
        if (!f->tag())
            return std::nullopt;
        const TagLib::ASF::AttributeList immagini = f->tag()->attribute("WM/Picture");
        if (immagini.isEmpty())
            return std::nullopt;
        const TagLib::ASF::Picture prima = immagini.front().toPicture();
        return Immagine{prima.picture(), prima.mimeType()};
    }
    // The tag is tested rather than the file: Vorbis and Opus have different file classes but
    // share this comment class.
    if (auto *commento = dynamic_cast<TagLib::Ogg::XiphComment *>(file->tag()))
        return primaDi(commento->pictureList());
    return std::nullopt;
}

// A number TagLib gives as unsigned; beyond what a track map holds is none.
std::optional<int> numero(unsigned int n)
{
    // TagLib uses 0 for a year or track that is not set.
    if (n == 0 || n > unsigned(INT_MAX))
        return std::nullopt;
    return int(n);
}

std::optional<int> primoNumero(const TagLib::StringList &valori)
{
    if (valori.isEmpty())
        return std::nullopt;
    // "2/3" is disc 2 of 3
    bool ok = false;
    // The part before the slash must be a whole positive number: "2/3" and " 2 " give 2, while
    // "A1", "0" and an empty text give none.
    const int n = testo(valori.front()).section(u'/', 0, 0).trimmed().toInt(&ok);
    return ok && n > 0 ? std::optional<int>(n) : std::nullopt;
}

// The caller must have checked `ref.isNull()`, because `ref.file()` is used without a test.
TagAudio leggiTag(TagLib::FileRef &ref)
{
    TagAudio t;
    if (const TagLib::AudioProperties *p = ref.audioProperties()) {
        // Part seconds are dropped: 215900 ms gives 215. Negative values from a damaged header
        // become 0, which for the frequency means not given.
        t.durataSecondi = qMax(0, p->lengthInMilliseconds() / 1000);
        t.frequenza = qMax(0, p->sampleRate());
    }
    if (const TagLib::Tag *tag = ref.tag()) {
        t.titolo = testo(tag->title());
        t.artista = testo(tag->artist());
        t.album = testo(tag->album());
        t.anno = numero(tag->year());
        t.traccia = numero(tag->track());
    }
    // The plain tag interface has no album artist or disc number and gives the genres as one text.
    // The property map has all three under names common to the formats, with each genre apart.
    const TagLib::PropertyMap proprieta = ref.file()->properties();
    if (const auto it = proprieta.find("ALBUMARTIST"); it != proprieta.end() && !it->second.isEmpty())
        t.artistaAlbum = testo(it->second.front());
    if (const auto it = proprieta.find("GENRE"); it != proprieta.end())
        for (const TagLib::String &g : it->second)
            t.generi.append(testo(g));
    if (const auto it = proprieta.find("DISCNUMBER"); it != proprieta.end())
        t.disco = primoNumero(it->second);
    return t;
}

// The reader the extension names, trying no other format first: most of the
// cost of sniffing the content. None when the file is not of that format.
std::unique_ptr<TagLib::File> perEstensione(TagLib::IOStream *flusso, const QString &estensione)
{
    constexpr auto media = TagLib::AudioProperties::Average;
    std::unique_ptr<TagLib::File> f;
    if (estensione == u"mp3")
        f = std::make_unique<TagLib::MPEG::File>(flusso, TagLib::ID3v2::FrameFactory::instance(), true, media);
    else if (estensione == u"flac")
        f = std::make_unique<TagLib::FLAC::File>(flusso, TagLib::ID3v2::FrameFactory::instance(), true, media);
    else if (estensione == u"ogg")
        f = std::make_unique<TagLib::Ogg::Vorbis::File>(flusso, true, media);
    else if (estensione == u"opus")
        f = std::make_unique<TagLib::Ogg::Opus::File>(flusso, true, media);
    else if (estensione == u"m4a")
        f = std::make_unique<TagLib::MP4::File>(flusso, true, media);
    else if (estensione == u"wav")
        f = std::make_unique<TagLib::RIFF::WAV::File>(flusso, true, media);
    else if (estensione == u"aiff" || estensione == u"aif")
        f = std::make_unique<TagLib::RIFF::AIFF::File>(flusso, true, media);
    else if (estensione == u"wma")
        f = std::make_unique<TagLib::ASF::File>(flusso, true, media);
    // TagLib's constructors report a wrong format through `isValid`, not by throwing. A rejected
    // file and an unknown extension both end as null, which sends the caller to detection by
    // content.
    if (f && !f->isValid())
        f.reset();
    return f;
}

} // namespace

std::optional<FileAudioLetto> leggiFileAudio(const QString &percorso)
{
    // O_NOFOLLOW concerns the last part of the path alone; folders above it may be links.
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat s;
    // Folders, devices and the FIFO that O_NONBLOCK let open at once are refused here.
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    FileAudioLetto letto;
    letto.info = infoFile(percorso, s);
    // TagLib reads through this object without owning it, so it must outlive `ref`. Being declared
    // earlier, it is destroyed later.
    FlussoLettura flusso(fd, long(s.st_size));
    const QString estensione = percorso.mid(percorso.lastIndexOf(u'.') + 1).toLower();
    // Any other format the content shows (an Opus file named .ogg, say).
    std::unique_ptr<TagLib::File> file = perEstensione(&flusso, estensione);
    // `release` hands the parser over to the FileRef, which deletes it.
    TagLib::FileRef ref = file ? TagLib::FileRef(file.release())
                               : TagLib::FileRef(&flusso, true, TagLib::AudioProperties::Average);
    // `info` is already filled, so the caller can still record a file that has no readable tags.
    if (ref.isNull())
        return letto;
    letto.tag = leggiTag(ref);
    if (const auto immagine = primaImmagine(ref.file()); immagine && !immagine->dati.isEmpty()) {
        // This constructor copies the bytes, so the result does not depend on the parsed file,
        // which goes away on return.
        letto.copertina = QByteArray(immagine->dati.data(), qsizetype(immagine->dati.size()));
        letto.tipoCopertina = testo(immagine->tipo);
    }
    return letto;
}
