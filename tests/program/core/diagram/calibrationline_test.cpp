/*
 * Checks the straight line that converts display points to energies. ParseCalibrationEntries turns
 * four typed texts into two calibration points, CalibrationPointsValid judges such points, and
 * ComputeCalibration makes the record with the line's offset and the energies at its first and
 * last point. Both channels and both energies must be at least 1 and rise from point 1 to point 2;
 * otherwise the result is empty.
 */
#include "diagram/calibrationline.h"
#include "diagram/energyaxis.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

struct TLineCase {
    const char* Name;
    TCalibrationPoints Points;
    int32_t Channels;
    float Offset;
    float EnergyFirst;
    float EnergyLast;
};

// The offset is Energy1 - slope x Channel1. For the second case the slope is (1460 - 662) / (900 -
// 100) = 0.9975, the offset 662 - 99.75 = 562.25, the first energy 562.25 + 0.9975 and the last
// 562.25 + 1024 x 0.9975 = 1583.69. With 0 channels the last energy is the offset itself.
const TLineCase LineCases[] = {
    {"one keV per point", {10, 100, 110, 200}, 512, 90.0F, 91.0F, 602.0F},
    {"caesium and potassium lines", {100, 662, 900, 1460}, 1024, 562.25F, 563.2475F, 1583.69F},
    {"falling below zero at point 0", {2, 10, 4, 30}, 256, -10.0F, 0.0F, 2550.0F},
    {"no points to spread over", {10, 100, 110, 200}, 0, 90.0F, 91.0F, 90.0F},
    {"a single point", {10, 100, 110, 200}, 1, 90.0F, 91.0F, 91.0F},
};

TEST(ComputeCalibration, TheLineThroughBothPoints)
{
    for (const TLineCase& c : LineCases) {
        SCOPED_TRACE(c.Name);
        const auto record = ComputeCalibration(c.Points, c.Channels, 7);
        ASSERT_TRUE(record.has_value());
        EXPECT_FLOAT_EQ(record->Offset, c.Offset);
        EXPECT_FLOAT_EQ(record->EnergyFirst, c.EnergyFirst);
        EXPECT_FLOAT_EQ(record->EnergyLast, c.EnergyLast);
        EXPECT_EQ(record->DeviceId, 7);
        EXPECT_EQ(record->Channels, c.Channels);
        EXPECT_EQ(record->Point1Channel, c.Points.Point1Channel);
        EXPECT_EQ(record->Point1Energy, c.Points.Point1Energy);
        EXPECT_EQ(record->Point2Channel, c.Points.Point2Channel);
        EXPECT_EQ(record->Point2Energy, c.Points.Point2Energy);
        const double slope = double(c.Points.Point2Energy - c.Points.Point1Energy) /
                             double(c.Points.Point2Channel - c.Points.Point1Channel);
        // Putting both channels back into the line must return their energies. The tolerance
        // covers the rounding of the offset to a float.
        EXPECT_NEAR(record->Offset + slope * c.Points.Point1Channel, c.Points.Point1Energy, 1e-3);
        EXPECT_NEAR(record->Offset + slope * c.Points.Point2Channel, c.Points.Point2Energy, 1e-3);
    }
}

TEST(ComputeCalibration, TheWindowsAxisHasTheSlopeOfThePoints)
{
    const auto record = ComputeCalibration({10, 100, 110, 200}, 512, 1);
    ASSERT_TRUE(record.has_value());
    // (200 - 100) / (110 - 10) = 1, which agrees with the record's ends: (602 - 91) / 511 = 1.
    EXPECT_FLOAT_EQ(CalibrationKeVPerPoint(*record), 1.0F);
}

struct TRefusedCase {
    const char* Name;
    TCalibrationPoints Points;
};

// Some of these would give a rising line and are still refused: with both points swapped the slope
// is -100 / -100 = 1, and channel 0 or negative values also leave it positive. Equal channels
// would divide by zero.
const TRefusedCase RefusedCases[] = {
    {"equal channels", {100, 100, 100, 200}},
    {"equal energies", {10, 100, 110, 100}},
    {"point 2 below point 1", {110, 200, 10, 100}},
    {"channels falling", {110, 100, 10, 200}},
    {"energies falling", {10, 200, 110, 100}},
    {"channel 0", {0, 100, 110, 200}},
    {"energy 0", {10, 0, 110, 200}},
    {"negative values", {-10, -5, 110, 200}},
    {"nothing entered", {0, 0, 0, 0}},
};

TEST(ComputeCalibration, RefusesPointsThatMakeNoRisingLine)
{
    for (const TRefusedCase& c : RefusedCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(CalibrationPointsValid(c.Points));
        EXPECT_FALSE(ComputeCalibration(c.Points, 512, 1).has_value());
    }
}

struct TEntryCase {
    const char* Channel1;
    const char* Energy1;
    const char* Channel2;
    const char* Energy2;
    bool Valid;
};

// A leading plus sign is accepted; blanks, fractions, exponents and the letter O are not.
// 99999999999 consists of digits but exceeds 32 bits. Entries that parse must still pass the rules
// for the points, so an energy of 0 or equal channels are refused here too.
const TEntryCase EntryCases[] = {
    {"10", "100", "110", "200", true},  {"+10", "100", "110", "200", true},  {"1", "1", "2", "2", true},
    {"-", "0", "-", "0", false}, // a panel before any pick
    {"10", "0", "110", "200", false},   {"10", "100", "110", "", false},     {"10", "1e2", "110", "200", false},
    {"10", "100", "110", "2OO", false}, {"10", " 100", "110", "200", false}, {"10", "100.5", "110", "200", false},
    {"10", "100", "10", "200", false},  {"10", "100", "110", "100", false},  {"10", "100", "99999999999", "200", false},
};

TEST(ParseCalibrationEntries, DecimalNumbersOfARisingLine)
{
    for (const TEntryCase& c : EntryCases) {
        SCOPED_TRACE(std::string(c.Channel1) + "," + c.Energy1 + "," + c.Channel2 + "," + c.Energy2);
        const auto points = ParseCalibrationEntries(QString::fromLatin1(c.Channel1), QString::fromLatin1(c.Energy1),
                                                    QString::fromLatin1(c.Channel2), QString::fromLatin1(c.Energy2));
        // An assertion and not an expectation, because the points are dereferenced below when the
        // case is valid.
        ASSERT_EQ(points.has_value(), c.Valid);
        if (c.Valid) {
            EXPECT_EQ(points->Point1Channel, QString::fromLatin1(c.Channel1).toInt());
            EXPECT_EQ(points->Point2Energy, QString::fromLatin1(c.Energy2).toInt());
        }
    }
}

} // namespace
} // namespace morvane
