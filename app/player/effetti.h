#pragma once

#include "player/motore.h"
#include "sample/brano.h"

#include <QString>

// The numbers of the sound settings, apart from the engine.
namespace effetti {

// The "af" value of the bass, air and width sliders (0-100 each); "" when
// all are off. The limiter runs without look-ahead: with it, every track
// (gapless joins included) would start with about 5 ms of silence. A filter
// the engine lacks is left out (without the limiter's latency option, the
// limiter), since a graph naming it would fail every item.
QString catenaFiltri(int bassi, int aria, int spazialita, FiltriMotore disponibili = {});

// The levelling gain of a track in dB: towards -14 LUFS, within -20..+9 dB,
// and never pushing the true peak above -1 dB.
double guadagnoDb(const Brano &brano, bool livellamento);

// The per-file "af" that starts with the track's own first sample: its gain
// in front of the slider chain. "" when there is nothing to do.
QString filtriDelBrano(double guadagnoDb, const QString &catena, FiltriMotore disponibili = {});

} // namespace effetti
