// The bulk transfer of a spectrum for each count width and window.
#include "platform/simulator/busclient.h"
#include "simulator/channelwindow.h"
#include "wire/wireformat.h"

#include <gtest/gtest.h>

namespace morvane::sim {
namespace {

using namespace std::chrono_literals;
using test::BusClient;

// The first three fields configure an instrument, the others are what its transfer must then show.
// The low four bits of config are the resolution, so 0x0A gives 2^10 = 1024 channels. The top two
// bits select the count width: 0, 1 and 3 give 1, 2 and 4 bytes per value.
struct WindowCase {
    uint8_t node; // 1: 7331-1 (wide), 2: 7321-0 (narrow)
    uint8_t config;
    uint16_t offset;
    uint8_t bytesPerValue;
    uint32_t channels;
    uint32_t windowStart;
    uint32_t windowSize;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WindowCase. The int{} casts keep the uint8_t fields from being written as characters, and
// std::dec undoes std::hex, which would otherwise also apply to the offset.
void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << "node " << int{c.node} << " config 0x" << std::hex << int{c.config} << std::dec << " offset " << c.offset;
}

class SpectrumTransfer : public ::testing::TestWithParam<WindowCase> {
protected:
    VirtualBus bus{defaultInstruments()};
    BusClient client{bus};

