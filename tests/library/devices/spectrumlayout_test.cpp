/*
 * Checks how resolution and width determine the shape of a spectrum transfer, and how the received
 * bytes are spread over the channel counts. LayoutOf supplies the layout that UnpackSpectrum then
 * uses to check the byte count and place the window. The buffer is filled with a marker before
 * each unpacking test, so the tests can tell channels written, channels marked as not sent and
 * memory left alone.
 */
#include "devices/spectrumlayout.h"

#include "library/devices/packedvalue.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane {
namespace {

struct LayoutCase {
    uint8_t resolution;
    uint8_t width;
    TSpectrumLayout layout;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << "resolution" << int{c.resolution} << "_width" << int{c.width};
}

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

// There are 2^resolution channels. Widths 8 and 16 send at most 800 bytes: 512 one-byte counts go
// whole, while 512 two-byte counts would need 1024 bytes and are cut to 400 values. Width 32 is
// sent whole even at 4096 channels. Width 24 keeps its channel number but has an empty window, and
// a resolution outside 8 to 12 gives all zeros.
TEST_P(LayoutTest, WindowTable)
{
    const TSpectrumLayout layout = LayoutOf(GetParam().resolution, GetParam().width);
    EXPECT_EQ(layout.Channels, GetParam().layout.Channels);
    EXPECT_EQ(layout.Window, GetParam().layout.Window);
    EXPECT_EQ(layout.BytesPerValue, GetParam().layout.BytesPerValue);
    EXPECT_EQ(layout.Partial, GetParam().layout.Partial);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, LayoutTest,
    testing::Values(LayoutCase{8, 8, {256, 256, 1, false}}, LayoutCase{9, 8, {512, 512, 1, false}},
                    LayoutCase{10, 8, {1024, 800, 1, true}}, LayoutCase{12, 8, {4096, 800, 1, true}},
                    LayoutCase{8, 16, {256, 256, 2, false}}, LayoutCase{9, 16, {512, 400, 2, true}},
                    LayoutCase{12, 16, {4096, 400, 2, true}}, LayoutCase{8, 32, {256, 256, 4, false}},
                    LayoutCase{11, 32, {2048, 2048, 4, false}}, LayoutCase{12, 32, {4096, 4096, 4, false}},
                    LayoutCase{10, 24, {1024, 0, 0, false}}, LayoutCase{13, 32, {0, 0, 0, false}},
                    LayoutCase{7, 8, {0, 0, 0, false}}));

// Differs from 0 and from the -1 that marks channels outside a partial window, so neither clearing
// nor marking can pass for leaving a count alone.
constexpr int32_t Untouched = 7;

class UnpackTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int channel = 0; channel < MaxChannels; ++channel) {
            spectrum.Counts[channel] = Untouched;
        }
    }

    // Value j of the window is j + 1, sent in the given number of bytes.
    static std::vector<uint8_t> Ascending(std::size_t values, uint8_t bytesPerValue)
    {
        std::vector<uint8_t> bytes;
        for (std::size_t value = 1; value <= values; ++value) {
            for (uint8_t byte = 0; byte < bytesPerValue; ++byte) {
                // Low byte first. With one byte per value the higher bits are lost, so value 300
                // is sent as 44 and value 256 as 0.
                bytes.push_back(static_cast<uint8_t>(value >> (8 * byte)));
            }
        }
        return bytes;
    }

    bool SpectrumUntouched() const
    {
        for (int channel = 0; channel < MaxChannels; ++channel) {
            if (spectrum.Counts[channel] != Untouched) {
                return false;
            }
        }
        // The channel count starts at 0 and must stay there too; a refusal may not leave a record
        // that looks filled.
        return spectrum.ChannelCount == 0;
    }

    TSpectrumBuffer spectrum{};
};

TEST_F(UnpackTest, PartialWindowAtItsOffset)
{
    ASSERT_TRUE(UnpackSpectrum(LayoutOf(10, 8), 100, Ascending(800, 1), spectrum));
    EXPECT_EQ(Value(spectrum.ChannelCount), 1024);
    for (int channel = 0; channel < 100; ++channel) {
        EXPECT_EQ(Value(spectrum.Counts[channel]), -1) << channel;
    }
    // The window covers channels 100 to 899. Channel 100 holds 1, channel 355 holds 256 % 256 = 0,
    // and channel 899 holds 800 % 256 = 32.
    for (int channel = 100; channel < 900; ++channel) {
        EXPECT_EQ(Value(spectrum.Counts[channel]), (channel - 99) % 256) << channel;
    }
    for (int channel = 900; channel < 1024; ++channel) {
        EXPECT_EQ(Value(spectrum.Counts[channel]), -1) << channel;
    }
    // The first count past the 1024 channels of this resolution is not even marked with -1.
    EXPECT_EQ(Value(spectrum.Counts[1024]), Untouched);
}

