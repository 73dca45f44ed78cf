/*
 * Estimates a duration from up to 64 leading frame headers. The walk starts past the tag and hops
 * by the length each header gives, adding up bytes and samples; their ratio is then scaled to all
 * bytes after the tag. It leaves the stream's position moved.
 */
#include "locali/durata_adts.h"

#include <taglib/tbytevector.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace {

constexpr std::array<int, 13> frequenze{96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                        22050, 16000, 12000, 11025, 8000,  7350};
constexpr int campioniPerBlocco = 1024;
constexpr int frameDaMisurare = 64;

struct Frame
{
    int lunghezza = 0;
    int frequenza = 0;
    int blocchi = 0;
};

// Unsigned, because a plain char holding 0xff can be negative and would fail the comparisons and
// shifts.
uint8_t b(const TagLib::ByteVector &v, unsigned i)
{
    return uint8_t(v[i]);
}

std::optional<Frame> frameIn(const TagLib::ByteVector &v)
{
    // sync 0xFFF, layer 0
    if (v.size() < 7 || b(v, 0) != 0xff || (b(v, 1) & 0xf6) != 0xf0)
        return std::nullopt;
    const unsigned indice = (b(v, 2) >> 2) & 0x0f;
    // 13 bits over three bytes, header included: 0, 0x2e, 0x60 give 368 + 3 = 371. A length of 0
    // would stall the walk.
    const int lunghezza = ((b(v, 3) & 0x03) << 11) | (b(v, 4) << 3) | (b(v, 5) >> 5);
    if (indice >= frequenze.size() || lunghezza < 7)
        return std::nullopt;
    return Frame{lunghezza, frequenze[indice], (b(v, 6) & 0x03) + 1};
}

// Past an ID3v2 tag at the start, if there is one.
long inizioAudio(TagLib::IOStream *flusso)
{
    flusso->seek(0);
    const TagLib::ByteVector testa = flusso->readBlock(10);
    if (testa.size() < 10 || !testa.startsWith("ID3"))
        return 0;
    long dimensione = 0;
    // Seven bits per byte: 0, 0, 2, 1 give 257.
    for (unsigned i = 6; i < 10; ++i)
        dimensione = (dimensione << 7) | (b(testa, i) & 0x7f);
    const bool piede = b(testa, 5) & 0x10;
    return 10 + dimensione + (piede ? 10 : 0);
}

} // namespace

std::optional<DurataAdts> durataAdts(TagLib::IOStream *flusso)
{
    const long inizio = inizioAudio(flusso);
    const long fine = flusso->length();
    long posizione = inizio;
    long byte = 0;
    long campioni = 0;
    int frequenza = 0;
    int contati = 0;
    for (; contati < frameDaMisurare && posizione < fine; ++contati) {
        flusso->seek(posizione);
        const std::optional<Frame> f = frameIn(flusso->readBlock(7));
        // A bad header or a new frequency ends the measuring; the frames before it still count.
        if (!f || (frequenza && f->frequenza != frequenza))
            break;
        frequenza = f->frequenza;
        byte += f->lunghezza;
        campioni += long(f->blocchi) * campioniPerBlocco;
        posizione += f->lunghezza;
    }
    // Past this check neither divisor below can be zero.
    if (contati == 0)
        return std::nullopt;
    // The frames measured, scaled to the whole stream.
    const double totale = double(campioni) * double(fine - inizio) / double(byte);
    // 64 frames of 371 bytes at 44100 Hz, in 3710000 bytes, give 10240000 samples, so 232199 ms.
    return DurataAdts{int(std::min(totale * 1000.0 / frequenza, double(INT_MAX))), frequenza};
}
