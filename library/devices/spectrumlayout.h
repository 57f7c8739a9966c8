// Which part of a spectrum an instrument sends for a resolution and channel
// width, and how its bytes become counts. Plain functions, no bus.
#pragma once

#include "morvane_records.h"

#include <cstdint>
#include <span>

namespace morvane {

struct TSpectrumLayout {
    uint16_t Channels = 0; // 2 to the power of the resolution; 0 outside 8 to 12 bits
    uint16_t Window = 0;   // values sent, starting at the offset for a partial window
    uint8_t BytesPerValue = 0;
    bool Partial = false; // the window covers fewer channels than the spectrum has
};

TSpectrumLayout LayoutOf(uint8_t resolution, uint8_t channelWidth);

// Fills the spectrum from the bytes received. False, with the spectrum left as
// it was, when the byte count does not fit the window or a partial window would
// reach past the last channel the buffer holds.
bool UnpackSpectrum(const TSpectrumLayout& layout, uint16_t offset, std::span<const uint8_t> bytes,
                    TSpectrumBuffer& spectrum);

} // namespace morvane
