// An adapter that goes missing: the channel is initialised again on a CAN
// interface that does not exist.
#include "library/api/simulatedlibrary.h"

#include <cstdlib>

namespace morvane {
namespace {

// Starts from a working bus with three devices found, then loses the adapter, so the cases can
// show what survives a failed initialisation.
class MissingAdapterTest : public SimulatedLibraryTest {
protected:
    void SetUp() override
    {
        // The base set-up and the scan both need the simulated bus, so they must come before the
        // interface is changed.
        SimulatedLibraryTest::SetUp();
        Scan();
        // Takes effect only with the MorvaneCANUSBInit below; the last argument replaces a value
        // already set.
        setenv("MORVANE_CAN", "socketcan:nosuchcan0", 1);
        ASSERT_EQ(MorvaneCANUSBInit(), -1);
    }
};

TEST_F(MissingAdapterTest, ReportedAsHardwareNotLocated)
{
    EXPECT_EQ(MorvaneCANUSBHwAvailable(), -1);
    EXPECT_EQ(MorvaneCANUSBIsConnected(), -1);
    EXPECT_EQ(Text(MorvaneGetCANNetName()), u"NET INVALID");
    EXPECT_EQ(MorvaneGetCANResult(), static_cast<int32_t>(CanStatusNoAdapter));
    EXPECT_EQ(Text(MorvaneCANUSBVersion()), u"PCAN Hardware not located");
}

TEST_F(MissingAdapterTest, AdapterCallsRefused)
{
    EXPECT_EQ(MorvaneCANUSBConnect(), -100);
    EXPECT_EQ(MorvaneCANUSBClose(), -999);
    EXPECT_EQ(MorvaneCheckCANBusState(), -1);
}

// This scan fails before it probes a node, so count and list keep the three devices of the earlier
// scan.
TEST_F(MissingAdapterTest, ScanFailsAndKeepsTheDevicesFound)
{
    EXPECT_EQ(MorvaneNetScan(), -1);
    EXPECT_EQ(MorvaneGetNumofDevices(), DefaultDeviceCount);
    TNodeList list{};
    EXPECT_EQ(MorvaneGetDeviceList(&list), DefaultDeviceCount);
}

TEST_F(MissingAdapterTest, InstrumentsUnreachable)
{
    EXPECT_EQ(MorvaneDeviceStart(WideNode), 101);
    EXPECT_EQ(MorvaneGetDeviceError(), 101);
    TSpectrumBuffer* spectrum = nullptr;
    // Unlike the start, which returns its device error 101, a failed refresh returns -2 and leaves
    // the error 1 to MorvaneGetDeviceError.
    EXPECT_EQ(MorvaneGetSpectrum(WideNode, 1, &spectrum), -2);
    EXPECT_EQ(MorvaneGetDeviceError(), 1);
    EXPECT_EQ(spectrum, nullptr);
}

TEST_F(MissingAdapterTest, BackOnTheSimulatedBus)
{
    setenv("MORVANE_CAN", "sim", 1);
    EXPECT_EQ(MorvaneCANUSBInit(), 0);
    // The new initialisation may bring another bus object, so the pointer is taken again and its
    // real-time mode switched off before the scan.
    TakeBus();
    EXPECT_EQ(MorvaneNetScan(), DefaultDeviceCount);
}

} // namespace
} // namespace morvane
