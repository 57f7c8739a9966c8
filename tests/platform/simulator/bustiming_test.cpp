// How long frames take on the virtual bus and in which order they arrive.
#include "canbase/canstatus.h"
#include "platform/simulator/busclient.h"
#include "simulator/busline.h"
#include "wire/wireformat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace morvane::sim {
namespace {

using namespace std::chrono_literals;
using test::BusClient;

// (47 + 8n) bit times of 2 us for n data bytes.
constexpr Micros bitTimes(int dataBytes)
{
    // One data byte takes 55 bit times, 110 us; five take 87, 174 us; a full frame of eight takes
    // 111, 222 us.
    return Micros{(47 + 8 * dataBytes) * 2};
}

// The client keeps a reference to the bus, so the bus has to be declared first: members are built
// in this order and destroyed in reverse.
class BusTiming : public ::testing::Test {
protected:
    VirtualBus bus{defaultInstruments()};
    BusClient client{bus};
};

TEST_F(BusTiming, AReplyArrivesWhenRequestAndReplyHaveCrossed)
{
    const Micros start = bus.now();
    const Frame reply = client.transact(1, {wire::CmdIdentify});
    EXPECT_EQ(reply.length, 5);
    // Exactly 110 us for the request and 174 us for the reply, 284 us together. Equality can be
    // asked for because the virtual clock moves by bus time alone.
    EXPECT_EQ(bus.now() - start, bitTimes(1) + bitTimes(5));
}

TEST_F(BusTiming, FullThirtyTwoBitSpectrumTakesItsBusTime)
{
    const Micros start = bus.now();
    const test::Transfer transfer = test::readSpectrum(client, 1);
    // 4096 channels of four bytes are 16384 bytes, eight to a frame.
    ASSERT_EQ(transfer.bulkFrames.size(), 2048u);
    ASSERT_TRUE(transfer.end);
    // 110 us for the request, 2048 times 222 us for the data and 110 us for the one-byte end
    // reply: 454876 us.
    EXPECT_EQ(bus.now() - start, bitTimes(1) + 2048 * Micros{111 * 2} + bitTimes(1));
    EXPECT_NEAR(std::chrono::duration<double>(bus.now() - start).count(), 0.455, 0.001);
}

TEST_F(BusTiming, FramesCrossOneAfterTheOther)
{
    client.send(1, {wire::CmdIdentify});
    client.send(5, {wire::CmdReadState});
    // Sending does not move the virtual clock, so both requests are already queued at this start
    // time.
    const Micros start = bus.now();
    const auto first = client.receive();
    const Micros firstArrival = bus.now();
    const auto second = client.receive();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->id, 0x310u);
    EXPECT_EQ(second->id, 0x350u);
    EXPECT_GE(firstArrival - start, bitTimes(1) + bitTimes(5));
    // Counted from the first arrival: the second request and its reply need another 284 us of
    // their own, so the two exchanges may not overlap.
    EXPECT_GE(bus.now() - firstArrival, bitTimes(1) + bitTimes(5));
}

TEST_F(BusTiming, TheBusNeverEchoesTheRequests)
{
    client.send(1, {wire::CmdReadState});
    const std::vector<Frame> frames = client.receiveAll();
    // The request goes to the log and the reply to the receive queue; neither shows up in the
    // other.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].data[0], wire::ReplyState);
    EXPECT_EQ(bus.requests().size(), 1u);
    EXPECT_EQ(bus.requests()[0].id, 0x210u);
}

TEST_F(BusTiming, TheRequestLogKeepsOnlyTheLatestFrames)
{
    // An absent node gives no replies, so nothing piles up in the receive queue while the log is
    // filled.
    bus.setNodeFault(1, NodeFault::Absent);
    const std::size_t written = VirtualBus::RequestLogLimit + 10;
    for (std::size_t i = 0; i < written; ++i)
        client.send(1, {wire::CmdReadState, static_cast<uint8_t>(i)});
    ASSERT_LE(bus.requests().size(), VirtualBus::RequestLogLimit);
    ASSERT_FALSE(bus.requests().empty());
    // The counter in the second byte wraps at 256. Both sides are cut to a byte, so the newest
    // request can be recognised for any log limit.
    EXPECT_EQ(bus.requests().back().data[1], static_cast<uint8_t>(written - 1));
}

TEST_F(BusTiming, AdvanceAndAnEmptyQueueMoveTheVirtualClockAsTheySay)
{
    const Micros start = bus.now();
    bus.advance(3s);
    const Micros before = bus.now();
    EXPECT_EQ(before - start, 3s);
    Frame frame;
    // A read that finds nothing reports so at once and costs no virtual time.
    EXPECT_EQ(bus.read(frame), CanStatusQueueEmpty);
    EXPECT_EQ(bus.now(), before);
}

TEST_F(BusTiming, SwitchingClocksKeepsTheTimeRunningOn)
{
    bus.advance(10s);
    bus.setRealTime(true);
    // The real-time clock carries on from the virtual time reached, and switching back freezes it
    // there. Time must never jump backwards, or elapsed times would shrink.
    EXPECT_GE(bus.now(), 10s);
    bus.setRealTime(false);
    const Micros frozen = bus.now();
    EXPECT_GE(frozen, 10s);
    EXPECT_EQ(bus.now(), frozen);
}

