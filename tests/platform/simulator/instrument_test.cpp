// Each command of the protocol, answered by the simulated instruments.
#include "canbase/canstatus.h"
#include "platform/simulator/busclient.h"
#include "wire/wireformat.h"

#include <gtest/gtest.h>

#include <numeric>

namespace morvane::sim {
namespace {

using namespace std::chrono_literals;
using test::BusClient;

constexpr uint8_t WideNode = 1;   // 7331-1
constexpr uint8_t NarrowNode = 2; // 7321-0

// The helpers ask over the bus where the protocol has a command for it, so each of those calls
// also moves the virtual clock by its frames, well under a millisecond.
class Instruments : public ::testing::Test {
protected:
    VirtualBus bus{defaultInstruments()};
    BusClient client{bus};

    // The flags are the last byte of the state reply, after the configuration and the two-byte
    // offset.
    uint8_t flags(uint8_t node) { return client.transact(node, {wire::CmdReadState}).data[4]; }
    Frame times(uint8_t node) { return client.transact(node, {wire::CmdReadTimes}); }
    uint32_t elapsed(uint8_t node)
    {
        const Frame t = times(node);
        // Times are sent high byte first, unlike the serial number and the offset.
        return (uint32_t{t.data[4]} << 16) | (uint32_t{t.data[5]} << 8) | t.data[6];
    }
    uint32_t preset(uint8_t node)
    {
        const Frame t = times(node);
        // The preset comes before the elapsed time in the same reply: bytes 1, 2, 3 give 0x010203,
        // 66051 s.
        return (uint32_t{t.data[1]} << 16) | (uint32_t{t.data[2]} << 8) | t.data[3];
    }
    uint64_t total(uint8_t node)
    {
        const std::vector<uint32_t> counts = bus.spectrum(node);
        // The 64-bit start value sets the type of the sum, so adding thousands of 32-bit counts
        // cannot overflow.
        return std::accumulate(counts.begin(), counts.end(), uint64_t{0});
    }
    void expectAck(uint8_t node, std::initializer_list<uint8_t> bytes)
    {
        EXPECT_EQ(client.transact(node, bytes).data[0], wire::ReplyAck);
    }
    // Six different bytes of start time, so that a mix-up of their order would show when they are
    // read back.
    void run(uint8_t node) { expectAck(node, {wire::CmdRun, 5, 4, 3, 2, 1, 24}); }
};

TEST_F(Instruments, IdentifyNamesGroupTypeAndSerialFromTheReplyIdentifierOfTheNode)
{
    struct Expected {
        uint8_t node, type;
        uint16_t serial;
    };
    for (const Expected e : {Expected{1, 5, 1201}, Expected{2, 1, 1202}, Expected{5, 3, 1205}}) {
        const Frame reply = client.transact(e.node, {wire::CmdIdentify});
        // The node number sits in the second hex digit: 0x310, 0x320 and 0x350.
        EXPECT_EQ(reply.id, 0x300u + 16u * e.node);
        EXPECT_EQ(reply.length, 5);
        EXPECT_EQ(reply.data[0], wire::ReplyIdentify);
        EXPECT_EQ(reply.data[1], wire::SeriesGroup);
        EXPECT_EQ(reply.data[2], e.type);
        // Low byte first: 1201 is sent as 0xB1, 0x04.
        EXPECT_EQ(reply.data[3] | (reply.data[4] << 8), e.serial);
    }
}

TEST_F(Instruments, AnotherGroupCanBeSetPerInstrument)
{
    // The group belongs to the one instrument; node 1 keeps the default.
    bus.setGroup(5, 17);
    EXPECT_EQ(client.transact(5, {wire::CmdIdentify}).data[1], 17);
    EXPECT_EQ(client.transact(1, {wire::CmdIdentify}).data[1], wire::SeriesGroup);
}

TEST_F(Instruments, StartInTheConfigurationOfTheirKind)
{
    const Frame narrow = client.transact(NarrowNode, {wire::CmdReadState});
    EXPECT_EQ(narrow.data[0], wire::ReplyState);
    // The low four bits hold the resolution: 0xA is 10, and 0xC in the wide kind's 0xCC is 12.
    EXPECT_EQ(narrow.data[1], 0x0A) << "resolution 10, delay 1, 8-bit counts";
    EXPECT_EQ(narrow.data[2] | (narrow.data[3] << 8), 0);
    EXPECT_EQ(narrow.data[4], 0);
    const Frame wide = client.transact(WideNode, {wire::CmdReadState});
    EXPECT_EQ(wide.data[1], 0xCC) << "resolution 12, delay 1, 32-bit counts";
    EXPECT_EQ(wide.data[4], 0);
}

TEST_F(Instruments, StoreWhateverConfigurationTheyAreSent)
{
    // The instrument does not check the values against its kind; it acknowledges and stores them.
    // The offset follows low byte first, so 0x70, 0x00 is 112 and 0x34, 0x12 below is 0x1234.
    expectAck(NarrowNode, {wire::CmdSetConfig, 0x5A, 0x70, 0x00});
    const Frame state = client.transact(NarrowNode, {wire::CmdReadState});
    EXPECT_EQ(state.data[1], 0x5A);
    EXPECT_EQ(state.data[2] | (state.data[3] << 8), 112);
    expectAck(WideNode, {wire::CmdSetConfig, 0x1B, 0x34, 0x12});
    EXPECT_EQ(bus.instrument(WideNode)->deviceConfig, 0x1B);
    EXPECT_EQ(bus.instrument(WideNode)->offset, 0x1234);
}

TEST_F(Instruments, RunStoresTheStartTimeAndMakesTheDataValid)
{
    run(WideNode);
    // The data count as valid from the start of the run, before anything has been counted.
    EXPECT_EQ(flags(WideNode), wire::FlagRunning | wire::FlagDataValid);
    const Frame start = client.transact(WideNode, {wire::CmdReadStartTime});
    EXPECT_EQ(start.data[0], wire::ReplyStartTime);
    // Byte 0 is the reply code, so the six bytes of the start time are 1 to 6; the end of the
    // range is exclusive.
    EXPECT_EQ(std::vector<uint8_t>(start.data.begin() + 1, start.data.begin() + 7),
              (std::vector<uint8_t>{5, 4, 3, 2, 1, 24}));
}

TEST_F(Instruments, ElapsedSecondsCountTheCurrentRunAndStayWhenStopped)
{
    run(WideNode);
    bus.advance(5500ms);
    // Part seconds are dropped: 5.5 s read as 5, also after the run has stopped.
    EXPECT_EQ(elapsed(WideNode), 5u);
    expectAck(WideNode, {wire::CmdStop, 0xCC});
    EXPECT_EQ(flags(WideNode), wire::FlagDataValid);
    bus.advance(10s);
    EXPECT_EQ(elapsed(WideNode), 5u);
    const uint64_t countsAfterFirstRun = total(WideNode);
    EXPECT_GT(countsAfterFirstRun, 0u);
    EXPECT_EQ(total(WideNode), countsAfterFirstRun) << "a stopped instrument counts nothing";

    run(WideNode);
    bus.advance(2s);
    // A new run restarts the elapsed time but keeps the spectrum, so the counts may cover more
    // time than the elapsed seconds say. Only a clear or a new configuration empties it.
    EXPECT_EQ(elapsed(WideNode), 2u) << "elapsed counts from the last CmdRun";
    EXPECT_GT(total(WideNode), countsAfterFirstRun) << "a continued run adds to the spectrum";
}

TEST_F(Instruments, ClearForgetsElapsedSecondsSpectrumAndDataValid)
{
    run(NarrowNode);
    // Long enough for a channel of the narrow kind to pass 255, the most an 8-bit count can hold.
    bus.advance(2000s);
    expectAck(NarrowNode, {wire::CmdStop, 0x0A});
    // Asserted first, so that the clear below has flags to remove.
    ASSERT_EQ(flags(NarrowNode), wire::FlagDataValid | wire::FlagOverflow);
    expectAck(NarrowNode, {wire::CmdClear});
    EXPECT_EQ(flags(NarrowNode), 0);
    EXPECT_EQ(elapsed(NarrowNode), 0u);
    EXPECT_EQ(total(NarrowNode), 0u);
}

TEST_F(Instruments, ANewConfigurationForgetsTheDataOfTheOldOne)
{
    run(WideNode);
    bus.advance(3s);
    expectAck(WideNode, {wire::CmdStop, 0xCC});
    // From 0xCC to 0xCA the resolution goes from 12 to 10. Counts sorted into the old channels
    // would mean nothing in the new ones, so they are dropped without a CmdClear.
    expectAck(WideNode, {wire::CmdSetConfig, 0xCA, 0, 0});
    EXPECT_EQ(flags(WideNode), 0);
    EXPECT_EQ(total(WideNode), 0u);
}

TEST_F(Instruments, WideKindKeepsAPresetUntilCleared)
{
    expectAck(WideNode, {wire::CmdSetPreset, 0x01, 0x02, 0x03});
    EXPECT_EQ(flags(WideNode), wire::FlagPresetSet);
    EXPECT_EQ(preset(WideNode), 0x010203u);
    expectAck(WideNode, {wire::CmdClearPreset});
    EXPECT_EQ(flags(WideNode), 0);
    EXPECT_EQ(preset(WideNode), 0u);
}

// The acknowledgement does not prove that a preset was kept; a caller has to look at the flag or
// the times. Clearing a preset that was never kept answers with ReplyNoData.
TEST_F(Instruments, NarrowKindAcknowledgesAPresetButKeepsNone)
{
    expectAck(NarrowNode, {wire::CmdSetPreset, 0x00, 0x00, 0x0A});
    EXPECT_EQ(flags(NarrowNode), 0);
    EXPECT_EQ(preset(NarrowNode), 0u);
    EXPECT_EQ(client.transact(NarrowNode, {wire::CmdClearPreset}).data[0], wire::ReplyNoData);
    run(NarrowNode);
    // Twice the 10 s that were sent: the run goes on, so the preset had no effect.
    bus.advance(20s);
    EXPECT_EQ(flags(NarrowNode), wire::FlagRunning | wire::FlagDataValid);
}

TEST_F(Instruments, RunStopsByItselfWhenElapsedReachesThePreset)
{
    expectAck(WideNode, {wire::CmdSetPreset, 0x00, 0x00, 10});
    run(WideNode);
    // 100 ms short of the preset, more than the frames of the next two questions can use up.
    bus.advance(9900ms);
    EXPECT_EQ(flags(WideNode), wire::FlagRunning | wire::FlagDataValid | wire::FlagPresetSet);
    EXPECT_EQ(elapsed(WideNode), 9u);
    bus.advance(200ms);
    // Only the running flag goes; the preset stays set after it has ended a run.
    EXPECT_EQ(flags(WideNode), wire::FlagDataValid | wire::FlagPresetSet);
    EXPECT_EQ(elapsed(WideNode), 10u);
    const uint64_t countsAtStop = total(WideNode);
    bus.advance(60s);
    EXPECT_EQ(elapsed(WideNode), 10u);
    EXPECT_EQ(total(WideNode), countsAtStop);
}

TEST_F(Instruments, AutomaticStopHappensAtThePresetEvenWhenNobodyAsksInTime)
{
    expectAck(WideNode, {wire::CmdSetPreset, 0x00, 0x00, 30});
    run(WideNode);
    // No request reaches the instrument between 0 and 100 s. The stop must still be placed at 30 s
    // and not at the moment someone looks, or the run would count 70 s too long.
    bus.advance(100s);
    const InstrumentStatus status = *bus.instrument(WideNode);
    EXPECT_EQ(status.statusFlags & wire::FlagRunning, 0);
    EXPECT_EQ(status.elapsedSeconds, 30u);
    EXPECT_EQ(status.presetSeconds, 30u);
}

TEST_F(Instruments, StopAndBatteryLowShowInTheFlags)
{
    // The battery flag belongs to one node and shows without any run or data.
    bus.setBatteryLow(NarrowNode, true);
    EXPECT_EQ(flags(NarrowNode), wire::FlagBatteryLow);
    EXPECT_EQ(flags(WideNode), 0);
    bus.setBatteryLow(NarrowNode, false);
    EXPECT_EQ(flags(NarrowNode), 0);
}

TEST_F(Instruments, ReadTimesAnswersNoDataWhenAskedTo)
{
    bus.setTimesNoData(WideNode, true);
    const Frame reply = times(WideNode);
    EXPECT_EQ(reply.data[0], wire::ReplyNoData);
    // Such a reply is the code alone, so the elapsed and preset helpers must not be used on it.
    EXPECT_EQ(reply.length, 1);
    bus.setTimesNoData(WideNode, false);
    EXPECT_EQ(times(WideNode).data[0], wire::ReplyTimes);
}

// The narrow kind keeps no preset, so its run never ends by itself. Three bytes hold at most
// 16777215, and a hundred seconds more would wrap round to 99; the reply stays at the limit
// instead.
TEST_F(Instruments, ElapsedSecondsOnTheWireStopAtTwentyFourBits)
{
    run(NarrowNode);
    bus.advance(std::chrono::seconds(wire::MaxPresetSeconds + 100));
    EXPECT_EQ(elapsed(NarrowNode), wire::MaxPresetSeconds);
}

TEST_F(Instruments, UnknownCommandGetsAReplyNoCommandExpects)
{
    // Even an unknown command is answered, from the node's usual identifier, so a requester sees a
    // wrong code rather than a time-out.
    const Frame reply = client.transact(WideNode, {99});
    EXPECT_EQ(reply.id, 0x310u);
    EXPECT_EQ(reply.data[0], 0x7F);
}

TEST_F(Instruments, OnlyTheAddressedNodeAnswersARequestWithACommand)
{
    // A frame without data carries no command. The bus accepts the write, but no instrument
    // answers.
    Frame empty = test::request(WideNode, {});
    EXPECT_EQ(bus.write(empty), CanStatusOk);
    Frame misaddressed = test::request(WideNode, {wire::CmdIdentify});
    // Node 1 listens to 0x210 exactly; an identifier next to it belongs to no node.
    misaddressed.id = 0x211;
    EXPECT_EQ(bus.write(misaddressed), CanStatusOk);
    // Node 3 is not among the default instruments. The one check below covers all three requests.
    client.send(3, {wire::CmdIdentify});
    EXPECT_TRUE(client.receiveAll().empty());
}

TEST_F(Instruments, AnInstrumentThatIsNotOnTheBusHasNoStatus)
{
    // The status is an empty optional, so it must be tested before it is dereferenced; the
    // spectrum is an empty vector, which would add up to 0.
    EXPECT_FALSE(bus.instrument(3));
    EXPECT_TRUE(bus.spectrum(3).empty());
}

} // namespace
} // namespace morvane::sim
