/*
 * Caps the span at MaxChannels whatever ChannelCount says; it points into the record, which must
 * outlive it.
 */
#include "document/spectrumwindow.h"

#include <algorithm>

namespace morvane {

std::span<const int32_t> HeldCounts(const TSpectrumRecord& spectrum)
{
    const int channels = std::min<int>(spectrum.ChannelCount, MaxChannels);
    return std::span<const int32_t>(spectrum.Counts, static_cast<size_t>(channels));
}

} // namespace morvane
