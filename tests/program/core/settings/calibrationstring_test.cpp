/*
 * Checks both directions of the text form of a device calibration: a channel count, then two
 * points of channel and energy in angle brackets. Two tables drive the parser, one pairing each
 * text with the record it must give, the other listing texts that must give no record. A last test
 * formats a record and feeds the result to the parser again.
 */
#include "settings/calibrationstring.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

struct TAcceptedCase {
    const char* Text;
    int32_t Channels;
    int32_t Point1Channel;
    int32_t Point1Energy;
    int32_t Point2Channel;
    int32_t Point2Energy;
};

// Energies do not decide acceptance: one that is no number or exceeds 32 bits reads as 0. Blanks
// around a number, the text between the points and the text after the last bracket are ignored.
const TAcceptedCase AcceptedCases[] = {
    {"1024,<100,662>,<900,1460>", 1024, 100, 662, 900, 1460},
    {"256,<1,0>,<255,-5>", 256, 1, 0, 255, -5},
    {"4096,< 100 , 662 >,<  900,1460  >", 4096, 100, 662, 900, 1460},
    {" 512 ,<10,20>,<30,40>", 512, 10, 20, 30, 40},
    {"2048,<10,20>;<30,40>", 2048, 10, 20, 30, 40},
    {"2048,<10,20>,<30,40>trailing", 2048, 10, 20, 30, 40},
    {"2048,<10,20>,junk<30,40>", 2048, 10, 20, 30, 40},
    {"1024,<100,energy>,<900,1460>", 1024, 100, 0, 900, 1460},
    {"1024,<100,99999999999>,<900,1460>", 1024, 100, 0, 900, 1460},
};

TEST(DeviceCalibration, AcceptsWellFormedStrings)
{
    for (const TAcceptedCase& c : AcceptedCases) {
        SCOPED_TRACE(c.Text);
        const auto record = ParseDeviceCalibration(QString::fromLatin1(c.Text));
        // The lines below dereference the optional, so a refused text has to end the test here;
        // later rows then do not run.
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->Channels, c.Channels);
        EXPECT_EQ(record->Point1Channel, c.Point1Channel);
        EXPECT_EQ(record->Point1Energy, c.Point1Energy);
        EXPECT_EQ(record->Point2Channel, c.Point2Channel);
        EXPECT_EQ(record->Point2Energy, c.Point2Energy);
        // The text has no place for these four fields, so a parsed record holds 0 in them.
        EXPECT_EQ(record->DeviceId, 0);
        EXPECT_EQ(record->Offset, 0.0F);
        EXPECT_EQ(record->EnergyFirst, 0.0F);
        EXPECT_EQ(record->EnergyLast, 0.0F);
    }
}

// Channels are held to strict rules: the first is at least 1, the second is above the first and
// below the count. With 1024 channels 900 passes and 1024 does not. Counts of 1000, 0 and -1024
// are refused, and so is a channel in hexadecimal.
const char* const RefusedCases[] = {
    "",
    "garbage",
    "1024",
    "1024,",
    "1000,<100,662>,<900,1460>",
    "0,<100,662>,<900,1460>",
    "-1024,<100,662>,<900,1460>",
    "1024,<0,662>,<900,1460>",
    "1024,<-3,662>,<900,1460>",
    "1024,<300,662>,<100,1460>",
    "1024,<100,662>,<100,1460>",
    "1024,<100,662>,<1024,1460>",
    "1024,<1024,662>,<1025,1460>",
    "1024,<100,662>",
    "1024,<100,662>,",
    "1024,<100,662>,<900,1460",
    "1024,<100 662>,<900,1460>",
    "1024,>100,662<,<900,1460>",
    "1024,<x,662>,<900,1460>",
    "1024,<0x10,662>,<900,1460>",
    "1024,<99999999999,662>,<900,1460>",
    "1024,<                       100,662>,<900,1460>",
    "1024 extra text so long,<100,662>,<900,1460>",
    "<100,662>,<900,1460>",
    ",,,,<<<>>>",
};

TEST(DeviceCalibration, RefusesMalformedOrOutOfRangeStrings)
{
    for (const char* text : RefusedCases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseDeviceCalibration(QString::fromLatin1(text)).has_value());
    }
}

TEST(DeviceCalibration, FormatsWithoutBlanksAndParsesBack)
{
    // DeviceId and EnergyLast are set although the text cannot hold them; the expected string
    // shows that they leave no trace.
    const TCalibrationRecord record{.DeviceId = 7,
                                    .Point1Channel = 100,
                                    .Point1Energy = 662,
                                    .Point2Channel = 900,
                                    .Point2Energy = 1460,
                                    .Channels = 1024,
                                    .EnergyLast = 1.5F};
    const QString text = FormatDeviceCalibration(record);
    EXPECT_EQ(text, QStringLiteral("1024,<100,662>,<900,1460>"));
    const auto parsed = ParseDeviceCalibration(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Point2Energy, 1460);
}

} // namespace
} // namespace morvane
