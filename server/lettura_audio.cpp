/*
 * Reads the tags, stream properties and cover of one audio file, and measures how loud it sounds.
 * leggiAudio opens the file with TagLib, fills gaps in the tags from the property map and the file
 * name, and prefers an embedded cover to an image in the same folder. misuraLoudness is a separate
 * step that needs a sample rate and channel count such as leggiAudio reports, and streams the
 * samples ffmpeg decodes into libebur128. No state is kept between calls.
 */
#include "lettura_audio.h"

#include "esegui.h"

#include <ebur128.h>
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

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

std::string utf8(const TagLib::String &s)
{
    return s.to8Bit(true);
}

std::string trim(std::string s)
{
    // The parameter is unsigned char because isspace is undefined for negative values, which UTF-8
    // bytes above 0x7F become where char is signed.
    const auto spazio = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), spazio));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), spazio).base(), s.end());
    return s;
}

int primoNumero(const TagLib::String &s)
{
    // "3/12" and "3" both mean track 3
    try {
        // stoi stops at the first non-digit after the number, so "3/12" gives 3. Empty or
        // non-numeric text throws and ends as 0, the value leggiAudio treats as "no number".
        return std::max(0, std::stoi(s.to8Bit(true)));
    } catch (...) {
        return 0;
    }
}

std::string daPicture(const TagLib::ByteVector &v)
{
    // The size is passed explicitly because image data contains zero bytes.
    return std::string(v.data(), v.size());
}

// The concrete TagLib class decides where pictures are stored. The first picture found wins,
// whatever its declared type, and it is returned as a copy because the original belongs to the
// open file.
std::string copertinaIncorporata(TagLib::File *file)
{
    if (auto *mp3 = dynamic_cast<TagLib::MPEG::File *>(file)) {
        if (auto *id3 = mp3->ID3v2Tag()) {
            for (auto *frame : id3->frameList("APIC"))
                if (auto *apic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame *>(frame))
                    return daPicture(apic->picture());
        }
    } else if (auto *flac = dynamic_cast<TagLib::FLAC::File *>(file)) {
        for (auto *p : flac->pictureList())
            return daPicture(p->data());
    } else if (auto *mp4 = dynamic_cast<TagLib::MP4::File *>(file)) {
        if (mp4->tag() && mp4->tag()->contains("covr")) {
            for (const auto &c : mp4->tag()->item("covr").toCoverArtList())
                return daPicture(c.data());
        }
    } else if (auto *vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File *>(file)) {
        if (vorbis->tag())
            for (auto *p : vorbis->tag()->pictureList())
                return daPicture(p->data());
    } else if (auto *opus = dynamic_cast<TagLib::Ogg::Opus::File *>(file)) {
        if (opus->tag())
            for (auto *p : opus->tag()->pictureList())
                return daPicture(p->data());
    } else if (auto *wav = dynamic_cast<TagLib::RIFF::WAV::File *>(file)) {
        if (auto *id3 = wav->ID3v2Tag())
            for (auto *frame : id3->frameList("APIC"))
                if (auto *apic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame *>(frame))
                    return daPicture(apic->picture());
    }
    return {};
}

std::string copertinaNellaCartella(const std::filesystem::path &file)
{
    // Order is priority: the first name that opens is used.
    for (const char *nome : {"cover.jpg", "cover.png", "folder.jpg", "folder.png", "front.jpg"}) {
        std::ifstream in(file.parent_path() / nome, std::ios::binary);
        if (in)
            return std::string(std::istreambuf_iterator<char>(in), {});
    }
    return {};
}

} // namespace

// Expects the extension in lower case and without its dot: "flac" matches, ".flac" and "FLAC" do
// not.
bool estensioneAudio(const std::string &e)
{
    return e == "flac" || e == "mp3" || e == "m4a" || e == "ogg" || e == "opus" || e == "wav";
}

std::string tipoContenuto(const std::string &formato)
{
    if (formato == "flac")
        return "audio/flac";
    if (formato == "mp3")
        return "audio/mpeg";
    if (formato == "m4a")
        return "audio/mp4";
    if (formato == "ogg")
        return "audio/ogg";
    if (formato == "opus")
        return "audio/ogg; codecs=opus";
    if (formato == "wav")
        return "audio/wav";
    return "application/octet-stream";
}

