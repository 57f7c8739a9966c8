/*
 * Reduces a spectrum to the points a diagram shows. The channel count gives a resolution,
 * resolution and sheet size give the channels per point, and BinSpectrum sums that many counts
 * into each point while it looks for the peak.
 */
#include "diagram/binning.h"

#include "diagram/saturate.h"
#include "document/spectrumwindow.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace morvane {

namespace {

constexpr std::array<int32_t, 5> ChannelsPerPointByResolution = {1, 1, 2, 4, 8}; // 8 to 12 bits
constexpr std::array<int32_t, 4> SheetDivisor = {1, 2, 4, 8};                    // sheet sizes 1 to 4

} // namespace

int32_t ResolutionOfChannelCount(int32_t channels)
{
    for (int32_t bits = FirstResolution; bits <= LastResolution; ++bits) {
        if (channels == 1 << bits) {
            return bits;
        }
    }
    return FirstResolution;
}

int32_t ChannelsPerPoint(int32_t resolution, int32_t sheetSize, int32_t previous)
{
    int32_t perPoint = previous;
    if (resolution >= FirstResolution && resolution <= LastResolution) {
        perPoint = ChannelsPerPointByResolution[static_cast<size_t>(resolution - FirstResolution)];
    }
    if (sheetSize >= 1 && sheetSize <= static_cast<int32_t>(SheetDivisor.size())) {
        // Integer division can give 0: 10 bits take 2 channels per point, and sheet size 3 divides
        // that by 4. BinSpectrum raises such a result to 1.
        perPoint /= SheetDivisor[static_cast<size_t>(sheetSize - 1)];
    }
    return perPoint;
}

TPeak BinSpectrum(const TSpectrumRecord& spectrum, int32_t channelsPerPoint, TDisplayPoints& points)
{
    const std::span<const int32_t> counts = HeldCounts(spectrum);
    const auto perPoint = static_cast<size_t>(std::max(channelsPerPoint, 1));
    // Values[0] stays unused, hence one point fewer than the array's size. 1003 counts at 8 per
    // point give 125 points and leave 3 counts out.
    const auto pointCount = std::min(counts.size() / perPoint, std::size(points.Values) - 1);
    points.PointCount = static_cast<int32_t>(pointCount);
    points.FirstChannel = spectrum.StartChannel + 1;
    TPeak peak;
    for (size_t j = 1; j <= pointCount; ++j) {
        const auto bin = counts.subspan((j - 1) * perPoint, perPoint);
        const int32_t value = SaturateToInt32(std::accumulate(bin.begin(), bin.end(), int64_t{0}));
        points.Values[j] = value;
        if (value > peak.Value) {
            peak = {value, static_cast<int32_t>(j)};
        }
    }
    return peak;
}

} // namespace morvane
