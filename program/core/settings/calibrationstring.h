// A device's calibration as the settings file keeps it under its "CalDev"
// key: the channel count and two points, e.g. 1024,<100,662>,<900,1460>.
#pragma once

#include "document/calibrationrecord.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace morvane {

QString FormatDeviceCalibration(const TCalibrationRecord& record);

// Channels and the four point values of a valid string; every other field 0.
// Nothing when the channel count is not 256 to 4096 in powers of two, or the
// point channels are not 0 < Point1Channel < Point2Channel < Channels. The
// energies are not checked here.
std::optional<TCalibrationRecord> ParseDeviceCalibration(const QString& text);

} // namespace morvane
