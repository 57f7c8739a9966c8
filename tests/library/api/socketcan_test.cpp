// The library on its SocketCAN back end, with a socketpair in place of a CAN
// interface: the peer at the far end answers through simulated instruments,
// one at every node, in a thread of its own. A reply that has to come is
// given the longest reply time-out, so that no case depends on how soon that
// thread runs; only waits for frames that never come are short.
#include "library/api/libraryrecords.h"
#include "pcanbasic/simaccess.h"
#include "pcanbasic/socketcanaccess.h"
#include "platform/pcanbasic/socketcanpeer.h"
#include "platform/pcanbasic/threadclock.h"
#include "wire/wireformat.h"

#include <linux/can/error.h>
#include <linux/can/netlink.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace morvane {
namespace {

using can::test::errorFrame;
using can::test::Record;
using can::test::recordOf;
using can::test::SocketCanPeer;
using can::test::Spent;
using can::test::spentIn;
using can::test::StandInSetting;

// Nodes 1, 2 and 5 as in plain MORVANE_CAN=sim, the other nodes filled up.
constexpr const char* FullBus = "1=7331-1/1201,2=7321-0/1202,3=7311-0/1203,4=7331-0/1204,5=7311-1/1205,"
                                "6=7321-1/1206,7=7331-1/1207,8=7321-0/1208,9=7311-0/1209,10=7331-0/1210,"
                                "11=7311-1/1211,12=7321-1/1212,13=7331-1/1213,14=7321-0/1214,15=7311-1/1215";
constexpr int32_t FullBusCount = 15;
constexpr int32_t ReplyWaitMs = 4000; // the longest the library allows
constexpr int32_t SilenceWaitMs = 20;
constexpr int32_t QuietWaitMs = 300; // long enough that a spinning wait shows

std::vector<sim::InstrumentConfig> FullBusInstruments()
{
    std::string error;
    return *sim::parseInstrumentList(FullBus, error);
}

class SocketCanLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        Plug();
        ASSERT_EQ(MorvaneNetScan(), FullBusCount);
    }

    // A new peer in place of the old one, and the adapter initialised on it.
    void Plug()
    {
        peer.reset();
        peer = std::make_unique<SocketCanPeer>(FullBusInstruments());
        setenv("MORVANE_CAN", StandInSetting, 1);
        ASSERT_EQ(MorvaneCANUSBInit(), 0);
        ASSERT_EQ(MorvaneSetCanBusReadTO(ReplyWaitMs), 0);
    }

    void AdvanceSeconds(int seconds)
    {
        peer->withBus([seconds](sim::VirtualBus& bus) { bus.advance(std::chrono::seconds(seconds)); });
    }

    sim::InstrumentStatus Instrument(int32_t node)
    {
        return *peer->withBus([node](sim::VirtualBus& bus) { return bus.instrument(static_cast<uint8_t>(node)); });
    }

    bool InstrumentRuns(int32_t node) { return (Instrument(node).statusFlags & wire::FlagRunning) != 0; }

    void ExpectInstrumentSpectrum(int32_t node, const TSpectrumBuffer& spectrum)
    {
        const std::vector<uint32_t> held =
            peer->withBus([node](sim::VirtualBus& bus) { return bus.spectrum(static_cast<uint8_t>(node)); });
        ASSERT_EQ(Value(spectrum.ChannelCount), static_cast<int32_t>(held.size()));
        int64_t sum = 0;
        for (std::size_t channel = 0; channel < held.size(); ++channel) {
            ASSERT_EQ(Value(spectrum.Counts[channel]), static_cast<int32_t>(held[channel])) << "channel " << channel;
            sum += held[channel];
        }
        EXPECT_GT(sum, 0);
    }

    // Node 1 set up for 4096 channels of 32 bits, measuring for 20 s, stopped.
    void MeasureFullSpectrum()
    {
        ASSERT_EQ(MorvaneDeviceSetup(WideNode, TDeviceSetup{12, 1, 32, 0, 0, 0}), 0);
        ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
        AdvanceSeconds(20);
        ASSERT_EQ(MorvaneDeviceStop(WideNode), 0);
    }

    std::unique_ptr<SocketCanPeer> peer;
};