TEST_F(BusTiming, MeasurementTimeFollowsTheVirtualClock)
{
    client.transact(1, {wire::CmdRun, 0, 0, 12, 1, 6, 24});
    bus.advance(42s);
    // Elapsed time is in whole seconds, so the fraction of a millisecond the frames need does not
    // show.
    EXPECT_EQ(bus.instrument(1)->elapsedSeconds, 42u);
}

TEST_F(BusTiming, OnTheVirtualClockAWaitReturnsAtOnceWithoutMovingTheClock)
{
    const Micros start = bus.now();
    const auto realStart = std::chrono::steady_clock::now();
    // With nothing on its way the full 60 s are neither slept through nor added to the virtual
    // clock.
    EXPECT_EQ(bus.waitForFrame(60s), CanStatusQueueEmpty);
    client.send(1, {wire::CmdIdentify});
    const Micros sent = bus.now();
    // A reply still crossing counts as available, though the clock has not reached its arrival.
    // The wait only tells that a receive will succeed.
    EXPECT_EQ(bus.waitForFrame(60s), CanStatusOk);
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, 60s);
    EXPECT_EQ(sent, start);
    EXPECT_EQ(bus.now(), sent);
    EXPECT_TRUE(client.receive());
}

// The line hands over when its last queued frame has crossed, but no later than AdapterHandOver
// after the first. Three frames end at 666 us and are handed over then; ten would end at 2220 us,
// so the limit counts from the first frame's 222 us.
TEST(BusLineHandOver, BackToBackFramesWakeTheReaderOncePerMillisecond)
{
    constexpr Micros Frame8 = bitTimes(8);
    const struct {
        int frames;
        std::optional<Micros> handOver;
    } cases[] = {
        {0, std::nullopt},
        {1, Frame8},
        {3, 3 * Frame8},
        {10, Frame8 + AdapterHandOver},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        // A new line for each case, so that no frames are left from the one before.
        BusLine line;
        for (int i = 0; i < c.frames; ++i)
            line.deliver(Frame{0x410, 8, {}}, Micros{0});
        EXPECT_EQ(line.handOver(), c.handOver);
    }
}

TEST(BusTimingRealTime, AWaitEndsOnceTheReplyIsThereToRead)
{
    // No client and no call to setRealTime: a bus as constructed runs on the real clock, which
    // this suite relies on.
    VirtualBus bus{defaultInstruments()};
    const Micros start = bus.now();
    ASSERT_EQ(bus.write(test::request(1, {wire::CmdIdentify})), CanStatusOk);
    EXPECT_EQ(bus.waitForFrame(10s), CanStatusOk);
    EXPECT_GE(bus.now() - start, bitTimes(1) + bitTimes(5));
    Frame frame;
    EXPECT_EQ(bus.read(frame), CanStatusOk);
}

TEST(BusTimingRealTime, AWaitWithNothingOnItsWayLastsItsTimeOut)
{
    VirtualBus bus{defaultInstruments()};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(bus.waitForFrame(20ms), CanStatusQueueEmpty);
    // The steady clock is measured too, so the wait has to block for real.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
}

// However late the reader wakes, it takes every frame that has arrived, and
// the next hand-over is a millisecond after the next frame.
TEST(BusTimingRealTime, ASpectrumIsHandedOverAtMostOncePerMillisecond)
{
    VirtualBus bus{defaultInstruments()};
    ASSERT_EQ(bus.write(test::request(1, {wire::CmdReadSpectrum})), CanStatusOk);
    std::size_t frames = 0;
    std::size_t wakes = 0;
    Frame frame;
    // 2048 data frames and the end reply make 2049. A wait that times out ends the loop, so a lost
    // frame fails the test instead of hanging it.
    while (frames < 2049 && bus.waitForFrame(1s) == CanStatusOk) {
        ++wakes;
        // Emptying the queue on each wake is what keeps the number of wakes down. The last read of
        // each round fails, so the check of the end reply below relies on a failed read leaving
        // the frame as it was.
        while (bus.read(frame) == CanStatusOk)
            ++frames;
    }
    EXPECT_EQ(frames, 2049u);
    EXPECT_EQ(frame.data[0], wire::ReplyDataEnd);
    EXPECT_LE(wakes, 460u) << "the transfer takes 455 ms";
}

TEST(BusTimingRealTime, AFrameIsNotReadableBeforeARealBusCouldCarryIt)
{
    VirtualBus bus{defaultInstruments()};
    const Micros start = bus.now();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    ASSERT_EQ(bus.write(test::request(1, {wire::CmdReadSpectrum})), CanStatusOk);
    Frame frame;
    std::size_t frames = 0;
    // Polls without waiting, to catch a frame the moment it can be read. The deadline bounds the
    // loop if frames go missing.
    while (std::chrono::steady_clock::now() < deadline) {
        if (bus.read(frame) == CanStatusOk && ++frames == 2049)
            break;
    }
    ASSERT_EQ(frames, 2049u);
    EXPECT_EQ(frame.data[0], wire::ReplyDataEnd);
    // At least 454876 us of real time, however often the queue is polled.
    EXPECT_GE(bus.now() - start, bitTimes(1) + 2048 * Micros{111 * 2} + bitTimes(1));
}

} // namespace
} // namespace morvane::sim