TEST_F(UnpackTest, ByteCountThatDoesNotFitChangesNothing)
{
    const std::vector<uint8_t> bytes = Ascending(800, 1);
    // One byte short of the window; the next call is one whole value short, 16380 bytes instead of
    // 16384.
    EXPECT_FALSE(UnpackSpectrum(LayoutOf(10, 8), 100, std::span(bytes.data(), 799), spectrum));
    EXPECT_FALSE(UnpackSpectrum(LayoutOf(12, 32), 0, Ascending(4095, 4), spectrum));
    EXPECT_TRUE(SpectrumUntouched());
}

TEST_F(UnpackTest, WholeSpectrumIgnoresTheOffset)
{
    // The offset of 100 would push the last value past the buffer if it were applied to a whole
    // spectrum.
    ASSERT_TRUE(UnpackSpectrum(LayoutOf(12, 32), 100, Ascending(4096, 4), spectrum));
    EXPECT_EQ(Value(spectrum.ChannelCount), 4096);
    EXPECT_EQ(Value(spectrum.Counts[0]), 1);
    EXPECT_EQ(Value(spectrum.Counts[4095]), 4096);
}

TEST_F(UnpackTest, LeastSignificantByteFirst)
{
    const std::vector<uint8_t> sixteen = {0x34, 0x12};
    // The buffer must have the exact size of the layout, 256 channels of 2 bytes, or the unpacking
    // is refused before byte order matters.
    std::vector<uint8_t> bytes16(512);
    std::copy(sixteen.begin(), sixteen.end(), bytes16.begin());
    ASSERT_TRUE(UnpackSpectrum(LayoutOf(8, 16), 0, bytes16, spectrum));
    EXPECT_EQ(Value(spectrum.Counts[0]), 4660);

    std::vector<uint8_t> bytes32(1024);
    std::fill_n(bytes32.begin(), 4, 0xFF);
    const std::vector<uint8_t> mixed = {0x12, 0x34, 0x56, 0x78};
    std::copy(mixed.begin(), mixed.end(), bytes32.begin() + 4);
    ASSERT_TRUE(UnpackSpectrum(LayoutOf(8, 32), 0, bytes32, spectrum));
    // Four bytes of 0xFF fill the signed count completely and read as -1, the same value that
    // marks an unsent channel. In one byte, 0xFF stays 255, as checked at the end.
    EXPECT_EQ(Value(spectrum.Counts[0]), -1);
    EXPECT_EQ(Value(spectrum.Counts[1]), 0x78563412);

    std::vector<uint8_t> bytes8(256, 0xFF);
    ASSERT_TRUE(UnpackSpectrum(LayoutOf(8, 8), 0, bytes8, spectrum));
    EXPECT_EQ(Value(spectrum.Counts[0]), 255);
}

// A partial window is written at its offset; one that would reach past the
// last of the 4096 counts is refused and nothing is written.
struct OffsetCase {
    uint8_t resolution;
    uint8_t width;
    uint16_t offset;
    bool fits;
};

void PrintTo(const OffsetCase& c, std::ostream* out)
{
    *out << "resolution" << int{c.resolution} << "_width" << int{c.width} << "_offset" << c.offset;
}

class PartialWindowEndTest : public UnpackTest, public testing::WithParamInterface<OffsetCase> {};

TEST_P(PartialWindowEndTest, StaysInsideTheBuffer)
{
    const TSpectrumLayout layout = LayoutOf(GetParam().resolution, GetParam().width);
    const bool unpacked =
        UnpackSpectrum(layout, GetParam().offset, Ascending(layout.Window, layout.BytesPerValue), spectrum);
    EXPECT_EQ(unpacked, GetParam().fits);
    if (unpacked) {
        // The last value of the window equals its length, but one byte holds only its remainder:
        // 800 becomes 32, while 400 fits in two bytes.
        const int32_t last = layout.BytesPerValue == 1 ? layout.Window % 256 : layout.Window;
        EXPECT_EQ(Value(spectrum.Counts[GetParam().offset + layout.Window - 1]), last);
    } else {
        EXPECT_TRUE(SpectrumUntouched());
    }
}

// The limit is offset plus window against 4096: 3696 + 400 just fits, 3297 + 800 = 4097 does not.
// The offset 65535 guards against a sum kept in 16 bits, where 65535 + 400 would wrap to 399 and
// seem to fit.
INSTANTIATE_TEST_SUITE_P(Offsets, PartialWindowEndTest,
                         testing::Values(OffsetCase{12, 16, 3696, true}, OffsetCase{12, 16, 3697, false},
                                         OffsetCase{10, 8, 3296,
                                                    true}, // past the 1024 channels, still inside the buffer
                                         OffsetCase{10, 8, 3297, false}, OffsetCase{9, 16, 65535, false}));

} // namespace
} // namespace morvane