TEST_F(SocketCanLibraryTest, ScanFindsEveryInstrumentOfThePeer)
{
    TNodeList list{};
    ASSERT_EQ(MorvaneGetDeviceList(&list), FullBusCount);
    const std::vector<sim::InstrumentConfig> instruments = FullBusInstruments();
    for (std::size_t item = 0; item < instruments.size(); ++item) {
        const sim::InstrumentConfig& config = instruments[item];
        EXPECT_EQ(list.Items[item + 1], config.node);
        TDeviceDescription description{};
        ASSERT_EQ(MorvaneGetDescription(config.node, &description, nullptr, nullptr), 0);
        EXPECT_EQ(Value(description.Group), wire::SeriesGroup);
        EXPECT_EQ(Value(description.DeviceType), config.deviceType) << "node " << int{config.node};
        EXPECT_EQ(Value(description.SerialNumber), config.serialNumber) << "node " << int{config.node};
    }
    const std::vector<sim::Frame> requests = peer->withBus([](sim::VirtualBus& bus) { return bus.requests(); });
    ASSERT_GE(requests.size(), static_cast<std::size_t>(FullBusCount));
    for (uint8_t node = wire::FirstNode; node <= wire::LastNode; ++node) {
        EXPECT_EQ(requests[node - 1].id, wire::CanIdRequest(node)) << "the probe goes node by node";
        EXPECT_EQ(requests[node - 1].data[0], wire::CmdIdentify);
    }
}

TEST_F(SocketCanLibraryTest, FullSpectrumHasTheInstrumentsCounts)
{
    MeasureFullSpectrum();
    const TSpectrumBuffer* spectrum = Refreshed(WideNode);
    ASSERT_NE(spectrum, nullptr);
    EXPECT_EQ(Value(spectrum->ChannelCount), 4096);
    ExpectInstrumentSpectrum(WideNode, *spectrum);
}

TEST_F(SocketCanLibraryTest, StartStopAndContinue)
{
    ASSERT_EQ(MorvaneDeviceStart(NarrowNode), 0);
    EXPECT_TRUE(InstrumentRuns(NarrowNode));
    EXPECT_EQ(Value(StateOf(NarrowNode).Running), 1);
    const std::array<uint8_t, 6> started = Instrument(NarrowNode).startTime;
    AdvanceSeconds(6);
    ASSERT_EQ(MorvaneDeviceStop(NarrowNode), 0);
    EXPECT_FALSE(InstrumentRuns(NarrowNode));
    EXPECT_EQ(Value(StateOf(NarrowNode).Running), 0);
    const uint32_t first = Instrument(NarrowNode).elapsedSeconds;
    EXPECT_EQ(RecordingTime(NarrowNode), first);
    ASSERT_EQ(MorvaneDeviceContinue(NarrowNode), 0);
    EXPECT_TRUE(InstrumentRuns(NarrowNode));
    EXPECT_EQ(Instrument(NarrowNode).startTime, started);
    AdvanceSeconds(4);
    ASSERT_NE(Refreshed(NarrowNode), nullptr);
    EXPECT_EQ(RecordingTime(NarrowNode), first + Instrument(NarrowNode).elapsedSeconds);
}

// Records that SocketCAN may deliver amid the bulk frames, none of them a
// classic data frame though each begins like one: the transfer goes on as if
// they were not there, and the error frame leaves its bus state.
TEST_F(SocketCanLibraryTest, RecordsAmidTheSpectrumAreNoPartOfIt)
{
    MeasureFullSpectrum();
    can_frame bulk{};
    bulk.can_id = wire::CanIdClassData + wire::CanIdNodeStep * WideNode;
    bulk.can_dlc = 8;
    std::fill(std::begin(bulk.data), std::end(bulk.data), 0x77);
    Record flexibleRate = recordOf(bulk);
    flexibleRate.resize(sizeof(canfd_frame), 0x77);
    const Record cutShort(flexibleRate.begin(), flexibleRate.begin() + 8);
    can_frame extended = bulk;
    extended.can_id |= CAN_EFF_FLAG;
    can_frame remote = bulk;
    remote.can_id |= CAN_RTR_FLAG;
    peer->insertAfter(1000, {flexibleRate, cutShort, recordOf(extended), recordOf(remote),
                             recordOf(errorFrame(CAN_ERR_CRTL, CAN_ERR_CRTL_TX_PASSIVE))});
    const TSpectrumBuffer* spectrum = Refreshed(WideNode);
    ASSERT_NE(spectrum, nullptr);
    ExpectInstrumentSpectrum(WideNode, *spectrum);
    EXPECT_EQ(MorvaneGetCANBusState(), static_cast<int32_t>(CanStatusBusHeavy));
}

struct ErrorFrameCase {
    const char* name;
    canid_t errorClass;
    uint8_t controller;
    uint32_t busState;
};

void PrintTo(const ErrorFrameCase& c, std::ostream* out)
{
    *out << c.name;
}

