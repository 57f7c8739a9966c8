// The bus scan, the node list, the stored records and the lookups of nodes
// that are not in the list.
#include "library/api/simulatedlibrary.h"

#include "wire/wireformat.h"

#include <cstdlib>
#include <functional>

namespace morvane {
namespace {

using NetScanTest = SimulatedLibraryTest;

// Marks list entries the library has not written; no node in these tests has this number.
constexpr int32_t Unwritten = 99;

// Filled with a non-zero mark, because in a zeroed list an untouched entry would look the same as
// one set to 0.
TNodeList FilledNodeList()
{
    TNodeList list{};
    std::fill(std::begin(list.Items), std::end(list.Items), Unwritten);
    return list;
}

// Items[0] is the count, and the nodes follow in ascending order from Items[1]. Entries past the
// last node are left alone, so a caller must go by the count: here Items[4] still holds 99.
TEST_F(NetScanTest, FindsTheThreeInstruments)
{
    EXPECT_EQ(MorvaneNetScan(), 3);
    EXPECT_EQ(MorvaneGetNumofDevices(), 3);
    TNodeList list = FilledNodeList();
    EXPECT_EQ(MorvaneGetDeviceList(&list), 3);
    EXPECT_EQ(list.Items[0], 3);
    EXPECT_EQ(list.Items[1], WideNode);
    EXPECT_EQ(list.Items[2], NarrowNode);
    EXPECT_EQ(list.Items[3], SmallWideNode);
    EXPECT_EQ(list.Items[4], Unwritten);
    EXPECT_EQ(MorvaneGetDeviceError(), 0);
}

TEST_F(NetScanTest, InstrumentsOfAnotherList)
{
    // Each entry reads node=type/serial number. The list is read when the channel is initialised,
    // so setting the variable alone changes nothing.
    setenv("MORVANE_CAN", "sim:3=7331-1/4711,7=7311-0/815", 1);
    ASSERT_EQ(MorvaneCANUSBInit(), 0);
    // The changed list brings a new bus; the old pointer no longer belongs to the back end in use.
    TakeBus();
    EXPECT_EQ(MorvaneNetScan(), 2);
    TNodeList list = FilledNodeList();
    EXPECT_EQ(MorvaneGetDeviceList(&list), 2);
    EXPECT_EQ(list.Items[0], 2);
    EXPECT_EQ(list.Items[1], 3);
    EXPECT_EQ(list.Items[2], 7);
    EXPECT_EQ(list.Items[3], Unwritten);
}

struct DescriptionCase {
    int32_t node;
    uint8_t deviceType;
    uint16_t serialNumber;
    uint8_t resolution;
    uint8_t channelWidth;
};

void PrintTo(const DescriptionCase& c, std::ostream* out)
{
    *out << "node" << c.node;
}

class DescriptionTest : public SimulatedLibraryTest, public testing::WithParamInterface<DescriptionCase> {};

// MorvaneGetDescription hands out the records stored by the scan, so the scan has to come first.
// No instrument has run yet, which is why the state is all zero.
TEST_P(DescriptionTest, ReadByTheScan)
{
    Scan();
    TDeviceDescription description{};
    TDeviceState state{};
    TDeviceSetup setup{};
    ASSERT_EQ(MorvaneGetDescription(GetParam().node, &description, &state, &setup), 0);
    EXPECT_EQ(Value(description.Group), wire::SeriesGroup);
    EXPECT_EQ(Value(description.DeviceType), GetParam().deviceType);
    EXPECT_EQ(Value(description.SerialNumber), GetParam().serialNumber);
    EXPECT_EQ(Value(setup.Resolution), GetParam().resolution);
    EXPECT_EQ(Value(setup.ChannelWidth), GetParam().channelWidth);
    EXPECT_EQ(Value(setup.DelayTime), 1);
    EXPECT_EQ(Value(state.Running), 0);
    EXPECT_EQ(Value(state.DataValid), 0);
    EXPECT_EQ(Value(state.RecordingTime), 0U);
}

// Type 5 is the 7331-1, type 1 the 7321-0 and type 3 the 7311-1. The narrow instrument differs in
// its setup too: resolution 10 and width 8, against 12 and 32.
INSTANTIATE_TEST_SUITE_P(DefaultInstruments, DescriptionTest,
                         testing::Values(DescriptionCase{WideNode, 5, 1201, 12, 32},
                                         DescriptionCase{NarrowNode, 1, 1202, 10, 8},
                                         DescriptionCase{SmallWideNode, 3, 1205, 12, 32}));

TEST_F(NetScanTest, InstrumentWithoutDataListedWithEmptySpectrum)
{
    Scan();
    TSpectrumBuffer* spectrum = nullptr;
    // The 0 asks for the stored spectrum without a refresh. Before any run that is a valid buffer
    // with no channels, not a null pointer.
    EXPECT_EQ(MorvaneGetSpectrum(WideNode, 0, &spectrum), 0);
    ASSERT_NE(spectrum, nullptr);
    EXPECT_EQ(Value(spectrum->ChannelCount), 0);
}

// Node 2 now belongs to group 17 and is left out without failing the scan. The list has no gap:
// node 5 moves up from Items[3] to Items[2].
TEST_F(NetScanTest, ForeignGroupIsNotListed)
{
    bus->setGroup(NarrowNode, 17);
    EXPECT_EQ(MorvaneNetScan(), 2);
    TNodeList list = FilledNodeList();
    EXPECT_EQ(MorvaneGetDeviceList(&list), 2);
    EXPECT_EQ(list.Items[2], SmallWideNode);
}

// Nodes 1 and 2 answer before node 5 spoils the probe. The scan returns -1 and the device count
// drops to 0, yet the list holds the two nodes, so the two exports disagree after an aborted scan.
TEST_F(NetScanTest, AbortedProbeKeepsTheNodesThatAnswered)
{
    Scan();
    bus->setNodeFault(SmallWideNode, sim::NodeFault::WrongClass);
    EXPECT_EQ(MorvaneNetScan(), -1);
    EXPECT_EQ(MorvaneGetNumofDevices(), 0);
    TNodeList list = FilledNodeList();
    EXPECT_EQ(MorvaneGetDeviceList(&list), 2);
    EXPECT_EQ(list.Items[1], WideNode);
    EXPECT_EQ(list.Items[2], NarrowNode);
}

TEST_F(NetScanTest, WriteFailureAbortsAtTheFirstNode)
{
    bus->setWriteFails(true);
    EXPECT_EQ(MorvaneNetScan(), -1);
    TNodeList list = FilledNodeList();
    EXPECT_EQ(MorvaneGetDeviceList(&list), 0);
    // The count is written even when it is 0; only the node entries stay untouched.
    EXPECT_EQ(list.Items[0], 0);
    EXPECT_EQ(list.Items[1], Unwritten);
}

// Here the scan gives up before the first probe, so the earlier list stays whole. An abort during
// the probe, by contrast, replaces it.
TEST_F(NetScanTest, ChannelNotReadyKeepsThePreviousScan)
{
    Scan();
    // 10 ms is the shortest wait the library accepts; it keeps the wait for a bus that stays off
    // brief.
    ASSERT_EQ(MorvaneSetCanBusInitWS(10), 0);
    bus->setBusStatus(CanStatusBusOff);
    ASSERT_EQ(MorvaneCheckCANBusState(), static_cast<int32_t>(CanStatusBusOff));
    EXPECT_EQ(MorvaneNetScan(), -1);
    EXPECT_EQ(MorvaneGetNumofDevices(), DefaultDeviceCount);
    EXPECT_EQ(MorvaneGetDeviceList(nullptr), DefaultDeviceCount);
}

// The 5 s run is counted until the second scan, which starts a fresh record for the same node with
// a recording time of 0.
TEST_F(NetScanTest, SecondScanGivesNewDeviceObjects)
{
    Scan();
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    AdvanceSeconds(5);
    ASSERT_EQ(MorvaneDeviceStop(WideNode), 0);
    ASSERT_GT(RecordingTime(WideNode), 0U);
    Scan();
    EXPECT_EQ(RecordingTime(WideNode), 0U) << "runs made before the scan are not counted";
}

// Every per-node export on a node that is not in the list.
struct MissingCase {
    const char* name;
    // Takes only a node, so start, stop and continue fit as they are, while exports with more
    // arguments go through the helper functions below.
    std::function<int32_t(int32_t node)> call;
    // The empty list and the unlisted node are kept apart because some exports set a different
    // device error: State gives -1 for the first and -2 for the second, Start gives -1 for both.
    int32_t resultEmptyList;
    int32_t errorEmptyList;
    int32_t resultNotListed;
    int32_t errorNotListed;
};

// Names the case in the test's name.
void PrintTo(const MissingCase& c, std::ostream* out)
{
    *out << c.name;
}

class MissingNodeTest : public SimulatedLibraryTest, public testing::WithParamInterface<MissingCase> {};

// The fixture does not scan, so even node 1, which is on the bus, is unknown to the library.
TEST_P(MissingNodeTest, EmptyList)
{
    EXPECT_EQ(GetParam().call(WideNode), GetParam().resultEmptyList);
    EXPECT_EQ(MorvaneGetDeviceError(), GetParam().errorEmptyList);
}

// The list holds nodes 1, 2 and 5, so node 4 is missing from a list that is not empty.
TEST_P(MissingNodeTest, NodeNotListed)
{
    Scan();
    EXPECT_EQ(GetParam().call(AbsentNode), GetParam().resultNotListed);
    EXPECT_EQ(MorvaneGetDeviceError(), GetParam().errorNotListed);
}

int32_t DescriptionOf(int32_t node)
{
    // Starts with non-zero fields, so that the zeros checked below prove the export cleared the
    // record.
    TDeviceDescription description{16, 5, 1234};
    TDeviceState state{};
    TDeviceSetup setup{};
    const int32_t result = MorvaneGetDescription(node, &description, &state, &setup);
    EXPECT_EQ(Value(description.Group), 0);
    EXPECT_EQ(Value(description.DeviceType), 0);
    EXPECT_EQ(Value(description.SerialNumber), 0);
    return result;
}

int32_t StateOfMissing(int32_t node)
{
    TDeviceState state{};
    return MorvaneGetState(node, &state);
}

int32_t SetupMissing(int32_t node)
{
    return MorvaneDeviceSetup(node, TDeviceSetup{12, 1, 32, 0, 0, 0});
}

// A refresh of a missing node does not touch the caller's pointer, whereas a request for the
// stored spectrum sets it to null. Callers must therefore go by the result, not by the pointer.
int32_t RefreshMissing(int32_t node)
{
    TSpectrumBuffer callers{};
    TSpectrumBuffer* spectrum = &callers;
    const int32_t result = MorvaneGetSpectrum(node, 1, &spectrum);
    EXPECT_EQ(spectrum, &callers) << "the caller's pointer stays as it was";
    return result;
}

int32_t StoredSpectrumMissing(int32_t node)
{
    TSpectrumBuffer callers{};
    TSpectrumBuffer* spectrum = &callers;
    const int32_t result = MorvaneGetSpectrum(node, 0, &spectrum);
    EXPECT_EQ(spectrum, nullptr);
    return result;
}

// A refresh that finds no node returns -1 but leaves the device error at 0, so that error alone
// does not reveal the failure.
INSTANTIATE_TEST_SUITE_P(Exports, MissingNodeTest,
                         testing::Values(MissingCase{"Description", DescriptionOf, -7, -1, -7, -2},
                                         MissingCase{"State", StateOfMissing, -2, -1, -2, -2},
                                         MissingCase{"Setup", SetupMissing, -1, -1, -1, -1},
                                         MissingCase{"Start", MorvaneDeviceStart, -1, -1, -1, -1},
                                         MissingCase{"Stop", MorvaneDeviceStop, -1, -1, -1, -1},
                                         MissingCase{"Continue", MorvaneDeviceContinue, -1, -1, -1, -1},
                                         MissingCase{"RefreshedSpectrum", RefreshMissing, -1, 0, -1, 0},
                                         MissingCase{"StoredSpectrum", StoredSpectrumMissing, -3, -1, -3, -2}));

// Only the description is cleared for a missing node; state and setup keep the caller's values,
// here 4711 and 17.
TEST_F(NetScanTest, MissingNodeLeavesTheCallersRecords)
{
    Scan();
    TDeviceState state{};
    state.RecordingTime = 4711;
    TDeviceSetup setup{};
    setup.Offset = 17;
    TDeviceDescription description{};
    EXPECT_EQ(MorvaneGetDescription(AbsentNode, &description, &state, &setup), -7);
    EXPECT_EQ(Value(state.RecordingTime), 4711U);
    EXPECT_EQ(Value(setup.Offset), 17);
}

// Null record pointers are accepted and the result is still meaningful: 0 for a listed node, -7
// for a missing one, and the count for the list.
TEST_F(NetScanTest, NoRecordToWriteInto)
{
    Scan();
    EXPECT_EQ(MorvaneGetDescription(WideNode, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(MorvaneGetDescription(AbsentNode, nullptr, nullptr, nullptr), -7);
    EXPECT_EQ(MorvaneGetState(WideNode, nullptr), 0);
    EXPECT_EQ(MorvaneGetSpectrum(WideNode, 0, nullptr), 0);
    EXPECT_EQ(MorvaneGetDeviceList(nullptr), DefaultDeviceCount);
}

} // namespace
} // namespace morvane
