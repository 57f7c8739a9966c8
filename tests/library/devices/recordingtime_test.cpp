// The recording time reported over the runs of one measurement: stops and
// continues, spectrum reads while it runs, runs that end at their preset
// time, and operations that fail on the way.
#include "library/api/simulatedlibrary.h"

#include "wire/wireformat.h"

namespace morvane {
namespace {

class RecordingTimeTest : public SimulatedLibraryTest {
protected:
    void SetUp() override
    {
        SimulatedLibraryTest::SetUp();
        Scan();
    }

    // Runs for the given seconds and stops; the seconds the instrument counted.
    uint32_t RunFor(int seconds, bool continuing)
    {
        EXPECT_EQ(continuing ? MorvaneDeviceContinue(WideNode) : MorvaneDeviceStart(WideNode), 0);
        AdvanceSeconds(seconds);
        EXPECT_EQ(MorvaneDeviceStop(WideNode), 0);
        return InstrumentSeconds(WideNode);
    }

    // A first run of 10 s, then a second one under way and read once; the
    // seconds of the first run.
    uint32_t SecondRunUnderWay()
    {
        const uint32_t first = RunFor(10, false);
        EXPECT_EQ(MorvaneDeviceContinue(WideNode), 0);
        AdvanceSeconds(5);
        Refreshed(WideNode);
        return first;
    }

