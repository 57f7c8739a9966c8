// The SocketCAN back end of libpcanbasic.so through the six adapter functions
// and its wait, on a socketpair in place of a CAN interface: the peer at the
// other end answers as the simulated instruments do.
#include "pcanbasic/socketcanaccess.h"
#include "platform/pcanbasic/simchannel.h"
#include "platform/pcanbasic/socketcanpeer.h"
#include "platform/pcanbasic/threadclock.h"
#include "wire/wireformat.h"

#include <linux/can/error.h>
#include <linux/can/netlink.h>

#include <gtest/gtest.h>

#include <memory>

namespace morvane::can::test {
namespace {

using namespace std::chrono_literals;

// Far longer than any frame takes to come; a wait only runs out when none does.
constexpr uint32_t FrameWaitMicros = 4'000'000;
constexpr auto NoFrameWait = 300ms;

// The frame the peer sent, as the record the layer hands out. The record is
// packed: its identifier is compared as a copy.
void expectSame(const TCANMessage& read, const sim::Frame& sent)
{
    const uint32_t id = read.ID;
    EXPECT_EQ(id, sent.id);
    EXPECT_EQ(read.MsgType, 0);
    ASSERT_EQ(read.Len, sent.length);
    for (uint8_t i = 0; i < CanMaxDataBytes; ++i)
        EXPECT_EQ(read.Data[i], i < sent.length ? sent.data[i] : 0) << "byte " << int{i};
}

class SocketCanStandIn : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(initialize(StandInSetting), CanStatusOk); }
    void TearDown() override
    {
        peer.reset();
        releaseChannel();
    }

    // Waits for the next frame and reads it; empty when none comes.
    static std::optional<TCANMessage> receive()
    {
        TCANMessage message{};
        PcanWaitForFrame(CanChannelUsb1, FrameWaitMicros);
        if (CAN_Read(CanChannelUsb1, &message, nullptr) != CanStatusOk)
            return std::nullopt;
        return message;
    }

    static void send(TCANMessage message) { ASSERT_EQ(CAN_Write(CanChannelUsb1, &message), CanStatusOk); }

    std::optional<TCANMessage> transact(uint8_t node, std::initializer_list<uint8_t> bytes)
    {
        send(request(node, bytes));
        return receive();
    }

    std::vector<sim::Frame> requests()
    {
        return peer->withBus([](sim::VirtualBus& bus) { return bus.requests(); });
    }

    std::unique_ptr<SocketCanPeer> peer = std::make_unique<SocketCanPeer>();
};

TEST_F(SocketCanStandIn, RequestGoesOutAndItsReplyComesIn)
{
    EXPECT_EQ(versionText(), "SocketCAN interface mv-peer0");
    const auto reply = transact(1, {wire::CmdIdentify});
    ASSERT_TRUE(reply);
    expectSame(*reply, peer->answered().at(0));
    EXPECT_EQ(uint32_t{reply->ID}, 0x310u);
    EXPECT_EQ(reply->Data[0], wire::ReplyIdentify);
    EXPECT_EQ(reply->Data[3] | (reply->Data[4] << 8), 1201);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].id, 0x210u);
    EXPECT_EQ(requests()[0].length, 1);
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusOk);
}

// Switching the simulated instruments off leaves a channel on SocketCAN open.
TEST_F(SocketCanStandIn, StaysOpenWhenTheSimulatedInstrumentsAreDropped)
{
    PcanDropSimulatedBus();
    EXPECT_TRUE(transact(1, {wire::CmdIdentify}));
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusOk);
}

TEST_F(SocketCanStandIn, RequestsGoOutAsStandardFramesOfAtMostEightBytes)
{
    TCANMessage message = request(5, {wire::CmdReadState, 1, 2, 3, 4, 5, 6, 7});
    message.ID |= 0x1000;
    message.Len = 12;
    send(message);
    ASSERT_TRUE(receive());
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].id, wire::CanIdRequest(5));
    EXPECT_EQ(requests()[0].length, 8);
    EXPECT_EQ(requests()[0].data[7], 7);
}

// 2048 bulk frames and the end reply, each as the instrument sent it. The
// status asked after each read, as the library does, takes in the frames that
// have arrived meanwhile ahead of the reads.
TEST_F(SocketCanStandIn, SpectrumComesInWholeAndInOrder)
{
    ASSERT_TRUE(transact(1, {wire::CmdRun, 0, 0, 12, 1, 6, 24}));
    peer->withBus([](sim::VirtualBus& bus) { bus.advance(30s); });
    const std::size_t earlier = peer->answered().size();
    send(request(1, {wire::CmdReadSpectrum}));
    std::vector<TCANMessage> frames;
    while (const auto frame = receive()) {
        ASSERT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusOk);
        frames.push_back(*frame);
        if ((frame->ID & wire::CanIdClassMask) == wire::CanIdClassReply)
            break;
    }
    const std::vector<sim::Frame> sent = peer->answered();
    ASSERT_EQ(frames.size(), 2049u);
    ASSERT_EQ(sent.size(), earlier + frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        expectSame(frames[i], sent[earlier + i]);
    }
    EXPECT_EQ(frames.back().Data[0], wire::ReplyDataEnd);
}

