/*
 * Runs the request and reply protocol against a simulated bus, from single transactions and bulk
 * reads to the scan of all nodes. Small helpers wrap the three protocol calls and prefill their
 * outputs with marker values, so a test can tell an output that was written from one left alone.
 * Faults are set on the bus per node, and often per command, and the tests check both the status
 * returned and that the next request still gets its own answer. Loops over faults reset the bus or
 * clear the fault between cases, since a fault stays in force until then.
 */
#include "library/can/simbusfixture.h"
#include "protocol/protocol.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace morvane {
namespace {

using namespace std::chrono_literals;
using sim::NodeFault;

// 4096 channels of 32-bit counts, delay code 1: resolution 12, width code 3.
constexpr uint8_t FullSpectrumConfig = 12 | (wire::WidthCode32 << wire::ConfigWidthShift);

// The connector and the bus come from the base fixture and are shared by all calls within a test,
// so frames left over from one transaction can meet the next one.
class Protocol : public SimulatedBusTest {
protected:
    struct Reply {
        uint8_t code;
        TReplyData data;
        uint8_t status;
    };

    Reply Transact(uint8_t node, uint8_t command, TReplyData parameters = {}, uint8_t count = 0)
    {
        // The code and data fields work both ways: they go in as command and parameters and come
        // back as the reply's code and bytes. The status starts at 0xFF so that a call that never
        // sets it is noticed.
        Reply reply{command, parameters, 0xFF};
        DeviceTransact(*connector, node, reply.code, reply.data, count, reply.status);
        return reply;
    }

    struct Block {
        // The marker 0xBEEF is no multiple of 4 and larger than the buffer, so it cannot be
        // mistaken for the size of a spectrum. Finding it afterwards means the call left the count
        // alone.
        uint16_t byteCount = 0xBEEF;
        uint8_t status = 0xFF;
        TBlockBuffer buffer{};
    };

    Block ReadBlock(uint8_t node)
    {
        Block block;
        DeviceReadBlock(*connector, node, block.byteCount, block.buffer, block.status);
        return block;
    }

    int32_t Scan(TPresenceFlags& present) { return ScanNodes(*connector, present); }

