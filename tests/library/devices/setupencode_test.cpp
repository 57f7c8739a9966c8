/*
 * Checks how a requested setup becomes the configuration byte for an instrument, or is refused.
 * The current configuration byte tells which kind of instrument it is, and that decides the
 * widths, delays and offsets allowed. The preset time is encoded separately into three bytes.
 */
#include "devices/setupencode.h"

#include "library/devices/packedvalue.h"

#include <gtest/gtest.h>

#include <optional>

namespace morvane {
namespace {

constexpr uint8_t NarrowConfig = 0x4A; // 16-bit counts, resolution 10
constexpr uint8_t WideConfig = 0xCC;   // 32-bit counts, resolution 12

struct SetupCase {
    const char* name;
    uint8_t currentConfig;
    TDeviceSetup setup;
    std::optional<uint8_t> config; // nothing: the instrument cannot take the setup
    // Looked at only when a byte is returned; in the refused cases the 0 is a filler.
    uint16_t offsetSent;
};

// Names the case in the test's name.
void PrintTo(const SetupCase& c, std::ostream* out)
{
    *out << c.name;
}

class BuildDeviceConfigTest : public testing::TestWithParam<SetupCase> {};

// A partial window must end within the spectrum: at resolution 10 and width 8 it holds 800 of 1024
// channels, so offset 224 fits and 225 does not. An accepted byte packs width code, delay less one
// and resolution: width 32, delay 4, resolution 12 give 11 11 1100, or 0xFC.
TEST_P(BuildDeviceConfigTest, ConfigByteOrRefusal)
{
    // A copy, because the call may change the setup it is given: for the wide kind, a requested
    // offset of 100 becomes 0.
    TDeviceSetup setup = GetParam().setup;
    EXPECT_EQ(BuildDeviceConfig(GetParam().currentConfig, setup), GetParam().config);
    if (GetParam().config) {
        EXPECT_EQ(Value(setup.Offset), GetParam().offsetSent);
    }
}

// Resolution, delay, width, offset, auto mode, preset.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BuildDeviceConfigTest,
    testing::Values(SetupCase{"NarrowWindowAtLastOffset", NarrowConfig, {10, 1, 8, 224, 0, 0}, 0x0A, 224},
                    SetupCase{"NarrowWindowPastLastChannel", NarrowConfig, {10, 1, 8, 225, 0, 0}, std::nullopt, 0},
                    SetupCase{"Narrow16BitLastOffset", NarrowConfig, {9, 2, 16, 112, 0, 0}, 0x59, 112},
                    SetupCase{"Narrow16BitPastLastChannel", NarrowConfig, {9, 2, 16, 113, 0, 0}, std::nullopt, 0},
                    SetupCase{"Narrow4096ChannelsLastOffset", NarrowConfig, {12, 1, 16, 3696, 0, 0}, 0x4C, 3696},
                    SetupCase{"Narrow4096ChannelsPastLast", NarrowConfig, {12, 1, 16, 3697, 0, 0}, std::nullopt, 0},
                    SetupCase{"NarrowWholeSpectrumKeepsOffset", NarrowConfig, {8, 1, 8, 500, 0, 0}, 0x08, 500},
                    SetupCase{"Narrow512Of512KeepsOffset", NarrowConfig, {9, 2, 8, 7, 0, 0}, 0x19, 7},
                    SetupCase{"NarrowRefuses32Bit", NarrowConfig, {10, 1, 32, 0, 0, 0}, std::nullopt, 0},
                    SetupCase{"NarrowRefusesDelay3", NarrowConfig, {10, 3, 8, 0, 0, 0}, std::nullopt, 0},
                    SetupCase{"NarrowRefusesDelay0", NarrowConfig, {10, 0, 8, 0, 0, 0}, std::nullopt, 0},
                    SetupCase{"RefusesResolution7", NarrowConfig, {7, 1, 8, 0, 0, 0}, std::nullopt, 0},
                    SetupCase{"RefusesResolution13", WideConfig, {13, 1, 32, 0, 0, 0}, std::nullopt, 0},
                    SetupCase{"WideClearsOffset", WideConfig, {12, 4, 32, 100, 1, 60}, 0xFC, 0},
                    SetupCase{"WideDelay1Resolution8", WideConfig, {8, 1, 32, 0, 0, 0}, 0xC8, 0},
                    SetupCase{"WideRefuses16Bit", WideConfig, {12, 1, 16, 0, 0, 0}, std::nullopt, 0},
                    SetupCase{"WideRefusesDelay5", WideConfig, {12, 5, 32, 0, 0, 0}, std::nullopt, 0}));

TEST(PresetBytesTest, MostSignificantFirst)
{
    // The largest time three bytes can carry.
    const std::array<uint8_t, 3> largest = {0xFF, 0xFF, 0xFF};
    const std::array<uint8_t, 3> mixed = {0x12, 0x34, 0x56};
    EXPECT_EQ(PresetBytes(16777215), largest);
    EXPECT_EQ(PresetBytes(0x123456), mixed);
}

} // namespace
} // namespace morvane
