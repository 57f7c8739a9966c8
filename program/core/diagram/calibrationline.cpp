/*
 * Turns two points with known energies into the straight line that labels an axis in keV. Text
 * entries are parsed and checked first, and ComputeCalibration checks its points again, so callers
 * that skip the parsing are held to the same rule. The record keeps the points, the offset and the
 * energies at both ends, but is given no slope.
 */
#include "diagram/calibrationline.h"

#include "settings/inivalues.h"

namespace morvane {

TCalibrationPoints PointsOf(const TCalibrationRecord& record)
{
    return {record.Point1Channel, record.Point1Energy, record.Point2Channel, record.Point2Energy};
}

bool CalibrationPointsValid(const TCalibrationPoints& p)
{
    return p.Point1Channel >= 1 && p.Point2Channel >= 1 && p.Point1Channel < p.Point2Channel && p.Point1Energy >= 1 &&
           p.Point2Energy >= 1 && p.Point1Energy < p.Point2Energy;
}

std::optional<TCalibrationPoints> ParseCalibrationEntries(const QString& channel1, const QString& energy1,
                                                          const QString& channel2, const QString& energy2)
{
    const auto c1 = ParseDecimalInteger(channel1);
    const auto e1 = ParseDecimalInteger(energy1);
    const auto c2 = ParseDecimalInteger(channel2);
    const auto e2 = ParseDecimalInteger(energy2);
    // Tests whether each number could be read, not its value: an entry of 0 passes here and is
    // refused by CalibrationPointsValid.
    if (!c1 || !e1 || !c2 || !e2) {
        return std::nullopt;
    }
    const TCalibrationPoints points{*c1, *e1, *c2, *e2};
    if (!CalibrationPointsValid(points)) {
        return std::nullopt;
    }
    return points;
}

// The slope is rounded to four bytes before the offset is taken from it, and
// every energy is worked out in extended precision from those two.
std::optional<TCalibrationRecord> ComputeCalibration(const TCalibrationPoints& points, int32_t channels,
                                                     int32_t deviceId)
{
    if (!CalibrationPointsValid(points)) {
        return std::nullopt;
    }
    const int32_t energyRise = points.Point2Energy - points.Point1Energy; // both at least 1: no overflow
    const int32_t channelRun = points.Point2Channel - points.Point1Channel;
    // The cast comes before the division, so a rise of 500 over a run of 200 gives 2.5 and not 2.
    const auto slope = static_cast<float>(static_cast<long double>(energyRise) / channelRun);
    // Points 100 at 200 keV and 300 at 800 keV give slope 3 and offset 800 - 900 = -100. The
    // energy at point 1 is then -97, so a valid line may start below zero.
    const auto offset =
        static_cast<float>(points.Point2Energy - points.Point2Channel * static_cast<long double>(slope));
    TCalibrationRecord record;
    record.DeviceId = deviceId;
    record.Point1Channel = points.Point1Channel;
    record.Point1Energy = points.Point1Energy;
    record.Point2Channel = points.Point2Channel;
    record.Point2Energy = points.Point2Energy;
    record.Channels = channels;
    record.Offset = offset;
    record.EnergyFirst = static_cast<float>(static_cast<long double>(slope) + offset);
    record.EnergyLast = static_cast<float>(channels * static_cast<long double>(slope) + offset);
    return record;
}

} // namespace morvane
