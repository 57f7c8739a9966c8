/*
 * Works out how much of a spectrum is transferred and places the received bytes in the right
 * channels. LayoutOf picks the window from a table, and UnpackSpectrum relies on that layout for
 * the expected byte count, the start channel and the value size.
 */
#include "devices/spectrumlayout.h"

#include <array>

namespace morvane {

namespace {

// Negative, so that a channel that was not sent can be told from one that counted 0.
constexpr int32_t OutsideWindow = -1;

struct TWindowRow {
    uint8_t ChannelWidth;
    uint8_t BytesPerValue;
    std::array<uint16_t, LastResolution - FirstResolution + 1> Windows; // resolution 8 to 12
};

constexpr std::array<TWindowRow, 3> WindowTable = {{
    {8, 1, {256, 512, 800, 800, 800}},
    {16, 2, {256, 400, 400, 400, 400}},
    {32, 4, {256, 512, 1024, 2048, 4096}},
}};

int32_t ValueAt(std::span<const uint8_t> bytes, std::size_t index, uint8_t bytesPerValue)
{
    uint32_t value = 0;
    for (uint8_t byte = bytesPerValue; byte > 0; --byte) {
        // Values arrive low byte first, so the loop starts at the last byte: 0x10, 0x27 gives
        // 0x2710, which is 10000.
        value = value << 8 | bytes[index * bytesPerValue + byte - 1];
    }
    return static_cast<int32_t>(value);
}

void MarkOutside(TSpectrumBuffer& spectrum, std::size_t first, std::size_t end)
{
    for (std::size_t channel = first; channel < end; ++channel) {
        spectrum.Counts[channel] = OutsideWindow;
    }
}

} // namespace

TSpectrumLayout LayoutOf(uint8_t resolution, uint8_t channelWidth)
{
    if (resolution < FirstResolution || resolution > LastResolution) {
        return {};
    }
    TSpectrumLayout layout;
    layout.Channels = static_cast<uint16_t>(1U << resolution);
    // A width without a row leaves Window and BytesPerValue at 0, and the layout then does not
    // count as partial.
    for (const TWindowRow& row : WindowTable) {
        if (row.ChannelWidth == channelWidth) {
            layout.Window = row.Windows[resolution - FirstResolution];
            layout.BytesPerValue = row.BytesPerValue;
        }
    }
    layout.Partial = layout.Window < layout.Channels && layout.Window > 0;
    return layout;
}

bool UnpackSpectrum(const TSpectrumLayout& layout, uint16_t offset, std::span<const uint8_t> bytes,
                    TSpectrumBuffer& spectrum)
{
    const std::size_t start = layout.Partial ? offset : 0;
    // Checked before anything is written, which keeps the old spectrum intact on failure.
    if (bytes.size() != std::size_t{layout.Window} * layout.BytesPerValue || start + layout.Window > MaxChannels) {
        return false;
    }
    if (layout.Partial) {
        MarkOutside(spectrum, 0, start);
        // At resolution 12, width 16 and offset 1000, the window of 400 fills channels 1000 to
        // 1399; 0 to 999 and 1400 to 4095 are marked.
        MarkOutside(spectrum, start + layout.Window, layout.Channels);
    }
    for (std::size_t value = 0; value < layout.Window; ++value) {
        spectrum.Counts[start + value] = ValueAt(bytes, value, layout.BytesPerValue);
    }
    spectrum.ChannelCount = layout.Channels;
    return true;
}

} // namespace morvane
