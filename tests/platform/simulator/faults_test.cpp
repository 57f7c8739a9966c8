// The faults a test can inject into the bus and its instruments.
#include "canbase/canstatus.h"
#include "platform/simulator/busclient.h"
#include "wire/wireformat.h"

#include <gtest/gtest.h>

namespace morvane::sim {
namespace {

using test::BusClient;

class Faults : public ::testing::Test {
protected:
    VirtualBus bus{defaultInstruments()};
    BusClient client{bus};
};

// What node 1 should answer to CmdIdentify under a fault: the identifier of the frame and its
// first byte.
struct ReplyFaultCase {
    NodeFault fault;
    uint32_t replyId;
    uint8_t replyCode;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name a failing case instead of
// dumping the bytes of the struct.
void PrintTo(const ReplyFaultCase& c, std::ostream* os)
{
    *os << "fault " << static_cast<int>(c.fault);
}

// Faults already derives from Test, so only the parameter interface is added to get GetParam.
class ReplyFault : public Faults, public ::testing::WithParamInterface<ReplyFaultCase> {};

TEST_P(ReplyFault, ChangesTheAnswerOfTheNodeOnly)
{
    // Without a command the fault holds for all requests to the node.
    bus.setNodeFault(1, GetParam().fault);
    const Frame faulty = client.transact(1, {wire::CmdIdentify});
    EXPECT_EQ(faulty.id, GetParam().replyId);
    EXPECT_EQ(faulty.data[0], GetParam().replyCode);
    // The serial number comes low byte first: 0xB1 and 0x04 give 0x04B1, 1201.
    EXPECT_EQ(faulty.data[4] << 8 | faulty.data[3], 1201) << "the data stay as they were";
    const Frame other = client.transact(5, {wire::CmdIdentify});
    EXPECT_EQ(other.id, 0x350u);
    EXPECT_EQ(other.data[0], wire::ReplyIdentify);
    // Each request has brought exactly one frame; a second reply would be left over here.
    EXPECT_TRUE(client.receiveAll().empty());
}

// None is the baseline. The two bulk faults touch only spectrum transfers, so an identify request
// is answered as usual. WrongClass keeps the node's part of the identifier and changes the rest,
// 0x310 to 0x410.
INSTANTIATE_TEST_SUITE_P(EachReplyFault, ReplyFault,
                         ::testing::Values(ReplyFaultCase{NodeFault::None, 0x310, wire::ReplyIdentify},
                                           ReplyFaultCase{NodeFault::WrongClass, 0x410, wire::ReplyIdentify},
                                           ReplyFaultCase{NodeFault::UnexpectedReply, 0x310, 0x7F},
                                           ReplyFaultCase{NodeFault::BulkCutShort, 0x310, wire::ReplyIdentify},
                                           ReplyFaultCase{NodeFault::BulkTooLong, 0x310, wire::ReplyIdentify}));

TEST_F(Faults, AbsentNodeNeverAnswers)
{
    bus.setNodeFault(2, NodeFault::Absent);
    client.send(2, {wire::CmdIdentify});
    client.send(2, {wire::CmdReadState});
    EXPECT_TRUE(client.receiveAll().empty());
    // Another node still answers, so the silence comes from the fault and not from a blocked bus.
    EXPECT_EQ(client.transact(1, {wire::CmdIdentify}).data[0], wire::ReplyIdentify);
}

TEST_F(Faults, AFaultForOneCommandLeavesTheOthersAlone)
{
    // The third argument limits the fault to one command; the node answers others normally.
    bus.setNodeFault(1, NodeFault::Absent, wire::CmdReadTimes);
    EXPECT_EQ(client.transact(1, {wire::CmdReadState}).data[0], wire::ReplyState);
    client.send(1, {wire::CmdReadTimes});
    EXPECT_TRUE(client.receiveAll().empty());
}

TEST_F(Faults, AFaultForOneCommandOverridesTheNodesFault)
{
    bus.setNodeFault(1, NodeFault::Absent);
    bus.setNodeFault(1, NodeFault::WrongClass, wire::CmdIdentify);
    // The fault for the command wins over the one for the node: a reply does come, with the wrong
    // identifier. Commands without a fault of their own fall back to the node's, here silence.
    EXPECT_EQ(client.transact(1, {wire::CmdIdentify}).id, 0x410u);
    client.send(1, {wire::CmdReadState});
    EXPECT_TRUE(client.receiveAll().empty());
}

TEST_F(Faults, NoneForAnyCommandClearsEveryFaultOfTheNode)
{
    bus.setNodeFault(1, NodeFault::Absent);
    bus.setNodeFault(1, NodeFault::WrongClass, wire::CmdIdentify);
    // None without a command drops the command's own fault as well. If only the node's fault went,
    // the identify reply would still come as 0x410.
    bus.setNodeFault(1, NodeFault::None);
    EXPECT_EQ(client.transact(1, {wire::CmdIdentify}).id, 0x310u);
    EXPECT_EQ(client.transact(1, {wire::CmdReadState}).data[0], wire::ReplyState);
}

TEST_F(Faults, LateReplyWaitsForTheNextRequestAndCrossesBeforeItsAnswer)
{
    bus.setNodeFault(1, NodeFault::LateReply, wire::CmdIdentify);
    client.send(1, {wire::CmdIdentify});
    // The reply is made but held back, so the wait finds nothing.
    EXPECT_FALSE(client.receive()) << "the requester times out";
    // A request to any node releases the held reply. It comes from node 1 although node 5 was
    // asked, and it crosses first, so a requester has to match replies by identifier and code.
    client.send(5, {wire::CmdReadState});
    const std::vector<Frame> frames = client.receiveAll();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].id, 0x310u);
    EXPECT_EQ(frames[0].data[0], wire::ReplyIdentify);
    EXPECT_EQ(frames[1].id, 0x350u);
    EXPECT_EQ(frames[1].data[0], wire::ReplyState);
}

// A held reply is released by a status query only once a receive has come up empty. The first
// query comes too early, the failed receive counts as the wait, and the second query lets the
// reply through.
TEST_F(Faults, LateReplyCrossesWhenTheRequesterAsksTheBusStatusAfterWaitingInVain)
{
    bus.setNodeFault(1, NodeFault::LateReply, wire::CmdIdentify);
    client.send(1, {wire::CmdIdentify});
    bus.busStatus();
    EXPECT_FALSE(client.receive()) << "a status query before any wait releases nothing";
    bus.busStatus();
    const std::optional<Frame> late = client.receive();
    ASSERT_TRUE(late);
    EXPECT_EQ(late->data[0], wire::ReplyIdentify);
}

TEST_F(Faults, LateReplyOutlivesAReinitialisedAdapter)
{
    bus.setNodeFault(1, NodeFault::LateReply);
    client.send(1, {wire::CmdIdentify});
    // Clears what has been received, but the held reply has not been sent yet and survives.
    bus.clearReceiveQueue();
    // Removing the fault lets the next answer cross at once; it does not discard the reply already
    // held back.
    bus.setNodeFault(1, NodeFault::None);
    client.send(1, {wire::CmdReadState});
    const std::vector<Frame> frames = client.receiveAll();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].data[0], wire::ReplyIdentify);
    EXPECT_EQ(frames[1].data[0], wire::ReplyState);
}

