// Whether an instrument can take a measurement setup, and the bytes that
// carry it. Plain functions, no bus.
#pragma once

#include "morvane_records.h"

#include <array>
#include <cstdint>
#include <optional>

namespace morvane {

// The configuration byte for the setup on an instrument whose current
// configuration byte is given, or nothing when the instrument cannot take the
// setup. The wide kind transfers the whole spectrum, so its offset is cleared.
std::optional<uint8_t> BuildDeviceConfig(uint8_t currentConfig, TDeviceSetup& setup);

// Preset seconds as sent: 24 bits, most significant byte first.
std::array<uint8_t, 3> PresetBytes(uint32_t seconds);

} // namespace morvane