class SocketCanErrorFrameTest : public SocketCanLibraryTest, public testing::WithParamInterface<ErrorFrameCase> {};

// Reported as it comes, and good again once the controller has restarted.
TEST_P(SocketCanErrorFrameTest, IsTheBusStateTheLibraryReports)
{
    peer->send({recordOf(errorFrame(GetParam().errorClass, GetParam().controller))});
    EXPECT_EQ(MorvaneCheckCANBusState(), static_cast<int32_t>(GetParam().busState));
    EXPECT_EQ(MorvaneGetCANBusState(), static_cast<int32_t>(GetParam().busState));
    peer->send({recordOf(errorFrame(CAN_ERR_RESTARTED))});
    EXPECT_EQ(MorvaneCheckCANBusState(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SocketCanErrorFrameTest,
    testing::Values(ErrorFrameCase{"BusOff", CAN_ERR_BUSOFF, 0, CanStatusBusOff},
                    ErrorFrameCase{"ReceiveErrorPassive", CAN_ERR_CRTL, CAN_ERR_CRTL_RX_PASSIVE, CanStatusBusHeavy},
                    ErrorFrameCase{"TransmitErrorPassive", CAN_ERR_CRTL, CAN_ERR_CRTL_TX_PASSIVE, CanStatusBusHeavy},
                    ErrorFrameCase{"Warning", CAN_ERR_CRTL, CAN_ERR_CRTL_RX_WARNING, CanStatusBusLight}));

// A controller still error passive when the scan initialises the adapter
// again sends no error frame for the new socket: its state, taken as the
// adapter opens, makes the bus wait fail instead of reading a good bus.
TEST_F(SocketCanLibraryTest, ScanFindsAControllerStillErrorPassive)
{
    peer->send({recordOf(errorFrame(CAN_ERR_CRTL, CAN_ERR_CRTL_RX_PASSIVE))});
    ASSERT_EQ(MorvaneCheckCANBusState(), static_cast<int32_t>(CanStatusBusHeavy));
    PcanSocketCanStandInState(CAN_STATE_ERROR_PASSIVE);
    ASSERT_EQ(MorvaneSetCanBusInitWS(SilenceWaitMs), 0);
    EXPECT_EQ(MorvaneNetScan(), -1);
    EXPECT_EQ(MorvaneGetCANBusState(), static_cast<int32_t>(CanStatusBusHeavy));
    EXPECT_EQ(Text(MorvaneGetCANNetName()), u"NET INVALID");
    EXPECT_EQ(Text(MorvaneCANUSBVersion()).rfind(u"ERROR on PCAN Bus: 0008H", 0), 0u);
}

// What the library reports when a node stops answering.
struct Outcome {
    int32_t result;
    int32_t deviceError;
    int32_t canResult;
    int32_t busState;
    std::u16string function;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out)
{
    *out << "result " << o.result << ", device error " << o.deviceError << ", CAN result " << o.canResult
         << ", bus state " << o.busState << ", function " << std::string(o.function.begin(), o.function.end());
}

struct SilenceCase {
    const char* name;
    bool runningFirst;
    bool wholeBus; // every node silent, else node 1
    std::function<int32_t()> operation;
};

void PrintTo(const SilenceCase& c, std::ostream* out)
{
    *out << c.name;
}

using BusAccess = std::function<void(const std::function<void(sim::VirtualBus&)>&)>;

// With the instruments of the full bus found and, when asked, node 1 started,
// the instruments fall silent and the operation runs.
Outcome SilentOutcome(const SilenceCase& c, const BusAccess& onBus)
{
    EXPECT_EQ(MorvaneSetCanBusReadTO(ReplyWaitMs), 0);
    EXPECT_EQ(MorvaneNetScan(), FullBusCount);
    if (c.runningFirst) {
        EXPECT_EQ(MorvaneDeviceStart(WideNode), 0);
    }
    onBus([&c](sim::VirtualBus& bus) {
        for (uint8_t node = wire::FirstNode; node <= (c.wholeBus ? wire::LastNode : wire::FirstNode); ++node)
            bus.setNodeFault(node, sim::NodeFault::Absent);
    });
    EXPECT_EQ(MorvaneSetCanBusReadTO(SilenceWaitMs), 0);
    const int32_t result = c.operation();
    return {result, MorvaneGetDeviceError(), MorvaneGetCANResult(), MorvaneGetCANBusState(),
            Text(MorvaneGetCANFunction())};
}

class SocketCanSilenceTest : public testing::TestWithParam<SilenceCase> {};

TEST_P(SocketCanSilenceTest, TimesOutAsOnTheSimulatedBus)
{
    setenv("MORVANE_CAN", (std::string("sim:") + FullBus).c_str(), 1);
    ASSERT_EQ(MorvaneCANUSBInit(), 0);
    sim::VirtualBus* simulated = PcanSimulatedBus();
    ASSERT_NE(simulated, nullptr);
    simulated->setRealTime(false);
    const Outcome expected = SilentOutcome(GetParam(), [simulated](const auto& call) { call(*simulated); });

    SocketCanPeer peer(FullBusInstruments());
    setenv("MORVANE_CAN", StandInSetting, 1);
    ASSERT_EQ(MorvaneCANUSBInit(), 0);
    const Outcome outcome = SilentOutcome(GetParam(), [&peer](const auto& call) { peer.withBus(call); });
    EXPECT_EQ(outcome, expected);
    EXPECT_EQ(outcome.function, u"read()");
}

int32_t Refresh()
{
    TSpectrumBuffer* spectrum = nullptr;
    return MorvaneGetSpectrum(WideNode, 1, &spectrum);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SocketCanSilenceTest,
    testing::Values(SilenceCase{"Start", false, false, [] { return MorvaneDeviceStart(WideNode); }},
                    SilenceCase{"Stop", true, false, [] { return MorvaneDeviceStop(WideNode); }},
                    SilenceCase{"Continue", true, false, [] { return MorvaneDeviceContinue(WideNode); }},
                    SilenceCase{"SpectrumRead", true, false, Refresh},
                    SilenceCase{"Scan", false, true, MorvaneNetScan}));

// A reply that does not come is waited for in poll(), and so is one whose
// peer hangs up instead of sending it, though poll() then reports the socket
// at once, again and again.
struct QuietCase {
    const char* name;
    void (*arrange)(SocketCanPeer& peer);
};

void PrintTo(const QuietCase& c, std::ostream* out)
{
    *out << c.name;
}

class SocketCanQuietTest : public SocketCanLibraryTest, public testing::WithParamInterface<QuietCase> {};

TEST_P(SocketCanQuietTest, WaitForTheReplyLeavesTheProcessorFree)
{
    GetParam().arrange(*peer);
    ASSERT_EQ(MorvaneSetCanBusReadTO(QuietWaitMs), 0);
    int32_t result = 0;
    const Spent spent = spentIn([&result] { result = MorvaneDeviceStart(WideNode); });
    EXPECT_EQ(result, 101) << "no reply to the first request";
    EXPECT_GE(spent.wall, std::chrono::milliseconds(QuietWaitMs));
    EXPECT_TRUE(spent.blocked()) << "processor " << spent.processor.count() << " ns in " << spent.wall.count() << " ns";
}

INSTANTIATE_TEST_SUITE_P(Peers, SocketCanQuietTest,
                         testing::Values(QuietCase{"Silent",
                                                   [](SocketCanPeer& p) {
                                                       p.withBus([](sim::VirtualBus& bus) {
                                                           bus.setNodeFault(WideNode, sim::NodeFault::Absent);
                                                       });
                                                   }},
                                         QuietCase{"HangsUp", [](SocketCanPeer& p) { p.hangUpAtNextRequest(); }}));

// Unplugged: the next operation fails without a wait, the next scan
// initialises the adapter again and finds its driver lost; plugged in again,
// it is back.
TEST_F(SocketCanLibraryTest, APeerThatHangsUpIsALostAdapter)
{
    peer->hangUp();
    TSpectrumBuffer* spectrum = nullptr;
    EXPECT_EQ(MorvaneGetSpectrum(WideNode, 1, &spectrum), -2);
    EXPECT_EQ(MorvaneGetDeviceError(), 1);
    EXPECT_EQ(MorvaneGetCANResult(), static_cast<int32_t>(CanStatusDriverFailed));
    EXPECT_EQ(Text(MorvaneGetCANFunction()), u"write()");
    EXPECT_EQ(MorvaneNetScan(), -1);
    EXPECT_EQ(Text(MorvaneCANUSBVersion()), u"PCAN Driver lost");
    EXPECT_EQ(Text(MorvaneGetCANNetName()), u"NET INVALID");
    EXPECT_EQ(MorvaneCANUSBHwAvailable(), -1);
    EXPECT_EQ(MorvaneCANUSBIsConnected(), -1);
    Plug();
    EXPECT_EQ(Text(MorvaneCANUSBVersion()), u"SocketCAN interface mv-peer0");
    EXPECT_EQ(MorvaneNetScan(), FullBusCount);
}

} // namespace
} // namespace morvane