TEST_F(Faults, ReinitialisedAdapterHasAnEmptyReceiveQueue)
{
    client.send(1, {wire::CmdIdentify});
    // In contrast to a held reply, one already on its way to the adapter is lost.
    bus.clearReceiveQueue();
    EXPECT_FALSE(client.receive());
}

TEST_F(Faults, BulkCutShortSendsHalfTheFramesAndNoEndReply)
{
    bus.setNodeFault(1, NodeFault::BulkCutShort);
    const test::Transfer transfer = test::readSpectrum(client, 1);
    // Half of the 2048 frames of a full transfer, after which the node falls silent, so the reader
    // is left without an end frame.
    EXPECT_EQ(transfer.bulkFrames.size(), 1024u);
    EXPECT_FALSE(transfer.end);
}

TEST_F(Faults, BulkTooLongSendsMoreThanTheBufferHoldsThenTheEndReply)
{
    // Set for the spectrum command alone and on the node with the smaller transfer, so the excess
    // has to come from the fault.
    bus.setNodeFault(2, NodeFault::BulkTooLong, wire::CmdReadSpectrum);
    const test::Transfer transfer = test::readSpectrum(client, 2);
    EXPECT_GT(transfer.payload.size(), wire::SpectrumBytesMax);
    // The excess is more than nothing and at most one frame of eight bytes, enough to run past a
    // buffer of the maximum size.
    EXPECT_LE(transfer.payload.size(), wire::SpectrumBytesMax + 8);
    ASSERT_TRUE(transfer.end);
    EXPECT_EQ(transfer.end->data[0], wire::ReplyDataEnd);
}