// A record SocketCAN could hand over that is no classic data frame is
// skipped, and takes nothing with it; a length code above 8 still means 8
// data bytes.
TEST_F(SocketCanStandIn, OnlyClassicDataFramesAreHandedOut)
{
    const can_frame first = dataFrame(0x350, {1, 2, 3});
    can_frame longCode = dataFrame(0x450, {8, 7, 6, 5, 4, 3, 2, 1});
    longCode.can_dlc = 12;
    const can_frame last = dataFrame(0x360, {9});
    const Record fdSized(sizeof(canfd_frame), 0x11);
    const Record whole = recordOf(first);
    const Record halfFrame(whole.begin(), whole.begin() + 8);
    peer->send({whole, fdSized, recordOf(dataFrame(0x350 | CAN_EFF_FLAG, {4})), halfFrame,
                recordOf(dataFrame(0x350 | CAN_RTR_FLAG, {})),
                recordOf(errorFrame(CAN_ERR_CRTL, CAN_ERR_CRTL_RX_PASSIVE)), recordOf(longCode),
                Record(sizeof(can_frame) + 1, 0x22), recordOf(last)});
    const auto a = receive();
    const auto b = receive();
    const auto c = receive();
    ASSERT_TRUE(a && b && c);
    expectSame(*a, sim::Frame{0x350, 3, {1, 2, 3}});
    expectSame(*b, sim::Frame{0x450, 8, {8, 7, 6, 5, 4, 3, 2, 1}});
    expectSame(*c, sim::Frame{0x360, 1, {9}});
    TCANMessage none{};
    EXPECT_EQ(CAN_Read(CanChannelUsb1, &none, nullptr), CanStatusQueueEmpty);
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusBusHeavy);
}

// The bus state is there at once, though frames queued ahead of the error
// frame are still to be read; a restarted controller makes the bus good again.
TEST_F(SocketCanStandIn, ErrorFramesSetTheBusStateAsTheyArrive)
{
    peer->send({recordOf(dataFrame(0x310, {6})), recordOf(errorFrame(CAN_ERR_BUSOFF))});
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusBusOff);
    const auto queued = receive();
    ASSERT_TRUE(queued);
    EXPECT_EQ(uint32_t{queued->ID}, 0x310u);
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusBusOff) << "bus off stays until the restart";
    peer->send({recordOf(errorFrame(CAN_ERR_RESTARTED))});
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusOk);
}

// The error frame waiting at the re-initialisation is dropped with the frames:
// the bus state is the controller's, error active again here.
TEST_F(SocketCanStandIn, ReinitialisedAdapterStartsWithAnEmptyQueueAndAGoodBus)
{
    send(request(1, {wire::CmdIdentify}));
    ASSERT_EQ(PcanWaitForFrame(CanChannelUsb1, FrameWaitMicros), CanStatusOk);
    peer->send({recordOf(errorFrame(CAN_ERR_CRTL, CAN_ERR_CRTL_TX_WARNING))});
    ASSERT_EQ(initialize(StandInSetting), CanStatusOk);
    TCANMessage message{};
    EXPECT_EQ(CAN_Read(CanChannelUsb1, &message, nullptr), CanStatusQueueEmpty);
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusOk);
    EXPECT_TRUE(transact(2, {wire::CmdIdentify}));
}

// A controller that stays at the warning level, error passive or bus off
// sends no new error frame for a new socket: a re-initialised adapter takes
// its state as it opens, and follows the error frames from there.
struct ControllerCase {
    const char* name;
    can_frame report;
    uint32_t controllerState;
    uint32_t busState;
};

void PrintTo(const ControllerCase& c, std::ostream* os)
{
    *os << c.name;
}

class SocketCanStandInController : public SocketCanStandIn, public ::testing::WithParamInterface<ControllerCase> {};

TEST_P(SocketCanStandInController, KeepsItsStateThroughAReinitialisation)
{
    peer->send({recordOf(GetParam().report)});
    ASSERT_EQ(CAN_GetStatus(CanChannelUsb1), GetParam().busState);
    PcanSocketCanStandInState(GetParam().controllerState);
    ASSERT_EQ(initialize(StandInSetting), CanStatusOk);
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), GetParam().busState);
    EXPECT_TRUE(transact(1, {wire::CmdIdentify}));
    peer->send({recordOf(errorFrame(CAN_ERR_CRTL, CAN_ERR_CRTL_ACTIVE))});
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusOk);
}