    // The index into the flags is the node number itself, and any value but 0 counts as present.
    static std::vector<uint8_t> PresentNodes(const TPresenceFlags& present)
    {
        std::vector<uint8_t> nodes;
        for (uint8_t node = 0; node < present.size(); ++node) {
            if (present[node] != 0)
                nodes.push_back(node);
        }
        return nodes;
    }
};

TEST_F(Protocol, EveryCommandIsAnswered)
{
    const TReplyData runTime = {5, 4, 3, 2, 1, 24, 0};
    const TReplyData config = {FullSpectrumConfig, 0, 0};
    const TReplyData preset = {0x00, 0x01, 0x2C};
    const struct {
        uint8_t command;
        TReplyData parameters;
        uint8_t count;
        // The codes accepted as an answer; clearing the preset may be acknowledged or answered
        // with no data.
        std::vector<uint8_t> replies;
    } steps[] = {
        {wire::CmdIdentify, {}, 0, {wire::ReplyIdentify}},
        {wire::CmdSetConfig, config, 3, {wire::ReplyAck}},
        {wire::CmdSetPreset, preset, 3, {wire::ReplyAck}},
        {wire::CmdClear, {}, 0, {wire::ReplyAck}},
        {wire::CmdRun, runTime, 6, {wire::ReplyAck}},
        {wire::CmdReadState, {}, 0, {wire::ReplyState}},
        {wire::CmdReadStartTime, {}, 0, {wire::ReplyStartTime}},
        {wire::CmdReadTimes, {}, 0, {wire::ReplyTimes}},
        {wire::CmdStop, config, 1, {wire::ReplyAck}},
        {wire::CmdClearPreset, {}, 0, {wire::ReplyAck, wire::ReplyNoData}},
    };
    for (const auto& step : steps) {
        // Emptied before each step so that the log afterwards holds exactly the one frame this
        // transaction sent. Its length is the parameter count plus the command byte, so the run
        // command with 6 parameters gives 7.
        bus->clearRequests();
        const Reply reply = Transact(1, step.command, step.parameters, step.count);
        EXPECT_EQ(reply.status, TransferDone) << int(step.command);
        EXPECT_NE(std::find(step.replies.begin(), step.replies.end(), reply.code), step.replies.end())
            << "command " << int(step.command) << " reply " << int(reply.code);
        ASSERT_EQ(bus->requests().size(), 1u);
        EXPECT_EQ(bus->requests()[0].length, step.count + 1);
    }
}

TEST_F(Protocol, ReplyDataLandsInD1ToD7)
{
    const Reply identify = Transact(5, wire::CmdIdentify);
    EXPECT_EQ(identify.code, wire::ReplyIdentify);
    // Node 5 is a 7311-1 (type 3) with serial number 1205; the bytes the reply
    // does not carry read 0.
    EXPECT_EQ(identify.data, (TReplyData{wire::SeriesGroup, 3, 1205 & 0xFF, 1205 >> 8, 0, 0, 0}));

    // The configuration byte must come back unchanged in the state reply and also be what the
    // instrument itself holds, so both directions are checked.
    ASSERT_EQ(Transact(1, wire::CmdSetConfig, {FullSpectrumConfig, 0x34, 0x01}, 3).status, TransferDone);
    const Reply state = Transact(1, wire::CmdReadState);
    EXPECT_EQ(state.code, wire::ReplyState);
    EXPECT_EQ(state.data[0], FullSpectrumConfig);
    EXPECT_EQ(bus->instrument(1)->deviceConfig, FullSpectrumConfig);
}

TEST_F(Protocol, MeasurementFromInitToFullSpectrum)
{
    ASSERT_EQ(connector->NetName, u"MorvaneCANUSB");
    EXPECT_FALSE(connector->VersionText.empty());
    EXPECT_EQ(connector->StatusText, connector->VersionText);

    TPresenceFlags present{};
    EXPECT_EQ(Scan(present), 3);
    EXPECT_EQ(PresentNodes(present), (std::vector<uint8_t>{1, 2, 5}));
    // The scan asks nodes 1 to 15 once each in ascending order, found or not: the first request
    // has identifier 0x210, the last 0x2F0.
    ASSERT_EQ(bus->requests().size(), 15u);
    for (uint8_t node = 1; node <= 15; ++node)
        EXPECT_EQ(bus->requests()[node - 1].id, 0x200u + 16u * node);

    ASSERT_EQ(Transact(1, wire::CmdSetConfig, {FullSpectrumConfig, 0, 0}, 3).code, wire::ReplyAck);
    ASSERT_EQ(Transact(1, wire::CmdClear).code, wire::ReplyAck);
    ASSERT_EQ(Transact(1, wire::CmdRun, {0, 0, 12, 1, 6, 24}, 6).code, wire::ReplyAck);
    bus->advance(60s);
    // The stop has to come before the spectrum is read, or the instrument's counts could differ
    // from those already transferred.
    ASSERT_EQ(Transact(1, wire::CmdStop, {FullSpectrumConfig}, 1).code, wire::ReplyAck);

    const Block block = ReadBlock(1);
    ASSERT_EQ(block.status, TransferDone);
    // 4096 channels of 4 bytes each.
    ASSERT_EQ(block.byteCount, 16384);
    const std::vector<uint32_t> counts = bus->spectrum(1);
    ASSERT_EQ(counts.size(), 4096u);
    // Without a count above 0, the comparison below would also pass on an empty spectrum.
    EXPECT_GT(*std::max_element(counts.begin(), counts.end()), 0u);
    for (std::size_t channel = 0; channel < counts.size(); ++channel) {
        uint32_t value = 0;
        std::memcpy(&value, block.buffer.data() + 4 * channel, 4); // least significant byte first
        ASSERT_EQ(value, counts[channel]) << channel;
    }
}

TEST_F(Protocol, TransactionFaultsEndWithTheirStatus)
{
    const struct {
        NodeFault fault;
        uint8_t status;
    } cases[] = {
        {NodeFault::Absent, TransferNoReply},
        {NodeFault::LateReply, TransferNoReply},
        {NodeFault::WrongClass, TransferWrongFrame},
    };
    for (const auto& c : cases) {
        bus->setNodeFault(2, c.fault);
        EXPECT_EQ(Transact(2, wire::CmdReadState).status, c.status) << int(c.fault);
        // Takes the fault off the node, so that each case starts from a sound bus.
        ResetBus();
    }
}

// The transfer counts as done as soon as a reply frame arrives; whether its code fits the command
// is left to the caller to check.
TEST_F(Protocol, UnexpectedReplyCodeIsHandedToTheCaller)
{
    bus->setNodeFault(2, NodeFault::UnexpectedReply);
    const Reply reply = Transact(2, wire::CmdReadState);
    EXPECT_EQ(reply.status, TransferDone);
    EXPECT_NE(reply.code, wire::ReplyState);
}

TEST_F(Protocol, LateReplyDoesNotAnswerTheNextRequest)
{
    // The fault is limited to one command, so the identify request that follows is answered in
    // time and only the overdue state reply can disturb it.
    bus->setNodeFault(1, NodeFault::LateReply, wire::CmdReadState);
    EXPECT_EQ(Transact(1, wire::CmdReadState).status, TransferNoReply);
    const Reply sameNode = Transact(1, wire::CmdIdentify);
    EXPECT_EQ(sameNode.status, TransferDone);
    EXPECT_EQ(sameNode.code, wire::ReplyIdentify);

    EXPECT_EQ(Transact(1, wire::CmdReadState).status, TransferNoReply);
    const Reply otherNode = Transact(2, wire::CmdIdentify);
    EXPECT_EQ(otherNode.code, wire::ReplyIdentify);
    // The code alone would not show who answered, so the serial number is checked too: 1202
    // belongs to node 2. The shift binds tighter than the bitwise or, so the high byte is moved up
    // first.
    EXPECT_EQ(otherNode.data[2] | otherNode.data[3] << 8, 1202);
}

// Here the overdue frame is an identify reply, which would count as a fault if it were taken into
// the block. The full 16384 bytes show that it was dropped before the transfer.
TEST_F(Protocol, LateReplyDoesNotEnterTheNextBulkTransfer)
{
    ASSERT_EQ(Transact(1, wire::CmdSetConfig, {FullSpectrumConfig, 0, 0}, 3).status, TransferDone);
    bus->setNodeFault(1, NodeFault::LateReply, wire::CmdIdentify);
    EXPECT_EQ(Transact(1, wire::CmdIdentify).status, TransferNoReply);
    const Block block = ReadBlock(1);
    EXPECT_EQ(block.status, TransferDone);
    EXPECT_EQ(block.byteCount, 16384);
}

TEST_F(Protocol, BulkTransferFaultsLeaveTheByteCount)
{
    ASSERT_EQ(Transact(1, wire::CmdSetConfig, {FullSpectrumConfig, 0, 0}, 3).status, TransferDone);
    const struct {
        NodeFault fault;
        uint8_t status;
    } cases[] = {
        {NodeFault::BulkCutShort, TransferNoReply},
        {NodeFault::BulkTooLong, TransferWrongFrame},
        {NodeFault::UnexpectedReply, TransferWrongFrame},
        {NodeFault::Absent, TransferNoReply},
    };
    for (const auto& c : cases) {
        bus->setNodeFault(1, c.fault, wire::CmdReadSpectrum);
        const Block block = ReadBlock(1);
        EXPECT_EQ(block.status, c.status) << int(c.fault);
        EXPECT_EQ(block.byteCount, 0xBEEF) << int(c.fault);
        // Only the fault is lifted. The bus is not reset, as that would also remove the leftover
        // frames this case is about.
        bus->setNodeFault(1, NodeFault::None);
        // Whatever the broken transfer left behind must not reach the next request.
        EXPECT_EQ(Transact(1, wire::CmdIdentify).code, wire::ReplyIdentify) << int(c.fault);
    }
}

// Each arrangement spoils node 5 alone. The scan must leave it out, still find nodes 1 and 2, and
// go on to ask all 15 nodes.
TEST_F(Protocol, ScanGoesOnPastNodesThatAreNotInstrumentsOfTheSeries)
{
    const struct {
        const char* name;
        void (*arrange)(sim::VirtualBus&);
    } cases[] = {
        {"group 17", [](sim::VirtualBus& b) { b.setGroup(5, 17); }},
        {"unexpected reply",
         [](sim::VirtualBus& b) { b.setNodeFault(5, NodeFault::UnexpectedReply, wire::CmdIdentify); }},
        {"silent", [](sim::VirtualBus& b) { b.setNodeFault(5, NodeFault::Absent); }},
    };
    for (const auto& c : cases) {
        c.arrange(*bus);
        TPresenceFlags present{};
        EXPECT_EQ(Scan(present), 2) << c.name;
        EXPECT_EQ(PresentNodes(present), (std::vector<uint8_t>{1, 2})) << c.name;
        EXPECT_EQ(bus->requests().size(), 15u) << c.name;
        ResetBus();
    }
}

TEST_F(Protocol, WrongClassStopsTheScanAndKeepsWhatWasFound)
{
    bus->setNodeFault(2, NodeFault::WrongClass);
    TPresenceFlags present{};
    // Node 9 is marked beforehand to show that the scan does not clear the flags it is given. It
    // stops at node 2 after two requests, so the mark on 9 stays next to the new one on 1.
    present[9] = 1;
    EXPECT_EQ(Scan(present), -1);
    EXPECT_EQ(PresentNodes(present), (std::vector<uint8_t>{1, 9}));
    EXPECT_EQ(bus->requests().size(), 2u);
}

TEST_F(Protocol, UnwritableRequestsStopEverythingAtOnce)
{
    const struct {
        const char* name;
        // The lambdas capture nothing and so convert to plain function pointers. The last two
        // arrangements also initialize the connector again, which is when it meets the changed
        // adapter or bus state.
        void (*arrange)(sim::VirtualBus&, TCANConnector&);
    } cases[] = {
        {"write fails", [](sim::VirtualBus& b, TCANConnector&) { b.setWriteFails(true); }},
        {"adapter missing",
         [](sim::VirtualBus& b, TCANConnector& c) {
             b.setAdapterMissing(true);
             c.Initialize();
         }},
        {"bus stays bad",
         [](sim::VirtualBus& b, TCANConnector& c) {
             b.setBusStatus(0x10);
             c.Initialize();
         }},
    };
    for (const auto& c : cases) {
        c.arrange(*bus, *connector);
        TPresenceFlags present{};
        EXPECT_EQ(Scan(present), -1) << c.name;
        EXPECT_EQ(PresentNodes(present), std::vector<uint8_t>{}) << c.name;
        EXPECT_EQ(Transact(1, wire::CmdIdentify).status, TransferNotWritten) << c.name;
        const Block block = ReadBlock(1);
        EXPECT_EQ(block.status, TransferNotWritten) << c.name;
        EXPECT_EQ(block.byteCount, 0xBEEF) << c.name;
        ResetBus();
        // Resetting the bus alone does not bring the connector back; it must be initialized again,
        // and the check ensures that the next case starts with working hardware.
        connector->Initialize();
        ASSERT_EQ(connector->HwAvailable, 1);
    }
}

} // namespace
} // namespace morvane
