/*
 * Checks how the energy step per point is derived, once from a calibration record and once from a
 * stored energy range. Tables of cases feed the record function and the refusals of the range
 * function, and one test works out a full axis. Too few points or a range without width must lead
 * to a fallback slope, a zero step or no axis.
 */
#include "diagram/energyaxis.h"

#include "diagram/calibrationline.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

TCalibrationRecord Calibration(int32_t channels, float first, float last, TCalibrationPoints points)
{
    TCalibrationRecord record;
    record.Channels = channels;
    record.EnergyFirst = first;
    record.EnergyLast = last;
    record.Point1Channel = points.Point1Channel;
    record.Point1Energy = points.Point1Energy;
    record.Point2Channel = points.Point2Channel;
    record.Point2Energy = points.Point2Energy;
    return record;
}

struct TKeVCase {
    const char* Name;
    TCalibrationRecord Calibration;
    float KeVPerPoint;
};

// With two or more channels the step is the energy range over the gaps between the points: (602 -
// 91) / 511 = 1. Below two channels it is the slope of the calibration points, so zero channels
// give (200 - 100) / (60 - 10) = 2, and calibration points on the same channel give 0.
const TKeVCase KeVCases[] = {
    {"the energy range over its points", Calibration(512, 91.0F, 602.0F, {10, 100, 110, 200}), 1.0F},
    {"two points", Calibration(2, 10.0F, 12.5F, {1, 10, 2, 12}), 2.5F},
    {"one point: the slope of the calibration points", Calibration(1, 91.0F, 91.0F, {10, 100, 110, 200}), 1.0F},
    {"no points: the same", Calibration(0, 91.0F, 90.0F, {10, 100, 60, 200}), 2.0F},
    {"no points and one calibration point", Calibration(0, 0.0F, 0.0F, {10, 100, 10, 200}), 0.0F},
    {"negative count", Calibration(-3, 0.0F, 0.0F, {10, 100, 20, 150}), 5.0F},
    {"equal energies", Calibration(512, 50.0F, 50.0F, {10, 50, 110, 50}), 0.0F},
};

TEST(CalibrationKeVPerPoint, NeverDividesByZero)
{
    for (const TKeVCase& c : KeVCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FLOAT_EQ(CalibrationKeVPerPoint(c.Calibration), c.KeVPerPoint);
    }
}

TEST(FileCalibrationAxis, AStoredRangeOverTheBinnedPoints)
{
    const auto axis = FileCalibrationAxis(100.0F, 1100.0F, 512);
    ASSERT_TRUE(axis.has_value());
    EXPECT_FLOAT_EQ(axis->KeVPerPoint, 1000.0F / 511.0F);
    // The offset lies one step before the start, so offset plus 1 step is 100 and offset plus 512
    // steps is 1100.
    EXPECT_FLOAT_EQ(axis->EnergyOffset, 100.0F - 1000.0F / 511.0F);
}

struct TNoAxisCase {
    float First;
    float Last;
    int32_t PointCount;
};

// A single point leaves no gap to divide by; the last two rows have a range of zero and a falling
// one.
const TNoAxisCase NoAxisCases[] = {
    {100.0F, 1100.0F, 1}, {100.0F, 1100.0F, 0}, {100.0F, 1100.0F, -4}, {100.0F, 100.0F, 512}, {1100.0F, 100.0F, 512},
};

TEST(FileCalibrationAxis, NoneForAnEmptyRangeOrTooFewPoints)
{
    for (const TNoAxisCase& c : NoAxisCases) {
        SCOPED_TRACE(std::to_string(c.First) + ".." + std::to_string(c.Last) + " over " + std::to_string(c.PointCount));
        EXPECT_FALSE(FileCalibrationAxis(c.First, c.Last, c.PointCount).has_value());
    }
}

} // namespace
} // namespace morvane