INSTANTIATE_TEST_SUITE_P(
    States, SocketCanStandInController,
    ::testing::Values(ControllerCase{"Warning", errorFrame(CAN_ERR_CRTL, CAN_ERR_CRTL_TX_WARNING),
                                     CAN_STATE_ERROR_WARNING, CanStatusBusLight},
                      ControllerCase{"ErrorPassive", errorFrame(CAN_ERR_CRTL, CAN_ERR_CRTL_RX_PASSIVE),
                                     CAN_STATE_ERROR_PASSIVE, CanStatusBusHeavy},
                      ControllerCase{"BusOff", errorFrame(CAN_ERR_BUSOFF), CAN_STATE_BUS_OFF, CanStatusBusOff}));

TEST_F(SocketCanStandIn, AFrameEndsTheWaitEvenOnceTakenInByTheStatus)
{
    send(request(1, {wire::CmdIdentify}));
    Spent spent{};
    uint32_t waited = CanStatusQueueEmpty;
    spent = spentIn([&] { waited = PcanWaitForFrame(CanChannelUsb1, FrameWaitMicros); });
    EXPECT_EQ(waited, CanStatusOk);
    EXPECT_LT(spent.wall, std::chrono::microseconds(FrameWaitMicros)) << "the reply ends the wait";
    ASSERT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusOk);
    EXPECT_EQ(PcanWaitForFrame(CanChannelUsb1, 0), CanStatusOk);
    TCANMessage message{};
    EXPECT_EQ(CAN_Read(CanChannelUsb1, &message, nullptr), CanStatusOk);
    EXPECT_EQ(PcanWaitForFrame(CanChannelUsb1, 0), CanStatusQueueEmpty);
}

// While no frame comes, the wait sleeps in poll(): with nothing on the
// socket, with only an error frame on it, and once the peer has hung up,
// when poll() would report the socket at once, again and again.
struct QuietCase {
    const char* name;
    void (*arrange)(SocketCanPeer& peer);
};

void PrintTo(const QuietCase& c, std::ostream* os)
{
    *os << c.name;
}

class SocketCanStandInQuiet : public SocketCanStandIn, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(SocketCanStandInQuiet, BlocksUntilTheTimeOut)
{
    GetParam().arrange(*peer);
    uint32_t waited = CanStatusOk;
    const Spent spent =
        spentIn([&] { waited = PcanWaitForFrame(CanChannelUsb1, std::chrono::microseconds(NoFrameWait).count()); });
    EXPECT_EQ(waited, CanStatusQueueEmpty);
    EXPECT_GE(spent.wall, NoFrameWait);
    EXPECT_TRUE(spent.blocked()) << "processor " << spent.processor.count() << " ns in " << spent.wall.count() << " ns";
}

INSTANTIATE_TEST_SUITE_P(Waits, SocketCanStandInQuiet,
                         ::testing::Values(QuietCase{"NothingSent", [](SocketCanPeer&) {}},
                                           QuietCase{"ErrorFrameOnly",
                                                     [](SocketCanPeer& p) {
                                                         p.send({recordOf(
                                                             errorFrame(CAN_ERR_CRTL, CAN_ERR_CRTL_RX_WARNING))});
                                                     }},
                                           QuietCase{"PeerHungUp", [](SocketCanPeer& p) { p.hangUp(); }}));

TEST_F(SocketCanStandIn, FramesSentBeforeTheHangUpAreStillRead)
{
    send(request(1, {wire::CmdIdentify}));
    ASSERT_EQ(PcanWaitForFrame(CanChannelUsb1, FrameWaitMicros), CanStatusOk);
    peer->hangUp();
    const auto reply = receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Data[0], wire::ReplyIdentify);
    TCANMessage message{};
    EXPECT_EQ(CAN_Read(CanChannelUsb1, &message, nullptr), CanStatusDriverFailed);
}

// Unplugged: reads and writes fail as with a driver that gives no answer, the
// bus is off, and the channel has no version text, even initialised again.
TEST_F(SocketCanStandIn, APeerThatHungUpIsALostAdapter)
{
    peer->hangUp();
    TCANMessage message = request(1, {wire::CmdIdentify});
    EXPECT_EQ(CAN_Write(CanChannelUsb1, &message), CanStatusDriverFailed);
    EXPECT_EQ(CAN_Read(CanChannelUsb1, &message, nullptr), CanStatusDriverFailed);
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusBusOff);
    char text[64] = "untouched";
    EXPECT_EQ(CAN_GetValue(CanChannelUsb1, CanParameterVersionText, text, sizeof text), CanStatusDriverFailed);
    ASSERT_EQ(initialize(StandInSetting), CanStatusOk);
    EXPECT_EQ(CAN_GetValue(CanChannelUsb1, CanParameterVersionText, text, sizeof text), CanStatusDriverFailed);
    EXPECT_STREQ(text, "untouched");
}

} // namespace
} // namespace morvane::can::test
