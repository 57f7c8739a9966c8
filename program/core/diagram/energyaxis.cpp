/*
 * Turns a stored energy range or a pair of calibration points into the step and offset of a
 * straight energy line.
 */
#include "diagram/energyaxis.h"

namespace morvane {

float EnergyOfPoint(const TDisplayParams& params, int32_t point)
{
    return static_cast<float>(point) * params.KeVPerPoint + params.EnergyOffset;
}

float CalibrationKeVPerPoint(const TCalibrationRecord& calibration)
{
    if (calibration.Channels > 1) {
        const long double range = static_cast<long double>(calibration.EnergyLast) - calibration.EnergyFirst;
        return static_cast<float>(range / (static_cast<long double>(calibration.Channels) - 1));
    }
    // Widened before subtracting, so channels far apart cannot overflow 32 bits.
    const int64_t points = int64_t{calibration.Point2Channel} - calibration.Point1Channel;
    if (points == 0) {
        return 0;
    }
    return static_cast<float>(static_cast<long double>(int64_t{calibration.Point2Energy} - calibration.Point1Energy) /
                              static_cast<long double>(points));
}

std::optional<TFileAxis> FileCalibrationAxis(float first, float last, int32_t pointCount)
{
    // Written as a negated less-than, so a NaN bound is turned away too.
    if (!(first < last) || pointCount < 2) {
        return std::nullopt;
    }
    const float step = (last - first) / static_cast<float>(pointCount - 1);
    // Points count from 1: 10..110 over 11 points gives step 10, offset 0.
    return TFileAxis{step, first - step};
}

} // namespace morvane
