// One measurement from end to end, as the program runs it: scan, list the
// instruments by name, set one up, start it, fetch its growing spectrum, stop it.
#include "library/api/simulatedlibrary.h"

namespace morvane {
namespace {

using MeasurementIntegrationTest = SimulatedLibraryTest;

// Adds in 64 bits: 4096 channels of 32-bit counts can exceed the range of an int32_t. A spectrum
// without channels gives 0.
int64_t Sum(const TSpectrumBuffer& spectrum)
{
    int64_t sum = 0;
    for (int channel = 0; channel < spectrum.ChannelCount; ++channel) {
        sum += spectrum.Counts[channel];
    }
    return sum;
}

// The order matters: the per-node calls find an instrument only through the list that the scan
// builds.
TEST_F(MeasurementIntegrationTest, ScanSetUpRunFetchAndStop)
{
    const int32_t found = MorvaneNetScan();
    ASSERT_EQ(found, 3);
    TNodeList list{};
    ASSERT_EQ(MorvaneGetDeviceList(&list), found);
    const std::u16string expectedNames[] = {u"MORVANE 7331-1", u"MORVANE 7321-0", u"MORVANE 7311-1"};
    // Items[0] holds the count and the nodes start at Items[1], hence the loop from 1 and the
    // index item - 1 for the names.
    for (int32_t item = 1; item <= found; ++item) {
        TDeviceDescription description{};
        TDeviceState state{};
        TDeviceSetup setup{};
        ASSERT_EQ(MorvaneGetDescription(list.Items[item], &description, &state, &setup), 0);
        EXPECT_EQ(Text(MorvaneGetDeviceName(description.DeviceType)), expectedNames[item - 1]);
        EXPECT_EQ(Text(MorvaneGetGroupName(description.Group)), u"MORVANE 73xx-Serie");
    }

    // Resolution 12 means 2^12 = 4096 channels, the count expected of the fetched spectrum.
    ASSERT_EQ(MorvaneDeviceSetup(WideNode, TDeviceSetup{12, 2, 32, 0, 0, 0}), 0);
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    EXPECT_EQ(Value(StateOf(WideNode).Running), 1);

    // Moves the virtual clock of the simulated bus, so the test itself does not wait ten seconds.
    AdvanceSeconds(10);
    const TSpectrumBuffer* first = Refreshed(WideNode);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Value(first->ChannelCount), 4096);
    // Summed before the next fetch, which refills the same buffer: afterwards first and second
    // both show the newer counts.
    const int64_t earlier = Sum(*first);
    EXPECT_GT(earlier, 0);
    EXPECT_EQ(RecordingTime(WideNode), InstrumentSeconds(WideNode));

    AdvanceSeconds(10);
    const TSpectrumBuffer* second = Refreshed(WideNode);
    ASSERT_EQ(second, first) << "the spectrum lives in the device object";
    EXPECT_GT(Sum(*second), earlier);
    EXPECT_GE(RecordingTime(WideNode), 20U);

    ASSERT_EQ(MorvaneDeviceStop(WideNode), 0);
    const TDeviceState stopped = StateOf(WideNode);
    EXPECT_EQ(Value(stopped.Running), 0);
    EXPECT_EQ(Value(stopped.DataValid), 1);
    EXPECT_EQ(Value(stopped.RecordingTime), InstrumentSeconds(WideNode));
    // Two steps of 10 s make at least 20 s; the upper bound of 22 leaves 2 s of slack.
    EXPECT_GE(Value(stopped.RecordingTime), 20U);
    EXPECT_LE(Value(stopped.RecordingTime), 22U);
}

} // namespace
} // namespace morvane
