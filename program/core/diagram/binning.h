// A spectrum summed into display points: as many channels per point as the
// spectrum's resolution and the sheet size give, the peak found on the way.
#pragma once

#include "diagram/displayrecords.h"
#include "document/spectrumrecord.h"

#include <cstdint>

namespace morvane {

// The resolution a spectrum of channels channels has: 256 gives 8 bits up to
// 4096 giving 12; any other count reads as 8.
int32_t ResolutionOfChannelCount(int32_t channels);

// Channels per display point for a resolution of 8 to 12 bits on sheet size
// 1 to 4 (Standard to extra large); an unknown resolution keeps previous.
// The result may be 0, which binning takes as 1.
int32_t ChannelsPerPoint(int32_t resolution, int32_t sheetSize, int32_t previous);

struct TPeak {
    int32_t Value = 0;
    int32_t Point = 0; // 0: no point has a value above 0
};

// Sums channelsPerPoint counts into each display point, channel 1 first,
// into points (PointCount, FirstChannel, Values[1..PointCount]); the channels
// left over at the end are not shown. Reads no more than the record holds and
// writes no more points than points has room for; a sum beyond 32 bits is
// clamped to the nearest 32-bit value. The peak is the first point with the
// largest value above 0.
TPeak BinSpectrum(const TSpectrumRecord& spectrum, int32_t channelsPerPoint, TDisplayPoints& points);

} // namespace morvane