TEST_F(Faults, UnexpectedReplyEndsASpectrumTransferWithItsCode)
{
    bus.setNodeFault(2, NodeFault::UnexpectedReply);
    const test::Transfer transfer = test::readSpectrum(client, 2);
    // The fault changes only the code of the closing reply; the data before it arrive, 800 bytes.
    EXPECT_EQ(transfer.payload.size(), 800u);
    ASSERT_TRUE(transfer.end);
    EXPECT_EQ(transfer.end->data[0], 0x7F);
}

TEST_F(Faults, FailingWriteSendsNothing)
{
    bus.setWriteFails(true);
    EXPECT_EQ(bus.write(test::request(1, {wire::CmdIdentify})), CanStatusTransmitFull);
    // A failed write leaves no trace in the log either, so the log holds just what went onto the
    // bus.
    EXPECT_TRUE(bus.requests().empty());
    EXPECT_FALSE(client.receive());
    bus.setWriteFails(false);
    EXPECT_EQ(client.transact(1, {wire::CmdIdentify}).data[0], wire::ReplyIdentify);
}

TEST_F(Faults, BusStatusStaysBadUntilReset)
{
    EXPECT_EQ(bus.busStatus(), CanStatusOk);
    bus.setBusStatus(CanStatusBusOff);
    // Neither traffic nor reading the status twice resets it; only setBusStatus does.
    client.transact(1, {wire::CmdIdentify});
    EXPECT_EQ(bus.busStatus(), CanStatusBusOff);
    EXPECT_EQ(bus.busStatus(), CanStatusBusOff);
    bus.setBusStatus(CanStatusOk);
    EXPECT_EQ(bus.busStatus(), CanStatusOk);
}

TEST_F(Faults, AdapterCanGoMissing)
{
    EXPECT_FALSE(bus.adapterMissing());
    // Just a state that the user of the bus has to ask for.
    bus.setAdapterMissing(true);
    EXPECT_TRUE(bus.adapterMissing());
}

TEST_F(Faults, RequestsAreRecordedInOrderUntilCleared)
{
    client.send(1, {wire::CmdIdentify});
    client.send(2, {wire::CmdSetConfig, 0x0A, 0x10, 0x00});
    ASSERT_EQ(bus.requests().size(), 2u);
    EXPECT_EQ(bus.requests()[0].id, 0x210u);
    EXPECT_EQ(bus.requests()[1].id, 0x220u);
    // The length counts the command byte, so three parameters make four bytes, and data[2] is the
    // second parameter.
    EXPECT_EQ(bus.requests()[1].length, 4);
    EXPECT_EQ(bus.requests()[1].data[2], 0x10);
    bus.clearRequests();
    EXPECT_TRUE(bus.requests().empty());
}

} // namespace
} // namespace morvane::sim