std::string tipoImmagine(const std::string &d)
{
    if (d.size() > 8 && d.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
        return "image/png";
    if (d.size() > 3 && d.compare(0, 3, "\xff\xd8\xff") == 0)
        return "image/jpeg";
    // Bytes 4 to 7 of a RIFF file hold its length, so they are skipped. The size check comes first
    // because compare throws when its start position lies past the end.
    if (d.size() > 12 && d.compare(0, 4, "RIFF") == 0 && d.compare(8, 4, "WEBP") == 0)
        return "image/webp";
    if (d.size() > 54 && d.compare(0, 2, "BM") == 0)
        return "image/bmp";
    return "application/octet-stream";
}

std::optional<InfoAudio> leggiAudio(const std::filesystem::path &file)
{
    // The second argument asks for the stream properties; without it audioProperties() would be
    // null and every file would be rejected below.
    TagLib::FileRef ref(file.c_str(), true, TagLib::AudioProperties::Average);
    if (ref.isNull() || !ref.audioProperties())
        return std::nullopt;
    InfoAudio info;
    std::string estensione = file.extension().string();
    if (!estensione.empty())
        estensione.erase(0, 1);
    std::transform(estensione.begin(), estensione.end(), estensione.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    info.formato = estensione;

    const auto *props = ref.audioProperties();
    info.durata = props->lengthInMilliseconds() / 1000.0;
    info.frequenza = props->sampleRate();
    info.canali = props->channels();
    info.bitrate = props->bitrate();
    if (info.frequenza <= 0 || info.canali <= 0)
        return std::nullopt;

    if (const auto *tag = ref.tag()) {
        info.titolo = trim(utf8(tag->title()));
        info.artista = trim(utf8(tag->artist()));
        info.album = trim(utf8(tag->album()));
        info.genere = trim(utf8(tag->genre()));
        info.traccia = int(tag->track());
        if (tag->year() > 0)
            info.anno = std::to_string(tag->year());
    }
    // TagLib's generic tag has no album artist or disc number, so these come from the property
    // map, as does a track number the generic tag left at 0.
    const TagLib::PropertyMap proprieta = ref.file()->properties();
    const auto prima = [&](const char *chiave) -> TagLib::String {
        auto it = proprieta.find(chiave);
        return it != proprieta.end() && !it->second.isEmpty() ? it->second.front() : TagLib::String();
    };
    info.artistaAlbum = trim(utf8(prima("ALBUMARTIST")));
    info.disco = primoNumero(prima("DISCNUMBER"));
    if (info.traccia == 0)
        info.traccia = primoNumero(prima("TRACKNUMBER"));
    if (info.titolo.empty())
        info.titolo = file.stem().string();

    info.copertina = copertinaIncorporata(ref.file());
    if (info.copertina.empty())
        info.copertina = copertinaNellaCartella(file);
    return info;
}

Loudness misuraLoudness(const std::filesystem::path &file, int frequenza, int canali)
{
    if (frequenza <= 0 || canali <= 0 || canali > 8)
        return {};
    // The two modes must be requested here, or the loudness and true peak queries below fail.
    // ebur128_destroy wants the address of a pointer, hence the lambda around it.
    std::unique_ptr<ebur128_state, void (*)(ebur128_state *)> stato(
        ebur128_init(unsigned(canali), static_cast<unsigned long>(frequenza), EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK),
        [](ebur128_state *s) { ebur128_destroy(&s); });
    if (!stato)
        return {};

    std::string resto; // a read may end inside a frame
    const size_t frame = sizeof(float) * size_t(canali);
    // "0:a:0" picks the first audio stream, leaving embedded artwork out. The output is raw 32-bit
    // floats, forced to the same channel count and rate that the ebur128 state was created with.
    const bool ok = esegui({"ffmpeg", "-nostdin", "-v", "error", "-i", file.string(), "-map", "0:a:0",
                            "-f", "f32le", "-acodec", "pcm_f32le", "-ac", std::to_string(canali), "-ar",
                            std::to_string(frequenza), "-"},
                           [&](std::string_view dati) {
                               // Only whole frames are passed on. In stereo a frame is 8 bytes, so
                               // 4099 bytes give 512 frames and leave 3 bytes in resto for the
                               // next read to complete.
                               resto.append(dati);
                               const size_t frames = resto.size() / frame;
                               if (frames == 0)
                                   return;
                               std::vector<float> campioni(frames * size_t(canali));
                               std::memcpy(campioni.data(), resto.data(), frames * frame);
                               ebur128_add_frames_float(stato.get(), campioni.data(), frames);
                               resto.erase(0, frames * frame);
                           });
    if (!ok)
        return {};
    Loudness l;
    double lufs = 0;
    // Digital silence has a loudness of minus infinity, which leaves lufs empty. Other values keep
    // two decimals: -14.0372 becomes -14.04.
    if (ebur128_loudness_global(stato.get(), &lufs) == EBUR128_SUCCESS && std::isfinite(lufs))
        l.lufs = std::round(lufs * 100) / 100;
    double picco = 0;
    for (unsigned c = 0; c < unsigned(canali); ++c) {
        double p = 0;
        if (ebur128_true_peak(stato.get(), c, &p) == EBUR128_SUCCESS)
            picco = std::max(picco, p);
    }
    // The loudest channel counts. A peak of 0.5 gives 20 * log10(0.5), stored as -6.02 dB; zero
    // has no logarithm, so piccoDb stays empty.
    if (picco > 0)
        l.piccoDb = std::round(20 * std::log10(picco) * 100) / 100;
    return l;
}
