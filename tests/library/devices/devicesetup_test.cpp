// Setting up the two kinds of instrument: what each takes, what it refuses,
// and what reaches the instrument.
#include "library/api/simulatedlibrary.h"

#include "wire/wireformat.h"

#include <optional>

namespace morvane {
namespace {

constexpr uint8_t WideAsLoaded = 0xCC;   // resolution 12, delay 1, 32-bit counts
constexpr uint8_t NarrowAsLoaded = 0x0A; // resolution 10, delay 1, 8-bit counts

// One setup sent to one instrument, with the expected result and what the instrument holds
// afterwards. The held values are listed separately because they can differ from those sent even
// on success: the wide instrument is sent offset 100 and holds 0.
struct SetupCase {
    const char* name;
    int32_t node;
    TDeviceSetup setup; // resolution, delay, width, offset, auto mode, preset
    int32_t result;
    uint8_t configHeld; // the instrument's configuration afterwards
    uint16_t offsetHeld;
    std::optional<uint32_t> presetHeld; // nothing: no preset set
};

// Names the case in the test's name.
void PrintTo(const SetupCase& c, std::ostream* out)
{
    *out << c.name;
}

// The setup a configuration byte stands for, as the instrument holds it.
TDeviceSetup SetupHeld(uint8_t config, uint16_t offset)
{
    // The low four bits are the resolution, the next two the delay less one, and the top two the
    // width in bytes less one. For example, 0xDB gives resolution 11, delay 1 + 1 = 2 and width (3
    // + 1) * 8 = 32. Auto mode and preset are not part of this byte and stay zero.
    return TDeviceSetup{static_cast<uint8_t>(config & 0x0F),
                        static_cast<uint8_t>(((config >> 4) & 3) + 1),
                        static_cast<uint8_t>(((config >> 6) + 1) * 8),
                        offset,
                        0,
                        0};
}

class DeviceSetupTest : public SimulatedLibraryTest, public testing::WithParamInterface<SetupCase> {
protected:
    void SetUp() override
    {
        // The base class has to prepare the simulated bus before Scan can look for instruments on
        // it.
        SimulatedLibraryTest::SetUp();
        Scan();
    }
};

TEST_P(DeviceSetupTest, ReachesTheInstrumentOrIsRefused)
{
    const SetupCase& c = GetParam();
    EXPECT_EQ(MorvaneDeviceSetup(c.node, c.setup), c.result);
    // The returned code must also be the one kept for a later query.
    EXPECT_EQ(MorvaneGetDeviceError(), c.result);
    // A copy taken from the simulated instrument itself, after the call, so the checks do not rely
    // on what the library has stored.
    const sim::InstrumentStatus held = *bus->instrument(static_cast<uint8_t>(c.node));
    EXPECT_EQ(held.deviceConfig, c.configHeld);
    EXPECT_EQ(held.offset, c.offsetHeld);
    // Compares both ways: a preset that was set although none was expected fails as well.
    EXPECT_EQ((held.statusFlags & wire::FlagPresetSet) != 0, c.presetHeld.has_value());
    if (c.presetHeld) {
        EXPECT_EQ(held.presetSeconds, *c.presetHeld);
    }
}

// After a refusal the records are read back from the instrument; after a
// setup that was taken they hold what was sent.
TEST_P(DeviceSetupTest, StoredSetupFollowsTheInstrument)
{
    const SetupCase& c = GetParam();
    // The result is left aside here, since the test above checks it for the same cases.
    MorvaneDeviceSetup(c.node, c.setup);
    const TDeviceSetup stored = SetupOf(c.node);
    // The expected setup is built from what the instrument holds, not from what was sent, so one
    // comparison serves taken and refused setups.
    const TDeviceSetup held = SetupHeld(c.configHeld, c.offsetHeld);
    EXPECT_EQ(Value(stored.Resolution), Value(held.Resolution));
    EXPECT_EQ(Value(stored.DelayTime), Value(held.DelayTime));
    EXPECT_EQ(Value(stored.ChannelWidth), Value(held.ChannelWidth));
    EXPECT_EQ(Value(stored.Offset), Value(held.Offset));
    // Holds for refused setups too: the data does not count as valid after either outcome.
    EXPECT_EQ(Value(StateOf(c.node).DataValid), 0);
}

// A refusal normally leaves the loaded configuration, but a preset of 16777216, one above the
// largest accepted, returns 4 with the new configuration 0xC8 already in place. For the narrow
// instrument at resolution 10 with 8-bit counts, 224 is the last offset taken and 225 is refused.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DeviceSetupTest,
    testing::Values(
        SetupCase{"WideWithPreset", WideNode, {12, 4, 32, 100, 1, 3600}, 0, 0xFC, 0, 3600},
        SetupCase{"WideWithoutPreset", WideNode, {11, 2, 32, 0, 0, 3600}, 0, 0xDB, 0, std::nullopt},
        SetupCase{"WideLargestPreset", WideNode, {8, 1, 32, 0, 1, 16777215}, 0, 0xC8, 0, 16777215},
        SetupCase{"WidePresetTooLarge", WideNode, {8, 1, 32, 0, 1, 16777216}, 4, 0xC8, 0, std::nullopt},
        SetupCase{"WideRefuses16Bit", WideNode, {12, 1, 16, 0, 0, 0}, 4, WideAsLoaded, 0, std::nullopt},
        SetupCase{"WideRefusesDelay5", WideNode, {12, 5, 32, 0, 0, 0}, 4, WideAsLoaded, 0, std::nullopt},
        SetupCase{"NarrowLastOffset", NarrowNode, {10, 1, 8, 224, 0, 0}, 0, 0x0A, 224, std::nullopt},
        SetupCase{"NarrowOffsetTooLarge", NarrowNode, {10, 1, 8, 225, 0, 0}, 4, NarrowAsLoaded, 0, std::nullopt},
        SetupCase{"Narrow16Bit", NarrowNode, {9, 2, 16, 112, 0, 0}, 0, 0x59, 112, std::nullopt},
        SetupCase{"Narrow16BitAt4096", NarrowNode, {12, 1, 16, 3696, 0, 0}, 0, 0x4C, 3696, std::nullopt},
        SetupCase{"NarrowWholeSpectrumKeepsOffset", NarrowNode, {8, 2, 8, 40, 0, 0}, 0, 0x18, 40, std::nullopt},
        SetupCase{"NarrowRefuses32Bit", NarrowNode, {10, 1, 32, 0, 0, 0}, 4, NarrowAsLoaded, 0, std::nullopt},
        SetupCase{"NarrowRefusesDelay3", NarrowNode, {10, 3, 8, 0, 0, 0}, 4, NarrowAsLoaded, 0, std::nullopt},
        SetupCase{"RefusesResolution13", NarrowNode, {13, 1, 8, 0, 0, 0}, 4, NarrowAsLoaded, 0, std::nullopt}));

using DeviceSetupRefusalTest = SimulatedLibraryTest;

TEST_F(DeviceSetupRefusalTest, NotWhileRunning)
{
    Scan();
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    // Result 3 stands for an instrument that cannot take a setup now, unlike 4 for values it does
    // not accept; this setup would be valid on a stopped one.
    EXPECT_EQ(MorvaneDeviceSetup(WideNode, TDeviceSetup{10, 1, 32, 0, 0, 0}), 3);
    EXPECT_EQ(bus->instrument(WideNode)->deviceConfig, WideAsLoaded);
    EXPECT_EQ(Value(StateOf(WideNode).Running), 1);
}

TEST_F(DeviceSetupRefusalTest, NotWithBatteryLow)
{
    Scan();
    // Set after the scan, so the setup call has to learn of it from the instrument. The stored
    // state shows it afterwards.
    bus->setBatteryLow(NarrowNode, true);
    EXPECT_EQ(MorvaneDeviceSetup(NarrowNode, TDeviceSetup{8, 1, 8, 0, 0, 0}), 3);
    EXPECT_EQ(Value(StateOf(NarrowNode).BatteryLow), 1);
}

TEST_F(DeviceSetupRefusalTest, ReadBackFailsToo)
{
    Scan();
    // The node vanishes after the scan, so neither the setup nor the reading back that follows a
    // failure gets an answer. The caller sees 1, not the code of a refusal.
    bus->setNodeFault(WideNode, sim::NodeFault::Absent);
    EXPECT_EQ(MorvaneDeviceSetup(WideNode, TDeviceSetup{10, 1, 32, 0, 0, 0}), 1);
}

} // namespace
} // namespace morvane