    // The stored time once the instrument has become reachable again.
    uint32_t TimeAfterFaultsCleared()
    {
        bus->setNodeFault(WideNode, sim::NodeFault::None);
        AdvanceSeconds(5);
        Refreshed(WideNode);
        return RecordingTime(WideNode);
    }
};

TEST_F(RecordingTimeTest, SumsTheRunsSinceTheStart)
{
    const uint32_t first = RunFor(10, false);
    EXPECT_EQ(RecordingTime(WideNode), first);
    const uint32_t second = RunFor(20, true);
    EXPECT_EQ(RecordingTime(WideNode), first + second);
    ASSERT_EQ(MorvaneDeviceContinue(WideNode), 0);
    EXPECT_EQ(RecordingTime(WideNode), first + second) << "until a spectrum read, the finished runs";
    AdvanceSeconds(5);
    Refreshed(WideNode);
    EXPECT_EQ(RecordingTime(WideNode), first + second + InstrumentSeconds(WideNode));
    ASSERT_EQ(MorvaneDeviceStop(WideNode), 0);
    const uint32_t third = InstrumentSeconds(WideNode);
    EXPECT_EQ(RecordingTime(WideNode), first + second + third);
    EXPECT_GE(first + second + third, 35U);
}

TEST_F(RecordingTimeTest, NewStartBeginsAtZero)
{
    RunFor(10, false);
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    EXPECT_EQ(RecordingTime(WideNode), 0U);
    AdvanceSeconds(4);
    ASSERT_EQ(MorvaneDeviceStop(WideNode), 0);
    EXPECT_EQ(RecordingTime(WideNode), InstrumentSeconds(WideNode));
}

// A stop that fails leaves the finished runs as they were: the stop that
// follows adds the run once.
TEST_F(RecordingTimeTest, FailedStopCountsNothingTwice)
{
    const uint32_t first = SecondRunUnderWay();
    const uint32_t reported = RecordingTime(WideNode);
    bus->setNodeFault(WideNode, sim::NodeFault::Absent, wire::CmdStop);
    EXPECT_EQ(MorvaneDeviceStop(WideNode), 1);
    EXPECT_EQ(RecordingTime(WideNode), reported);
    bus->setNodeFault(WideNode, sim::NodeFault::None, wire::CmdStop);
    bus->setNodeFault(WideNode, sim::NodeFault::UnexpectedReply, wire::CmdReadTimes);
    EXPECT_EQ(MorvaneDeviceStop(WideNode), 2) << "stopped, but its seconds never arrived";
    EXPECT_EQ(RecordingTime(WideNode), reported);
    const uint32_t reportedAgain = TimeAfterFaultsCleared();
    EXPECT_EQ(reportedAgain, first + InstrumentSeconds(WideNode));
}

// A spectrum read that fails while the instrument runs reports the time as it
// stood; the next good read reports the finished runs once.
TEST_F(RecordingTimeTest, FailedSpectrumReadCountsNothingTwice)
{
    const uint32_t first = SecondRunUnderWay();
    const uint32_t reported = RecordingTime(WideNode);
    bus->setNodeFault(WideNode, sim::NodeFault::BulkCutShort, wire::CmdReadSpectrum);
    TSpectrumBuffer* spectrum = nullptr;
    EXPECT_EQ(MorvaneGetSpectrum(WideNode, 1, &spectrum), -2);
    EXPECT_EQ(MorvaneGetDeviceError(), 1);
    EXPECT_EQ(RecordingTime(WideNode), reported);
    bus->setNodeFault(WideNode, sim::NodeFault::None, wire::CmdReadSpectrum);
    bus->setNodeFault(WideNode, sim::NodeFault::UnexpectedReply, wire::CmdReadTimes);
    EXPECT_EQ(MorvaneGetSpectrum(WideNode, 1, &spectrum), -2);
    EXPECT_EQ(MorvaneGetDeviceError(), 2);
    EXPECT_EQ(RecordingTime(WideNode), reported);
    const uint32_t reportedAgain = TimeAfterFaultsCleared();
    EXPECT_EQ(reportedAgain, first + InstrumentSeconds(WideNode));
    ASSERT_EQ(MorvaneDeviceStop(WideNode), 0);
    EXPECT_EQ(RecordingTime(WideNode), first + InstrumentSeconds(WideNode));
}

// A continue runs the instrument anew, so the seconds of a run that no stop
// has counted must be counted by the continue: a run under way, or one that a
// stop whose reply came too late had ended all the same.
TEST_F(RecordingTimeTest, ContinueCountsTheRunItReplaces)
{
    const struct {
        const char* name;
        bool stopWithLateReply;
    } cases[] = {{"continued while running", false}, {"stopped, reply too late", true}};
    for (const auto& c : cases) {
        ASSERT_EQ(MorvaneDeviceStart(WideNode), 0) << c.name;
        AdvanceSeconds(10);
        if (c.stopWithLateReply) {
            bus->setNodeFault(WideNode, sim::NodeFault::LateReply, wire::CmdStop);
            EXPECT_EQ(MorvaneDeviceStop(WideNode), 1) << c.name;
            bus->setNodeFault(WideNode, sim::NodeFault::None);
        }
        const uint32_t replaced = InstrumentSeconds(WideNode);
        ASSERT_GE(replaced, 10U) << c.name;
        const uint32_t last = RunFor(7, true);
        EXPECT_EQ(RecordingTime(WideNode), replaced + last) << c.name;
    }
}

// A start that the running instrument refuses leaves the finished runs alone.
TEST_F(RecordingTimeTest, RefusedStartCountsNothingTwice)
{
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    AdvanceSeconds(10);
    Refreshed(WideNode);
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    AdvanceSeconds(10);
    Refreshed(WideNode);
    EXPECT_EQ(RecordingTime(WideNode), InstrumentSeconds(WideNode));
    ASSERT_EQ(MorvaneDeviceStop(WideNode), 0);
    EXPECT_EQ(RecordingTime(WideNode), InstrumentSeconds(WideNode));
}

// A run that ended by itself at its preset time: the spectrum read that finds
// it stopped counts its seconds as a stop would.
TEST_F(RecordingTimeTest, RunEndedAtItsPresetTime)
{
    ASSERT_EQ(MorvaneDeviceSetup(WideNode, TDeviceSetup{12, 1, 32, 0, 1, 30}), 0);
    const uint32_t first = RunFor(10, false);
    ASSERT_EQ(MorvaneDeviceContinue(WideNode), 0);
    AdvanceSeconds(45);
    Refreshed(WideNode);
    EXPECT_EQ(Value(StateOf(WideNode).Running), 0);
    EXPECT_EQ(RecordingTime(WideNode), first + 30);
    Refreshed(WideNode);
    EXPECT_EQ(RecordingTime(WideNode), first + 30) << "counted once";
    EXPECT_EQ(MorvaneDeviceStop(WideNode), 0);
    EXPECT_EQ(RecordingTime(WideNode), first + 30);
}

TEST_F(RecordingTimeTest, RunEndedAtItsPresetTimeWithoutAnyRead)
{
    ASSERT_EQ(MorvaneDeviceSetup(WideNode, TDeviceSetup{12, 1, 32, 0, 1, 30}), 0);
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    AdvanceSeconds(45);
    Refreshed(WideNode);
    EXPECT_EQ(RecordingTime(WideNode), 30U);
}

// Found stopped by a read that then failed: the run is counted by the next good read.
TEST_F(RecordingTimeTest, RunEndedAtItsPresetTimeSeenByAFailedRead)
{
    ASSERT_EQ(MorvaneDeviceSetup(WideNode, TDeviceSetup{12, 1, 32, 0, 1, 30}), 0);
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    AdvanceSeconds(45);
    bus->setNodeFault(WideNode, sim::NodeFault::BulkCutShort, wire::CmdReadSpectrum);
    TSpectrumBuffer* spectrum = nullptr;
    EXPECT_EQ(MorvaneGetSpectrum(WideNode, 1, &spectrum), -2);
    EXPECT_EQ(Value(StateOf(WideNode).Running), 0);
    bus->setNodeFault(WideNode, sim::NodeFault::None);
    Refreshed(WideNode);
    EXPECT_EQ(RecordingTime(WideNode), 30U);
}

// Without elapsed seconds from the instrument the time comes from the clock,
// which runs in real time while the instrument's clock was moved on by hand.
TEST_F(RecordingTimeTest, FromTheClockWhenTheInstrumentHasNoTimes)
{
    bus->setTimesNoData(WideNode, true);
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    AdvanceSeconds(100);
    Refreshed(WideNode);
    EXPECT_LT(RecordingTime(WideNode), 100U);
    EXPECT_GE(InstrumentSeconds(WideNode), 100U);
}

} // namespace
} // namespace morvane
