// The spectrum of each channel width and window as the library hands it out:
// the instrument's counts inside the window, -1 outside it.
#include "library/api/simulatedlibrary.h"

#include "wire/wireformat.h"

#include <vector>

namespace morvane {
namespace {

// One measurement and what its spectrum must look like. The count of channels is two to the power
// of the first setup value, so 12 gives 4096 and 8 gives 256.
struct SpectrumCase {
    const char* name;
    int32_t node;
    TDeviceSetup setup;
    uint16_t channels;
    // The window starts at the fourth setup value and is half-open: start 100 and end 900 mean
    // that channels 100 to 899 carry counts.
    uint16_t windowStart;
    uint16_t windowEnd; // one past the last channel sent
};

// Names the case in the test's name.
void PrintTo(const SpectrumCase& c, std::ostream* out)
{
    *out << c.name;
}

// Takes its parameter through WithParamInterface because SimulatedLibraryTest already brings the
// test base class; TestWithParam would bring in a second one.
class SpectrumReadTest : public SimulatedLibraryTest, public testing::WithParamInterface<SpectrumCase> {
protected:
    void SetUp() override
    {
        SimulatedLibraryTest::SetUp();
        Scan();
    }

    // Set up, measure and stop, so that the counts no longer change.
    void Measure(const SpectrumCase& c)
    {
        ASSERT_EQ(MorvaneDeviceSetup(c.node, c.setup), 0);
        ASSERT_EQ(MorvaneDeviceStart(c.node), 0);
        AdvanceSeconds(20);
        ASSERT_EQ(MorvaneDeviceStop(c.node), 0);
    }

