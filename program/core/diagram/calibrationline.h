// The two-point energy calibration: two display points, the energy of each in
// whole keV, and the straight line through them that labels a diagram's x
// axis in keV.
#pragma once

#include "document/calibrationrecord.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace morvane {

struct TCalibrationPoints {
    int32_t Point1Channel = 0;
    int32_t Point1Energy = 0;
    int32_t Point2Channel = 0;
    int32_t Point2Energy = 0;
};

TCalibrationPoints PointsOf(const TCalibrationRecord& record);

// Points that make a rising line: every value at least 1, point 2 above
// point 1 in its channel and in its energy.
bool CalibrationPointsValid(const TCalibrationPoints& points);

// The four entries as the operator sees them, each a decimal integer;
// nothing when one is not a number or the points are not valid.
std::optional<TCalibrationPoints> ParseCalibrationEntries(const QString& channel1, const QString& energy1,
                                                          const QString& channel2, const QString& energy2);

// The line through two valid points, over channels display points: its
// offset (keV at point 0), the energies at point 1 and at point channels, the
// points, channels and deviceId. Nothing for points that are not valid, so
// that no slope is ever taken over a run of zero.
std::optional<TCalibrationRecord> ComputeCalibration(const TCalibrationPoints& points, int32_t channels,
                                                     int32_t deviceId);

} // namespace morvane
