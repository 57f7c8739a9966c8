/*
 * Turns a configuration byte and an offset into a window of channels and maps the detector's
 * histogram onto it. channelWindow comes first, and its result steers the other functions, which
 * hold no state. windowCounts yields capped counts for windowBytes to serialise, while
 * passesMaximum looks at the uncapped sums. A default window, all zeros, passes through each of
 * them as an empty result.
 */
#include "simulator/channelwindow.h"

#include "wire/wireformat.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace morvane::sim {

namespace {

constexpr uint8_t ResolutionFirst = 8;
constexpr uint8_t ResolutionLast = 12;
constexpr std::size_t ResolutionCount = ResolutionLast - ResolutionFirst + 1;

struct WidthRow {
    uint8_t bytesPerValue;
    uint32_t maxCount;
    std::array<uint16_t, ResolutionCount> window; // by resolution 8..12
};

// By width code 0..3; code 2 names no count width, so nothing is kept.
constexpr std::array<WidthRow, 4> Widths = {{
    {1, 0xFF, {256, 512, 800, 800, 800}},
    {2, 0xFFFF, {256, 400, 400, 400, 400}},
    {0, 0, {0, 0, 0, 0, 0}},
    {4, 0x7FFFFFFF, {256, 512, 1024, 2048, 4096}},
}};

uint64_t detectorSum(const Histogram& histogram, const ChannelWindow& window, uint32_t channel)
{
    // This also catches the default window, whose channels is 0 and would divide by zero below.
    if (channel >= window.channels)
        return 0;
    // At resolution 10 there are 1024 channels and binning is 4, so channel 5 sums detector
    // channels 20 to 23.
    const std::size_t binning = DetectorChannels / window.channels;
    const auto first = histogram.begin() + static_cast<std::ptrdiff_t>(channel * binning);
    return std::accumulate(first, first + static_cast<std::ptrdiff_t>(binning), uint64_t{0});
}

} // namespace

ChannelWindow channelWindow(uint8_t deviceConfig, uint16_t offset)
{
    const uint8_t resolution = deviceConfig & wire::ConfigResolutionMask;
    if (resolution < ResolutionFirst || resolution > ResolutionLast)
        return {};
    const WidthRow& width = Widths[deviceConfig >> wire::ConfigWidthShift];
    ChannelWindow window;
    window.channels = 1u << resolution;
    window.size = width.window[resolution - ResolutionFirst];
    // With one-byte counts, resolution 10 keeps 800 of 1024 channels, starting at the offset;
    // resolution 8 keeps all 256, so the offset is ignored.
    window.start = window.size < window.channels ? offset : 0;
    window.bytesPerValue = width.bytesPerValue;
    window.maxCount = width.maxCount;
    return window;
}

std::vector<uint32_t> windowCounts(const Histogram& histogram, const ChannelWindow& window)
{
    std::vector<uint32_t> counts(window.channels, 0);
    // A window may run past the scale: start 400 and size 800 at 1024 channels end at 1024, which
    // fills 624 counts.
    const uint32_t end = std::min(window.start + window.size, window.channels);
    for (uint32_t c = window.start; c < end; ++c)
        counts[c] = static_cast<uint32_t>(std::min<uint64_t>(detectorSum(histogram, window, c), window.maxCount));
    return counts;
}

bool passesMaximum(const Histogram& histogram, const ChannelWindow& window)
{
    for (uint32_t c = window.start; c < window.start + window.size; ++c)
        if (detectorSum(histogram, window, c) > window.maxCount)
            return true;
    return false;
}

std::vector<uint8_t> windowBytes(const std::vector<uint32_t>& counts, const ChannelWindow& window)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(std::size_t{window.size} * window.bytesPerValue);
    for (uint32_t c = window.start; c < window.start + window.size; ++c) {
        // Channels past the scale are sent as zeros, so the length never depends on the offset.
        const uint32_t value = c < counts.size() ? counts[c] : 0;
        for (uint8_t b = 0; b < window.bytesPerValue; ++b)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * b)));
    }
    return bytes;
}

} // namespace morvane::sim
