/*
 * Decodes one audio file from start to end and measures its loudness and true peak. misuraLoudness
 * opens and signs the file, then lends FFmpeg the descriptor through leggi and cerca. Packets pass
 * from demuxer to decoder to converter, and the interleaved floats go to the EBU R128 meter, which
 * is queried once the decoder and converter are drained. One Risorse owns the handles, so an early
 * return frees what exists so far.
 */
#include "locali/misura_loudness.h"

#include "locali/info_file.h"
#include "locali/mappa_locale.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}
#include <ebur128.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The file as the demuxer reads it: through our descriptor, so what is
// measured is what was opened.
struct Sorgente
{
    int fd = -1;
    // pread leaves the descriptor's own offset alone, so this is the only record of where the
    // demuxer stands.
    int64_t posizione = 0;
    int64_t dimensione = 0;
};

// A short read is fine, but the end must be AVERROR_EOF, not 0: with 100 bytes left, a request for
// 65536 returns 100 and the next call reports the end.
int leggi(void *opaco, uint8_t *dove, int quanti)
{
    auto *s = static_cast<Sorgente *>(opaco);
    const ssize_t letti = ::pread(s->fd, dove, size_t(quanti), s->posizione);
    if (letti < 0)
        return AVERROR(errno);
    if (letti == 0)
        return AVERROR_EOF;
    s->posizione += letti;
    return int(letti);
}

int64_t cerca(void *opaco, int64_t spostamento, int da)
{
    auto *s = static_cast<Sorgente *>(opaco);
    // AVSEEK_FORCE is a flag that may be added to the mode, so it is masked out first. AVSEEK_SIZE
    // asks for the size and must not move the position.
    switch (da & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return s->dimensione;
    case SEEK_SET:
        s->posizione = spostamento;
        break;
    case SEEK_CUR:
        s->posizione += spostamento;
        break;
    case SEEK_END:
        s->posizione = s->dimensione + spostamento;
        break;
    default:
        return -1;
    }
    return s->posizione;
}

struct Risorse
{
    Sorgente sorgente;
    AVIOContext *io = nullptr;
    AVFormatContext *formato = nullptr;
    AVCodecContext *decoder = nullptr;
    SwrContext *conversione = nullptr;
    AVPacket *pacchetto = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    ebur128_state *misura = nullptr;

    ~Risorse()
    {
        // ebur128_destroy needs a live state, while the FFmpeg calls below accept null.
        if (misura)
            ebur128_destroy(&misura);
        av_frame_free(&frame);
        av_packet_free(&pacchetto);
        swr_free(&conversione);
        avcodec_free_context(&decoder);
        // The demuxer goes before its I/O context, which AVFMT_FLAG_CUSTOM_IO leaves to us. The
        // buffer is freed through io because FFmpeg may have replaced the one first allocated.
        avformat_close_input(&formato);
        if (io)
            av_freep(&io->buffer);
        avio_context_free(&io);
        if (sorgente.fd >= 0)
            ::close(sorgente.fd);
    }
};

double arrotonda(double x)
{
    return std::round(x * 100) / 100;
}

} // namespace

