// The energy axis of a spectrum diagram: the energy of display point j is
// j x KeVPerPoint + EnergyOffset, in keV, everywhere in a window.
#pragma once

#include "diagram/displayrecords.h"
#include "document/calibrationrecord.h"

#include <cstdint>
#include <optional>

namespace morvane {

float EnergyOfPoint(const TDisplayParams& params, int32_t point);

// keV per display point of a calibration: its energy range spread over its
// points. A calibration of fewer than two points takes the slope of its two
// calibration points instead, and 0 when they share one point.
float CalibrationKeVPerPoint(const TCalibrationRecord& calibration);

struct TFileAxis {
    float KeVPerPoint = 0;
    float EnergyOffset = 0;
};

// The axis of a spectrum file's stored energy range first..last over
// pointCount display points; nothing when the range is empty or there are
// fewer than two points to spread it over.
std::optional<TFileAxis> FileCalibrationAxis(float first, float last, int32_t pointCount);

} // namespace morvane
