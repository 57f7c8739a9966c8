// What an instrument's configuration makes of the detector's 4096 channels:
// the channels at its resolution, the window it keeps and sends, and the
// count width.
#pragma once

#include "simulator/countgenerator.h"

#include <cstdint>
#include <vector>

namespace morvane::sim {

struct ChannelWindow {
    uint32_t channels = 0;     // 2 ^ resolution, 0 for a resolution outside 8..12
    uint32_t start = 0;        // the offset for a partial window, else 0
    uint32_t size = 0;         // channels kept and sent
    uint8_t bytesPerValue = 0; // 1, 2 or 4; 0 for a width that keeps nothing
    uint32_t maxCount = 0;     // a count stays here once it passes it
};

ChannelWindow channelWindow(uint8_t deviceConfig, uint16_t offset);

// One count per channel of the resolution, summed from the detector channels;
// channels outside the window hold nothing, counts stop at the maximum.
std::vector<uint32_t> windowCounts(const Histogram& histogram, const ChannelWindow& window);
bool passesMaximum(const Histogram& histogram, const ChannelWindow& window);
// The window's counts as sent: each value least significant byte first.
std::vector<uint8_t> windowBytes(const std::vector<uint32_t>& counts, const ChannelWindow& window);

} // namespace morvane::sim
