// A two-point energy calibration: the device window's, the calibration
// panel's, the settings' default, and what the spectrum files and the printed
// protocol carry. Every field is four bytes, so the layout has no padding.
#pragma once

#include <cstdint>
#include <type_traits>

namespace morvane {

struct TCalibrationRecord {
    int32_t DeviceId = 0;      // node; 0 for a calibration made in a spectrum-file window
    int32_t Point1Channel = 0; // display points and whole keV
    int32_t Point1Energy = 0;
    int32_t Point2Channel = 0;
    int32_t Point2Energy = 0;
    int32_t Channels = 0;  // display points the calibration covers
    float Offset = 0;      // keV at point 0
    float EnergyFirst = 0; // keV at point 1
    float EnergyLast = 0;  // keV at point Channels
};

static_assert(sizeof(TCalibrationRecord) == 36);
static_assert(std::is_standard_layout_v<TCalibrationRecord>);

} // namespace morvane