    void ExpectInstrumentCounts(const SpectrumCase& c, const TSpectrumBuffer& spectrum) const
    {
        // The size check must come before the loop, which indexes the held counts up to the case's
        // number of channels.
        const std::vector<uint32_t> held = bus->spectrum(static_cast<uint8_t>(c.node));
        ASSERT_EQ(held.size(), c.channels);
        EXPECT_EQ(Value(spectrum.ChannelCount), c.channels);
        int64_t sum = 0;
        for (uint16_t channel = 0; channel < c.channels; ++channel) {
            // For Narrow8BitWindow, channel 99 must read -1, channels 100 to 899 the held count,
            // and channel 900 -1 again.
            const bool inside = channel >= c.windowStart && channel < c.windowEnd;
            const int32_t expected = inside ? static_cast<int32_t>(held[channel]) : -1;
            ASSERT_EQ(Value(spectrum.Counts[channel]), expected) << "channel " << channel;
            sum += inside ? held[channel] : 0;
        }
        // A measurement that counted nothing would match with zeros all through the window, so at
        // least one count is demanded.
        EXPECT_GT(sum, 0);
    }
};

// Passes 0 as the second argument, so the spectrum handed out is the one the library holds after
// the stop.
TEST_P(SpectrumReadTest, FinalSpectrumReadByTheStop)
{
    Measure(GetParam());
    TSpectrumBuffer* spectrum = nullptr;
    ASSERT_EQ(MorvaneGetSpectrum(GetParam().node, 0, &spectrum), 0);
    ASSERT_NE(spectrum, nullptr);
    ExpectInstrumentCounts(GetParam(), *spectrum);
}

// Expects the same counts from a refreshed spectrum; this holds only because Measure has stopped
// the instrument before the comparison.
TEST_P(SpectrumReadTest, ReadAgainOnRequest)
{
    Measure(GetParam());
    ExpectInstrumentCounts(GetParam(), *Refreshed(GetParam().node));
}

// The narrow windows span at most 800 channels at 8 bits and 400 at 16 bits, which is 800 bytes
// either way: 100 + 800 ends at 900, 112 + 400 at 512. A spectrum that is shorter than this, such
// as 256 channels, is sent whole.
INSTANTIATE_TEST_SUITE_P(
    Windows, SpectrumReadTest,
    testing::Values(SpectrumCase{"Wide4096", WideNode, {12, 1, 32, 0, 0, 0}, 4096, 0, 4096},
                    SpectrumCase{"Wide1024", WideNode, {10, 3, 32, 0, 0, 0}, 1024, 0, 1024},
                    SpectrumCase{"Wide256", SmallWideNode, {8, 4, 32, 0, 0, 0}, 256, 0, 256},
                    SpectrumCase{"Narrow8BitWhole", NarrowNode, {8, 1, 8, 0, 0, 0}, 256, 0, 256},
                    SpectrumCase{"Narrow8Bit512", NarrowNode, {9, 2, 8, 0, 0, 0}, 512, 0, 512},
                    SpectrumCase{"Narrow8BitWindow", NarrowNode, {10, 1, 8, 100, 0, 0}, 1024, 100, 900},
                    SpectrumCase{"Narrow8BitWindowAt4096", NarrowNode, {12, 1, 8, 3296, 0, 0}, 4096, 3296, 4096},
                    SpectrumCase{"Narrow16BitWhole", NarrowNode, {8, 1, 16, 0, 0, 0}, 256, 0, 256},
                    SpectrumCase{"Narrow16BitWindow", NarrowNode, {9, 1, 16, 112, 0, 0}, 512, 112, 512},
                    SpectrumCase{"Narrow16BitWindowAt0", NarrowNode, {11, 2, 16, 0, 0, 0}, 2048, 0, 400}));

using SpectrumBufferTest = SpectrumReadTest;

// The alias gives these plain tests a suite of their own. They must not call GetParam(), which has
// a value only in a TEST_P, and so pass their cases to Measure directly.
TEST_F(SpectrumBufferTest, CountsBeyondTheChannelsKeepTheirValues)
{
    Measure({"", WideNode, {12, 1, 32, 0, 0, 0}, 4096, 0, 4096});
    TSpectrumBuffer* spectrum = nullptr;
    ASSERT_EQ(MorvaneGetSpectrum(WideNode, 0, &spectrum), 0);
    const int32_t beyond = spectrum->Counts[3000];
    // The pointer from the first call is kept and not fetched again: the second measurement has to
    // show up in the same buffer. Channel 3000 lies inside the first 4096 channels but outside the
    // new 256, so its old value must remain.
    Measure({"", WideNode, {8, 1, 32, 0, 0, 0}, 256, 0, 256});
    EXPECT_EQ(Value(spectrum->ChannelCount), 256);
    EXPECT_EQ(Value(spectrum->Counts[3000]), beyond);
}

// A request for a spectrum before any measurement fails with error 3 and leaves the caller's
// pointer as it was.
TEST_F(SpectrumBufferTest, NotWithoutData)
{
    TSpectrumBuffer* spectrum = nullptr;
    EXPECT_EQ(MorvaneGetSpectrum(WideNode, 1, &spectrum), -2);
    EXPECT_EQ(MorvaneGetDeviceError(), 3);
    EXPECT_EQ(spectrum, nullptr);
}

// An instrument set up behind the library's back with a window that reaches
// past the last of the 4096 counts: its spectrum is refused, nothing written.
TEST_F(SpectrumBufferTest, WindowPastTheLastCountIsRefused)
{
    constexpr uint16_t offset = 3500; // 800 channels from here end at 4300
    sim::Frame setConfig;
    setConfig.id = wire::CanIdRequest(NarrowNode);
    setConfig.length = 4;
    // The offset travels low byte first: 3500 is 0x0DAC, so 0xAC and then 0x0D follow the
    // configuration byte.
    setConfig.data = {wire::CmdSetConfig, 12 | (wire::WidthCode8 << wire::ConfigWidthShift), offset & 0xFF,
                      offset >> 8};
    ASSERT_EQ(bus->write(setConfig), 0U);
    ASSERT_EQ(MorvaneDeviceStart(NarrowNode), 0);
    AdvanceSeconds(5);
    ASSERT_EQ(MorvaneDeviceStop(NarrowNode), 0);
    TSpectrumBuffer* spectrum = nullptr;
    EXPECT_EQ(MorvaneGetSpectrum(NarrowNode, 1, &spectrum), -2);
    EXPECT_EQ(MorvaneGetDeviceError(), 4);
    // Asking with 0 still succeeds after the refusal and shows an empty buffer, which proves that
    // no part of the spectrum was copied before the window was found too long.
    ASSERT_EQ(MorvaneGetSpectrum(NarrowNode, 0, &spectrum), 0);
    EXPECT_EQ(Value(spectrum->ChannelCount), 0);
    EXPECT_EQ(Value(spectrum->Counts[MaxChannels - 1]), 0);
}

TEST_F(SpectrumBufferTest, TransferLongerThanTheBufferIsRefused)
{
    Measure({"", WideNode, {12, 1, 32, 0, 0, 0}, 4096, 0, 4096});
    // The fault is set after Measure so that setup, start and stop run undisturbed. The 4096
    // counts of 4 bytes already make 16384 bytes, the whole size of the block buffer.
    bus->setNodeFault(WideNode, sim::NodeFault::BulkTooLong, wire::CmdReadSpectrum);
    TSpectrumBuffer* spectrum = nullptr;
    EXPECT_EQ(MorvaneGetSpectrum(WideNode, 1, &spectrum), -2);
    EXPECT_EQ(MorvaneGetDeviceError(), 1);
}

} // namespace
} // namespace morvane