std::optional<MisuraLoudness> misuraLoudness(const QString &percorso, const std::atomic_bool &ferma)
{
    Risorse r;
    // O_NONBLOCK keeps a FIFO from holding up the open; S_ISREG then turns it away.
    r.sorgente.fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat s;
    if (r.sorgente.fd < 0 || ::fstat(r.sorgente.fd, &s) != 0 || !S_ISREG(s.st_mode) || !r.pacchetto || !r.frame)
        return std::nullopt;
    r.sorgente.dimensione = s.st_size;
    // Signed from the open descriptor's fstat, so it describes the file being decoded even if the
    // path is replaced. Returning esito without figures still records the file as measured;
    // nullopt leaves it to be tried after the next scan.
    MisuraLoudness esito{mappaLocale::firma(infoFile(percorso, s)), {}, {}};

    constexpr int dimensioneBuffer = 64 * 1024;
    auto *buffer = static_cast<unsigned char *>(av_malloc(dimensioneBuffer));
    r.io = buffer ? avio_alloc_context(buffer, dimensioneBuffer, 0, &r.sorgente, &leggi, nullptr, &cerca) : nullptr;
    if (!r.io) {
        // With no context to own it, the buffer must be freed here.
        av_free(buffer);
        return std::nullopt;
    }
    r.formato = avformat_alloc_context();
    if (!r.formato)
        return std::nullopt;
    r.formato->pb = r.io;
    r.formato->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (avformat_open_input(&r.formato, nullptr, nullptr, nullptr) < 0 // frees the context on failure
        || avformat_find_stream_info(r.formato, nullptr) < 0)
        return esito;
    const AVCodec *codec = nullptr;
    const int flusso = av_find_best_stream(r.formato, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (flusso < 0 || !codec)
        return esito;
    r.decoder = avcodec_alloc_context3(codec);
    // The offset is added to each message's level: a warning, 24, becomes 48, debug.
    if (r.decoder) // what it says of a damaged file is for no one: the player has its own
        r.decoder->log_level_offset = AV_LOG_DEBUG - AV_LOG_WARNING;
    if (!r.decoder || avcodec_parameters_to_context(r.decoder, r.formato->streams[flusso]->codecpar) < 0
        || avcodec_open2(r.decoder, codec, nullptr) < 0)
        return esito;

    // A stream may give a channel count without a layout; the default for that count stands in,
    // stereo for 2.
    AVChannelLayout ingresso{};
    if (r.decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&ingresso, r.decoder->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&ingresso, &r.decoder->ch_layout);
    const int canali = ingresso.nb_channels;
    const int frequenza = r.decoder->sample_rate;
    // Beyond 8 channels the measurement has no weights: such a file is
    // measured as its stereo mix.
    AVChannelLayout uscita{};
    if (canali > 8)
        av_channel_layout_default(&uscita, 2);
    else
        av_channel_layout_copy(&uscita, &ingresso);
    const int canaliUscita = uscita.nb_channels;
    // The rate stays the same; only the sample format and, beyond 8 channels, the layout change.
    // The meter takes packed floats.
    const int ok = canali > 0 && frequenza > 0
                   && swr_alloc_set_opts2(&r.conversione, &uscita, AV_SAMPLE_FMT_FLT, frequenza, &ingresso,
                                          r.decoder->sample_fmt, frequenza, 0, nullptr)
                          == 0
                   && swr_init(r.conversione) == 0;
    av_channel_layout_uninit(&ingresso);
    av_channel_layout_uninit(&uscita);
    if (!ok)
        return esito;
    r.misura = ebur128_init(unsigned(canaliUscita), static_cast<unsigned long>(frequenza),
                            EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    if (!r.misura)
        return esito;

    std::vector<float> campioni;
    // swr_get_out_samples gives an upper bound per channel: 1024 in stereo needs room for 2048
    // floats. Only the frames really converted reach the meter.
    const auto aggiungi = [&](const uint8_t **dati, int frames) {
        const int massimo = swr_get_out_samples(r.conversione, frames);
        if (massimo <= 0)
            return;
        campioni.resize(size_t(massimo) * size_t(canaliUscita));
        auto *dove = reinterpret_cast<uint8_t *>(campioni.data());
        const int convertiti = swr_convert(r.conversione, &dove, massimo, dati, frames);
        if (convertiti > 0)
            ebur128_add_frames_float(r.misura, campioni.data(), size_t(convertiti));
    };
    // One packet can give no frame or several; taking them all leaves the decoder ready for the
    // next packet.
    const auto ricevi = [&] {
        while (avcodec_receive_frame(r.decoder, r.frame) == 0) {
            aggiungi(const_cast<const uint8_t **>(r.frame->extended_data), r.frame->nb_samples);
            av_frame_unref(r.frame);
        }
    };
    while (av_read_frame(r.formato, r.pacchetto) >= 0) {
        if (ferma)
            return std::nullopt;
        // A damaged packet is skipped, as the player skips it.
        if (r.pacchetto->stream_index == flusso && avcodec_send_packet(r.decoder, r.pacchetto) == 0)
            ricevi();
        av_packet_unref(r.pacchetto);
    }
    // A null packet drains the frames the decoder holds back.
    if (avcodec_send_packet(r.decoder, nullptr) == 0)
        ricevi();
    aggiungi(nullptr, 0); // what the converter still holds

    double lufs = 0;
    // Silence gives minus infinity, which leaves lufs empty.
    if (ebur128_loudness_global(r.misura, &lufs) == EBUR128_SUCCESS && std::isfinite(lufs))
        esito.lufs = arrotonda(lufs);
    double picco = 0;
    for (unsigned c = 0; c < unsigned(canaliUscita); ++c) {
        double p = 0;
        if (ebur128_true_peak(r.misura, c, &p) == EBUR128_SUCCESS)
            picco = std::max(picco, p);
    }
    // The peak is linear, with 1 as full scale: 0.5 becomes -6.02. The test above 0 keeps log10
    // finite.
    if (esito.lufs && picco > 0)
        esito.piccoDb = arrotonda(20 * std::log10(picco));
    return esito;
}