    // Configures the instrument and measures for a while, so that the
    // window holds counts.
    void measure(const WindowCase& c)
    {
        // The offset travels low byte first: 2000 is 0x07D0 and is sent as 0xD0, 0x07.
        const auto offsetLow = static_cast<uint8_t>(c.offset);
        const auto offsetHigh = static_cast<uint8_t>(c.offset >> 8);
        client.transact(c.node, {wire::CmdSetConfig, c.config, offsetLow, offsetHigh});
        client.transact(c.node, {wire::CmdRun, 0, 0, 12, 1, 6, 24});
        bus.advance(300s);
        // The measurement is stopped before a test takes its copy of the counts, because that copy
        // is later compared with what the transfer sends.
        client.transact(c.node, {wire::CmdStop, c.config});
    }
};

TEST_P(SpectrumTransfer, SendsTheWindowLittleEndianInFullFramesThenTheEndReply)
{
    const WindowCase c = GetParam();
    measure(c);
    const std::vector<uint32_t> held = bus.spectrum(c.node);
    ASSERT_EQ(held.size(), c.channels);

    const test::Transfer transfer = test::readSpectrum(client, c.node);
    ASSERT_TRUE(transfer.end);
    EXPECT_EQ(transfer.end->id, 0x300u + 16u * c.node);
    EXPECT_EQ(transfer.end->data[0], wire::ReplyDataEnd);
    // The window sizes in the cases all come to a multiple of 8 bytes, for example 400 values of 2
    // bytes = 800 bytes = 100 frames. That is why the loop below can demand length 8 of the last
    // frame too.
    ASSERT_EQ(transfer.payload.size(), std::size_t{c.windowSize} * c.bytesPerValue);
    for (const Frame& frame : transfer.bulkFrames) {
        EXPECT_EQ(frame.id, 0x400u + 16u * c.node);
        EXPECT_EQ(frame.length, 8);
    }
    const std::vector<uint32_t> values = test::unpack(transfer.payload, c.bytesPerValue);
    // The transfer carries the window alone, so the same range is cut from the held spectrum: for
    // offset 100 and size 800 these are channels 100 to 899.
    const std::vector<uint32_t> window(held.begin() + c.windowStart, held.begin() + c.windowStart + c.windowSize);
    EXPECT_EQ(values, window);
    // Two windows of zeros would compare equal as well; this makes sure that real counts were
    // transferred.
    EXPECT_GT(*std::max_element(values.begin(), values.end()), 0u);
}

TEST_P(SpectrumTransfer, HoldsNothingOutsideTheWindow)
{
    const WindowCase c = GetParam();
    measure(c);
    const std::vector<uint32_t> held = bus.spectrum(c.node);
    for (uint32_t channel = 0; channel < held.size(); ++channel) {
        // With 1024 channels and a window of 800 at 100, this checks channels 0 to 99 and 900 to
        // 1023. Cases whose window is the full spectrum have nothing to check here.
        if (channel < c.windowStart || channel >= c.windowStart + c.windowSize) {
            ASSERT_EQ(held[channel], 0u) << "channel " << channel;
        }
    }
}

// Windows of 1 and 2 byte counts end at 800 bytes, which is 800 or 400 values; smaller spectra fit
// whole. With 4 byte counts the window is the full spectrum, whatever the offset.
INSTANTIATE_TEST_SUITE_P(EachWidthAndWindow, SpectrumTransfer,
                         ::testing::Values(WindowCase{2, 0x08, 0, 1, 256, 0, 256},      // 8 bit, resolution 8
                                           WindowCase{2, 0x19, 0, 1, 512, 0, 512},      // 8 bit, resolution 9, delay 2
                                           WindowCase{2, 0x0A, 100, 1, 1024, 100, 800}, // 8 bit, partial at an offset
                                           WindowCase{2, 0x0C, 2000, 1, 4096, 2000, 800}, // 8 bit, resolution 12
                                           WindowCase{2, 0x48, 0, 2, 256, 0, 256},        // 16 bit, resolution 8
                                           WindowCase{2, 0x49, 112, 2, 512, 112, 400},    // 16 bit, partial
                                           WindowCase{2, 0x4C, 2300, 2, 4096, 2300, 400}, // 16 bit, resolution 12
                                           WindowCase{1, 0xC8, 0, 4, 256, 0, 256},        // 32 bit, resolution 8
                                           WindowCase{1, 0xEA, 100, 4, 1024, 0, 1024}, // 32 bit, offset has no effect
                                           WindowCase{1, 0xFC, 0, 4, 4096, 0, 4096})); // 32 bit, delay 4, full

TEST(SpectrumTransferSize, FullThirtyTwoBitSpectrumIs2048FramesOf8Bytes)
{
    VirtualBus bus{defaultInstruments()};
    BusClient client{bus};
    // Read without configuring or measuring first, so this is the size an instrument sends from
    // its initial state: 4096 channels x 4 bytes = 16384 bytes = 2048 frames of 8.
    const test::Transfer transfer = test::readSpectrum(client, 1);
    EXPECT_EQ(transfer.bulkFrames.size(), 2048u);
    EXPECT_EQ(transfer.payload.size(), wire::SpectrumBytesMax);
}

TEST(SpectrumTransferSize, ACountWidthWithoutValuesSendsOnlyTheEndReply)
{
    VirtualBus bus{defaultInstruments()};
    BusClient client{bus};
    // The top two bits of 0x8C are 2, the one width setting without values. The resolution is
    // still 12, so the width alone empties the transfer.
    client.transact(1, {wire::CmdSetConfig, 0x8C, 0, 0});
    const test::Transfer transfer = test::readSpectrum(client, 1);
    EXPECT_TRUE(transfer.payload.empty());
    ASSERT_TRUE(transfer.end);
    EXPECT_EQ(transfer.end->data[0], wire::ReplyDataEnd);
}

// A histogram whose detector channels 0..binning-1 (channel 0 at the
// resolution) add up to the given count.
Histogram histogramWithFirstChannel(uint64_t count)
{
    Histogram histogram(DetectorChannels, 0);
    histogram[0] = count;
    return histogram;
}

struct MaximumCase {
    uint8_t config;
    uint32_t maxCount;
};

void PrintTo(const MaximumCase& c, std::ostream* os)
{
    *os << "maximum " << c.maxCount;
}

class CountMaximum : public ::testing::TestWithParam<MaximumCase> {};

// The maximum itself is still a valid count; overflow begins one above it. The window starts at
// offset 0, so its first value is channel 0, which the histogram helper fills.
TEST_P(CountMaximum, ACountPastTheMaximumStaysThereAndOverflows)
{
    const ChannelWindow window = channelWindow(GetParam().config, 0);
    EXPECT_EQ(window.maxCount, GetParam().maxCount);
    const Histogram atMaximum = histogramWithFirstChannel(GetParam().maxCount);
    EXPECT_FALSE(passesMaximum(atMaximum, window));
    EXPECT_EQ(windowCounts(atMaximum, window)[0], GetParam().maxCount);
    const Histogram past = histogramWithFirstChannel(uint64_t{GetParam().maxCount} + 1000);
    EXPECT_TRUE(passesMaximum(past, window));
    EXPECT_EQ(windowCounts(past, window)[0], GetParam().maxCount);
}

// The 32 bit maximum is the largest signed value, 2147483647, and not 4294967295.
INSTANTIATE_TEST_SUITE_P(EachWidth, CountMaximum,
                         ::testing::Values(MaximumCase{0x0A, 255}, MaximumCase{0x4A, 65535},
                                           MaximumCase{0xCC, 0x7FFFFFFF}));

TEST(CountMaximum, EightBitInstrumentOverflowsAfterALongRunAndSendsTheMaximum)
{
    VirtualBus bus{defaultInstruments()};
    BusClient client{bus};
    client.transact(2, {wire::CmdRun, 0, 0, 12, 1, 6, 24});
    bus.advance(2000s);
    // Compared for equality, so a further flag would fail the test. FlagRunning is expected beside
    // FlagOverflow: overflowing does not end the measurement.
    EXPECT_EQ(client.transact(2, {wire::CmdReadState}).data[4],
              wire::FlagRunning | wire::FlagDataValid | wire::FlagOverflow);
    // One byte cannot hold more than 255, so finding 255 shows that the fullest channel stays at
    // the maximum.
    const std::vector<uint32_t> values = test::unpack(test::readSpectrum(client, 2).payload, 1);
    EXPECT_EQ(*std::max_element(values.begin(), values.end()), 255u);
}

} // namespace
} // namespace morvane::sim
