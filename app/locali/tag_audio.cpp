#include "locali/tag_audio.h"

#include "locali/durata_adts.h"
#include "locali/flusso_lettura.h"

#include <QFile>

#include <taglib/aifffile.h>
#include <taglib/apetag.h>
#include <taglib/asffile.h>
#include <taglib/asftag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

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

// The leading whole number of a tag's text: "2/3" is disc 2 of 3,
// "1999-05-01" the year 1999. None when there is none or beyond an int.
std::optional<int> numeroIniziale(const TagLib::String &valore)
{
    const QString t = testo(valore).trimmed();
    qsizetype cifre = 0;
    while (cifre < t.size() && cifre < 10 && t[cifre].isDigit() && t[cifre].unicode() < 128)
        ++cifre;
    const qint64 n = t.left(cifre).toLongLong();
    if (n <= 0 || n > INT_MAX)
        return std::nullopt;
    return int(n);
}

// The properties of one tag, each format read by its own rules.
TagLib::PropertyMap proprietaDi(const TagLib::Tag *tag)
{
    if (const auto *t = dynamic_cast<const TagLib::ID3v2::Tag *>(tag))
        return t->properties();
    if (const auto *t = dynamic_cast<const TagLib::APE::Tag *>(tag))
        return t->properties();
    if (const auto *t = dynamic_cast<const TagLib::Ogg::XiphComment *>(tag))
        return t->properties();
    if (const auto *t = dynamic_cast<const TagLib::MP4::Tag *>(tag))
        return t->properties();
    if (const auto *t = dynamic_cast<const TagLib::ASF::Tag *>(tag))
        return t->properties();
    return tag->properties(); // ID3v1, RIFF INFO: the plain fields
}

// The tags a file holds, each apart, in the order their values count: a
// field missing from one is taken from the next (an ID3v1 genre behind an
// ID3v2 tag with the title only). Empty tags are left out.
std::vector<const TagLib::Tag *> tagDi(TagLib::File *file)
{
    std::vector<const TagLib::Tag *> tag;
    if (auto *f = dynamic_cast<TagLib::MPEG::File *>(file))
        tag = {f->ID3v2Tag(), f->APETag(), f->ID3v1Tag()};
    else if (auto *f = dynamic_cast<TagLib::FLAC::File *>(file))
        tag = {f->xiphComment(), f->ID3v2Tag(), f->ID3v1Tag()};
    else if (auto *f = dynamic_cast<TagLib::RIFF::WAV::File *>(file))
        tag = {f->ID3v2Tag(), f->InfoTag()};
    else
        tag = {file->tag()};
    std::erase_if(tag, [](const TagLib::Tag *t) { return !t || t->isEmpty(); });
    return tag;
}

// The values of the first tag that has any for `chiave`.
TagLib::StringList valori(const std::vector<TagLib::PropertyMap> &mappe, const char *chiave)
{
    for (const TagLib::PropertyMap &m : mappe) {
        TagLib::StringList pieni;
        if (const auto it = m.find(chiave); it != m.end())
            for (const TagLib::String &v : it->second)
                if (!v.stripWhiteSpace().isEmpty())
                    pieni.append(v);
        if (!pieni.isEmpty())
            return pieni;
    }
    return {};
}

// The first tag's number for `chiave` that is one.
std::optional<int> numeroDi(const std::vector<TagLib::PropertyMap> &mappe, const char *chiave)
{
    for (const TagLib::PropertyMap &m : mappe)
        if (const auto it = m.find(chiave); it != m.end() && !it->second.isEmpty())
            if (const auto n = numeroIniziale(it->second.front()))
                return n;
    return std::nullopt;
}

QStringList elenco(const TagLib::StringList &valori)
{
    QStringList r;
    for (const TagLib::String &v : valori)
        r.append(testo(v).trimmed());
    r.removeDuplicates();
    return r;
}

TagAudio leggiTag(TagLib::File *file)
{
    TagAudio t;
    if (const TagLib::AudioProperties *p = file->audioProperties()) {
        t.durataSecondi = qMax(0, p->lengthInMilliseconds() / 1000);
        t.frequenza = qMax(0, p->sampleRate());
    }
    std::vector<TagLib::PropertyMap> mappe;
    for (const TagLib::Tag *tag : tagDi(file))
        mappe.push_back(proprietaDi(tag));
    const auto primo = [&](const char *chiave) {
        const TagLib::StringList v = valori(mappe, chiave);
        return v.isEmpty() ? QString() : testo(v.front());
    };
    t.titolo = primo("TITLE");
    // Several artists as one credit the artist splitter takes apart again.
    t.artista = elenco(valori(mappe, "ARTIST")).join(u" & ");
    t.album = primo("ALBUM");
    if (const TagLib::StringList v = valori(mappe, "ALBUMARTIST"); !v.isEmpty())
        t.artistaAlbum = testo(v.front());
    t.generi = elenco(valori(mappe, "GENRE"));
    t.anno = numeroDi(mappe, "DATE");
    t.traccia = numeroDi(mappe, "TRACKNUMBER");
    t.disco = numeroDi(mappe, "DISCNUMBER");
    return t;
}

// The readers we pick ourselves: by the extension first, trying no other
// format (most of the cost of sniffing the content), by the content when
// that one finds nothing.
enum class Lettore { nessuno, mpeg, flac, vorbis, opus, mp4, wav, aiff, asf };

