/*
 * Checks the conversions between the bytes of instrument replies and the packed description, setup
 * and state records, calling them directly without a simulated bus. Several tests fill a record
 * beforehand or apply two replies to it, to show which fields a reply overwrites and which it
 * leaves alone. The start time is also taken the other way, from the record back to the bytes of a
 * run command, so both directions must agree on byte order and year coding.
 */
#include "devices/replyfields.h"

#include "library/devices/packedvalue.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(ReplyFieldsTest, IdentifyFillsTheDescription)
{
    TDeviceDescription description{};
    // The serial number arrives low byte first: 0x34, 0x12 gives 0x1234.
    ApplyIdentify(description, {16, 5, 0x34, 0x12});
    EXPECT_EQ(Value(description.Group), 16);
    EXPECT_EQ(Value(description.DeviceType), 5);
    EXPECT_EQ(Value(description.SerialNumber), 0x1234);
}

// The low four bits of the byte are the resolution, the next two the delay less one, and the top
// two the width code, where width is 8 * (code + 1). 0x5A is 01 01 1010: width 16, delay 2,
// resolution 10.
struct ConfigCase {
    uint8_t config;
    uint8_t resolution;
    uint8_t delay;
    uint8_t width;
};

void PrintTo(const ConfigCase& c, std::ostream* out)
{
    *out << "config" << int{c.config};
}

class DeviceConfigTest : public testing::TestWithParam<ConfigCase> {};

TEST_P(DeviceConfigTest, StateReplyGivesTheSetup)
{
    TDeviceSetup setup{};
    // A value that the reply cannot supply, so that an overwritten preset time would show. The
    // offset comes low byte first, 0x10, 0x02 giving 0x0210.
    setup.PresetTime = 77;
    ApplyDeviceConfig(setup, {GetParam().config, 0x10, 0x02, wire::FlagPresetSet});
    EXPECT_EQ(Value(setup.Resolution), GetParam().resolution);
    EXPECT_EQ(Value(setup.DelayTime), GetParam().delay);
    EXPECT_EQ(Value(setup.ChannelWidth), GetParam().width);
    EXPECT_EQ(Value(setup.Offset), 0x0210);
    EXPECT_EQ(Value(setup.AutoMode), 1);
    EXPECT_EQ(Value(setup.PresetTime), 77U) << "a state reply carries no preset time";
}

INSTANTIATE_TEST_SUITE_P(Bytes, DeviceConfigTest,
                         testing::Values(ConfigCase{0x5A, 10, 2, 16}, ConfigCase{0xCC, 12, 1, 32},
                                         ConfigCase{0x3B, 11, 4, 8},
                                         ConfigCase{0x88, 8, 1, 24})); // width code 2 reads back as 24

TEST(ReplyFieldsTest, AutoModeFollowsThePresetFlag)
{
    TDeviceSetup setup{};
    // Starts out set, because the flag's absence must clear the field, not just leave it.
    setup.AutoMode = 1;
    ApplyDeviceConfig(setup, {0xCC, 0, 0, wire::FlagRunning});
    EXPECT_EQ(Value(setup.AutoMode), 0);
}

TEST(ReplyFieldsTest, StatusFlagsEachToTheirField)
{
    TDeviceState state{};
    ApplyStatusFlags(state, {0, 0, 0, wire::FlagRunning | wire::FlagOverflow});
    EXPECT_EQ(Value(state.Running), 1);
    EXPECT_EQ(Value(state.DataValid), 0);
    EXPECT_EQ(Value(state.Overflow), 1);
    EXPECT_EQ(Value(state.BatteryLow), 0);
    // Applied to the same record, so flags left over from the first reply would show up as Running
    // or Overflow still being 1.
    ApplyStatusFlags(state, {0, 0, 0, wire::FlagDataValid | wire::FlagBatteryLow});
    EXPECT_EQ(Value(state.Running), 0);
    EXPECT_EQ(Value(state.DataValid), 1);
    EXPECT_EQ(Value(state.Overflow), 0);
    EXPECT_EQ(Value(state.BatteryLow), 1);
}

struct YearCase {
    uint8_t code;
    uint16_t year;
};

void PrintTo(const YearCase& c, std::ostream* out)
{
    *out << "code" << int{c.code};
}

class YearCodeTest : public testing::TestWithParam<YearCase> {};

TEST_P(YearCodeTest, ReadsBackAsItsYear)
{
    EXPECT_EQ(YearFromCode(GetParam().code), GetParam().year);
}

// 97 and 98 are the two sides of the century boundary: 97 counts from 2000, 98 from 1900. The
// highest code still counts from 1900, 1900 + 255 = 2155.
INSTANTIATE_TEST_SUITE_P(Codes, YearCodeTest,
                         testing::Values(YearCase{97, 2097}, YearCase{98, 1998}, YearCase{16, 2016}, YearCase{0, 2000},
                                         YearCase{255, 2155}));

TEST(ReplyFieldsTest, YearCodesAsTheRunCommandSendsThem)
{
    EXPECT_EQ(YearCode(2016), 16);
    EXPECT_EQ(YearCode(1999), 99);
    EXPECT_EQ(YearCode(2000), 0);
}

TEST(ReplyFieldsTest, StartTimeReplyAndRunCommandShareTheOrder)
{
    TDeviceState state{};
    ApplyStartTime(state, {59, 25, 14, 1, 3, 98});
    EXPECT_EQ(Value(state.StartYear), 1998);
    EXPECT_EQ(Value(state.StartMonth), 3);
    EXPECT_EQ(Value(state.StartDay), 1);
    EXPECT_EQ(Value(state.StartHour), 14);
    EXPECT_EQ(Value(state.StartMinute), 25);
    EXPECT_EQ(Value(state.StartSecond), 59);
    const std::array<uint8_t, 6> expected = {59, 25, 14, 1, 3, 98};
    EXPECT_EQ(RunParameters(StartTimeOf(state)), expected);
}

// The preset time takes the first three bytes and the elapsed time the last three: 0x000E10 is
// 3600. All bits set must give 16777215, not a negative number.
TEST(ReplyFieldsTest, TimesAreTwentyFourBitsHighByteFirst)
{
    const TTimes times = DecodeTimes({0x01, 0x02, 0x03, 0x00, 0x0E, 0x10});
    EXPECT_EQ(times.Preset, 0x010203U);
    EXPECT_EQ(times.Elapsed, 3600U);
    EXPECT_EQ(DecodeTimes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).Elapsed, 16777215U);
}

} // namespace
} // namespace morvane
