#pragma once

#include <taglib/tiostream.h>

#include <optional>

struct DurataAdts
{
    int millisecondi = 0;
    int frequenza = 0;
};

// The length of a raw AAC stream (ADTS frames, maybe behind an ID3v2 tag),
// which TagLib does not measure: the frames at its start give the average
// frame length, the file's size the number of frames. None when the stream
// does not begin with ADTS frames.
std::optional<DurataAdts> durataAdts(TagLib::IOStream *flusso);
