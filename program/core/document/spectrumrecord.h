// A window's own copy of one spectrum, from an instrument or a file.
#pragma once

#include "morvane_records.h"

#include <cstdint>

namespace morvane {

// 256, 512, 1024, 2048 or 4096 channels: what an instrument's resolution gives.
constexpr bool IsResolutionChannelCount(int channels)
{
    for (int bits = FirstResolution; bits <= LastResolution; ++bits) {
        if (channels == 1 << bits) {
            return true;
        }
    }
    return false;
}

struct TSpectrumRecord {
    uint16_t ChannelCount = 0;        // at most MaxChannels
    uint16_t StartChannel = 0;        // 0 for instrument data and binary files; a text file's first channel
    int32_t Counts[MaxChannels] = {}; // Counts[0] is channel 1
};

} // namespace morvane