Lettore perEstensione(const QString &estensione)
{
    if (estensione == u"mp3" || estensione == u"aac") // AAC: a raw ADTS stream
        return Lettore::mpeg;
    if (estensione == u"flac")
        return Lettore::flac;
    if (estensione == u"ogg")
        return Lettore::vorbis;
    if (estensione == u"opus")
        return Lettore::opus;
    if (estensione == u"m4a")
        return Lettore::mp4;
    if (estensione == u"wav")
        return Lettore::wav;
    if (estensione == u"aiff" || estensione == u"aif")
        return Lettore::aiff;
    if (estensione == u"wma")
        return Lettore::asf;
    return Lettore::nessuno;
}

// MPEG last: its frame sync turns up in any binary data (FLAC frames begin
// with one), the others have a signature of their own.
Lettore perContenuto(TagLib::IOStream *flusso)
{
    if (TagLib::FLAC::File::isSupported(flusso))
        return Lettore::flac;
    if (TagLib::Ogg::Vorbis::File::isSupported(flusso))
        return Lettore::vorbis;
    if (TagLib::Ogg::Opus::File::isSupported(flusso))
        return Lettore::opus;
    if (TagLib::MP4::File::isSupported(flusso))
        return Lettore::mp4;
    if (TagLib::RIFF::WAV::File::isSupported(flusso))
        return Lettore::wav;
    if (TagLib::RIFF::AIFF::File::isSupported(flusso))
        return Lettore::aiff;
    if (TagLib::ASF::File::isSupported(flusso))
        return Lettore::asf;
    if (TagLib::MPEG::File::isSupported(flusso))
        return Lettore::mpeg;
    return Lettore::nessuno;
}

// None when the file is not of that format.
std::unique_ptr<TagLib::File> apri(TagLib::IOStream *flusso, Lettore lettore)
{
    constexpr auto media = TagLib::AudioProperties::Average;
    std::unique_ptr<TagLib::File> f;
    switch (lettore) {
    case Lettore::nessuno:
        return nullptr;
    case Lettore::mpeg:
        f = std::make_unique<TagLib::MPEG::File>(flusso, TagLib::ID3v2::FrameFactory::instance(), true, media);
        break;
    case Lettore::flac:
        f = std::make_unique<TagLib::FLAC::File>(flusso, TagLib::ID3v2::FrameFactory::instance(), true, media);
        break;
    case Lettore::vorbis:
        f = std::make_unique<TagLib::Ogg::Vorbis::File>(flusso, true, media);
        break;
    case Lettore::opus:
        f = std::make_unique<TagLib::Ogg::Opus::File>(flusso, true, media);
        break;
    case Lettore::mp4:
        f = std::make_unique<TagLib::MP4::File>(flusso, true, media);
        break;
    case Lettore::wav:
        f = std::make_unique<TagLib::RIFF::WAV::File>(flusso, true, media);
        break;
    case Lettore::aiff:
        f = std::make_unique<TagLib::RIFF::AIFF::File>(flusso, true, media);
        break;
    case Lettore::asf:
        f = std::make_unique<TagLib::ASF::File>(flusso, true, media);
        break;
    }
    if (!f->isValid())
        f.reset();
    return f;
}

// The extension's reader, or the content's when that one finds no tags (an
// Opus file named .ogg does not pass for Vorbis).
std::unique_ptr<TagLib::File> apriFile(FlussoLettura &flusso, const QString &estensione)
{
    Lettore previsto = perEstensione(estensione);
    // Any file passes for MPEG, searched through to its end for frames: one
    // named so that shows another format's signature is of that format.
    if (previsto == Lettore::mpeg)
        if (const Lettore trovato = perContenuto(&flusso); trovato != Lettore::nessuno)
            previsto = trovato;
    std::unique_ptr<TagLib::File> file = apri(&flusso, previsto);
    if (file && !tagDi(file.get()).empty())
        return file;
    // A reader that searched the whole file for its format may have used up
    // the file's share; one that found no tags holds little.
    flusso.ricomincia();
    const Lettore trovato = perContenuto(&flusso);
    if (trovato == previsto || trovato == Lettore::nessuno)
        return file;
    file.reset();
    flusso.ricomincia();
    if (std::unique_ptr<TagLib::File> altro = apri(&flusso, trovato))
        return altro;
    flusso.ricomincia();
    return apri(&flusso, previsto);
}

} // namespace

std::optional<FileAudioLetto> leggiFileAudio(const QString &percorso)
{
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat s;
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    FileAudioLetto letto;
    letto.info = infoFile(percorso, s);
    FlussoLettura flusso(fd, long(s.st_size));
    const std::unique_ptr<TagLib::File> file =
        apriFile(flusso, percorso.mid(percorso.lastIndexOf(u'.') + 1).toLower());
    if (!file)
        return letto;
    letto.tag = leggiTag(file.get());
    if (letto.tag.durataSecondi == 0 && dynamic_cast<TagLib::MPEG::File *>(file.get()))
        if (const auto adts = durataAdts(&flusso)) {
            letto.tag.durataSecondi = adts->millisecondi / 1000;
            letto.tag.frequenza = adts->frequenza;
        }
    if (const auto immagine = primaImmagine(file.get()); immagine && !immagine->dati.isEmpty()) {
        letto.copertina = QByteArray(immagine->dati.data(), qsizetype(immagine->dati.size()));
        letto.tipoCopertina = testo(immagine->tipo);
    }
    return letto;
}
