// Start, stop and continue: what each does to the instrument and the records,
// and the device error codes of the steps that fail.
#include "library/api/simulatedlibrary.h"

#include "wire/wireformat.h"

namespace morvane {
namespace {

// The base set-up runs before the scan, and both are done before each test body, so a test can
// address its node straight away.
class MeasurementControlTest : public SimulatedLibraryTest {
protected:
    void SetUp() override
    {
        SimulatedLibraryTest::SetUp();
        Scan();
    }

    // Looks at the flag held by the simulated instrument itself, not at the library's stored
    // record. The tests check both where they could differ: StateOf shows what the library
    // believes, this shows what the instrument really does.
    bool InstrumentRuns(int32_t node) const
    {
        return (bus->instrument(static_cast<uint8_t>(node))->statusFlags & wire::FlagRunning) != 0;
    }
};

TEST_F(MeasurementControlTest, StartRunsFromTheClockTime)
{
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    EXPECT_TRUE(InstrumentRuns(WideNode));
    const TDeviceState state = StateOf(WideNode);
    EXPECT_EQ(Value(state.Running), 1);
    EXPECT_EQ(Value(state.DataValid), 1);
    EXPECT_EQ(Value(state.RecordingTime), 0U);
    EXPECT_GE(Value(state.StartYear), 2024);
    // The six bytes received by the instrument run from second up to year. Comparing them with the
    // stored record shows that both were filled from one reading of the time; two separate
    // readings could differ when a second ticks over in between.
    const std::array<uint8_t, 6> sent = bus->instrument(WideNode)->startTime;
    EXPECT_EQ(sent[0], Value(state.StartSecond));
    EXPECT_EQ(sent[1], Value(state.StartMinute));
    EXPECT_EQ(sent[2], Value(state.StartHour));
    EXPECT_EQ(sent[3], Value(state.StartDay));
    EXPECT_EQ(sent[4], Value(state.StartMonth));
    // The year travels as an offset from 2000, so a stored 2024 is sent as 24.
    EXPECT_EQ(sent[5], Value(state.StartYear) - 2000);
}

TEST_F(MeasurementControlTest, StartOnARunningInstrumentIsRefusedButReportsRunning)
{
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    AdvanceSeconds(3);
    // The result is 0 although the instrument was already running. The seconds checked below prove
    // that this start did not restart the count: a cleared run would begin again at 0 instead of
    // showing at least 3.
    EXPECT_EQ(MorvaneDeviceStart(WideNode), 0);
    EXPECT_EQ(MorvaneGetDeviceError(), 0);
    EXPECT_GE(InstrumentSeconds(WideNode), 3U) << "the run was not cleared";
}

TEST_F(MeasurementControlTest, StopOnAStoppedInstrumentReportsSuccess)
{
    // Nothing was started here, so the stored state does not claim a run either. That separates
    // this case from StopAfterTheInstrumentStoppedByItself, where the stored state is out of date
    // and the same call returns 3.
    EXPECT_EQ(MorvaneDeviceStop(WideNode), 0);
    EXPECT_EQ(MorvaneGetDeviceError(), 0);
}

TEST_F(MeasurementControlTest, StopSucceedsWhenTheFinalSpectrumReadFails)
{
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    AdvanceSeconds(4);
    // The fault is tied to the spectrum command alone, so the stop command and the reads of the
    // times still get through. The recording time must therefore match the instrument's seconds
    // even though the last spectrum is lost.
    bus->setNodeFault(WideNode, sim::NodeFault::BulkCutShort, wire::CmdReadSpectrum);
    EXPECT_EQ(MorvaneDeviceStop(WideNode), 0);
    EXPECT_EQ(MorvaneGetDeviceError(), 0);
    EXPECT_FALSE(InstrumentRuns(WideNode));
    EXPECT_EQ(RecordingTime(WideNode), InstrumentSeconds(WideNode));
}

TEST_F(MeasurementControlTest, StopAndContinueUnderTheOldStartTime)
{
    ASSERT_EQ(MorvaneDeviceStart(NarrowNode), 0);
    // Taken by value before the stop, because the continue may write the instrument's start time
    // again; a reference would end up comparing the array with itself.
    const std::array<uint8_t, 6> started = bus->instrument(NarrowNode)->startTime;
    AdvanceSeconds(2);
    ASSERT_EQ(MorvaneDeviceStop(NarrowNode), 0);
    EXPECT_FALSE(InstrumentRuns(NarrowNode));
    EXPECT_EQ(Value(StateOf(NarrowNode).Running), 0);
    ASSERT_EQ(MorvaneDeviceContinue(NarrowNode), 0);
    EXPECT_TRUE(InstrumentRuns(NarrowNode));
    EXPECT_EQ(bus->instrument(NarrowNode)->startTime, started);
    EXPECT_EQ(Value(StateOf(NarrowNode).Running), 1);
}

TEST_F(MeasurementControlTest, NoStartWithBatteryLow)
{
    // Set before the start, so that the refusal comes from the instrument's condition and not from
    // a failed transfer. The code 3 is below the 100 and 200 ranges that StartFailureTest uses for
    // failing steps.
    bus->setBatteryLow(WideNode, true);
    EXPECT_EQ(MorvaneDeviceStart(WideNode), 3);
    EXPECT_FALSE(InstrumentRuns(WideNode));
}

TEST_F(MeasurementControlTest, NoContinueAtThePresetTime)
{
    // Auto mode is 1 and the preset time is 5 s, so advancing 8 s carries the run past its end
    // without a stop.
    ASSERT_EQ(MorvaneDeviceSetup(WideNode, TDeviceSetup{12, 1, 32, 0, 1, 5}), 0);
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    AdvanceSeconds(8);
    ASSERT_FALSE(InstrumentRuns(WideNode)) << "the preset time ends the run";
    // Drops the requests of the setup and the start. The start sent a run command of its own,
    // which would make the loop below fail.
    bus->clearRequests();
    EXPECT_EQ(MorvaneDeviceContinue(WideNode), 4);
    EXPECT_FALSE(InstrumentRuns(WideNode));
    // The first data byte of a request is its command. The refusal must be decided before a run
    // command goes out, not by the instrument's answer to one.
    for (const sim::Frame& request : bus->requests()) {
        EXPECT_NE(request.data[0], wire::CmdRun);
    }
}

// A stop refused because the instrument had already stopped at its preset
// time, while the stored state still said it was running.
TEST_F(MeasurementControlTest, StopAfterTheInstrumentStoppedByItself)
{
    ASSERT_EQ(MorvaneDeviceSetup(WideNode, TDeviceSetup{12, 1, 32, 0, 1, 5}), 0);
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    // The run ends after 5 of these 8 seconds, and no read follows, so the stop below is the first
    // exchange that can tell the library about it.
    AdvanceSeconds(8);
    EXPECT_EQ(MorvaneDeviceStop(WideNode), 3);
    EXPECT_EQ(Value(SetupOf(WideNode).Resolution), 12) << "the setup is read from the refusal";
}

// Each failing step of a start has its own code: 100 + step for a transfer
// that failed, 200 + step for an unexpected reply.
struct StartFailureCase {
    const char* name;
    // The fault hits this command only, so the steps before it succeed and the code points to
    // exactly one step.
    uint8_t command;
    sim::NodeFault fault;
    int32_t code;
};

// Names the case in the test's name.
void PrintTo(const StartFailureCase& c, std::ostream* out)
{
    *out << c.name;
}

// Takes the parameter through WithParamInterface because the fixture already brings in
// testing::Test; TestWithParam would add a second copy of that base.
class StartFailureTest : public MeasurementControlTest, public testing::WithParamInterface<StartFailureCase> {};

TEST_P(StartFailureTest, NamesTheStep)
{
    // Auto mode with a preset time is needed to make the start ask for the times; without it the
    // two Times cases would never meet their fault. The setup comes before the fault so that it
    // cannot be the call that fails.
    ASSERT_EQ(MorvaneDeviceSetup(WideNode, TDeviceSetup{12, 1, 32, 0, 1, 60}), 0);
    bus->setNodeFault(WideNode, GetParam().fault, GetParam().command);
    EXPECT_EQ(MorvaneDeviceStart(WideNode), GetParam().code);
    EXPECT_EQ(MorvaneGetDeviceError(), GetParam().code);
    EXPECT_EQ(Value(StateOf(WideNode).Running), 0);
}

// The steps are 1 for the state, 2 for the times, 3 for the clear and 4 for the run, so an
// unexpected reply to the clear gives 200 + 3 = 203. A reply of the wrong class counts as a failed
// transfer, hence 103 and not 203.
INSTANTIATE_TEST_SUITE_P(
    Steps, StartFailureTest,
    testing::Values(StartFailureCase{"StateNoReply", wire::CmdReadState, sim::NodeFault::Absent, 101},
                    StartFailureCase{"StateUnexpected", wire::CmdReadState, sim::NodeFault::UnexpectedReply, 201},
                    StartFailureCase{"TimesNoReply", wire::CmdReadTimes, sim::NodeFault::Absent, 102},
                    StartFailureCase{"TimesUnexpected", wire::CmdReadTimes, sim::NodeFault::UnexpectedReply, 202},
                    StartFailureCase{"ClearNoReply", wire::CmdClear, sim::NodeFault::Absent, 103},
                    StartFailureCase{"ClearWrongClass", wire::CmdClear, sim::NodeFault::WrongClass, 103},
                    StartFailureCase{"ClearUnexpected", wire::CmdClear, sim::NodeFault::UnexpectedReply, 203},
                    StartFailureCase{"RunNoReply", wire::CmdRun, sim::NodeFault::Absent, 104},
                    StartFailureCase{"RunUnexpected", wire::CmdRun, sim::NodeFault::UnexpectedReply, 204}));

// No setup turns auto mode on here. The start succeeds although a request for the times would get
// no reply, which shows that step 2 is left out.
TEST_F(MeasurementControlTest, NoPresetReplyWithoutAutoModeIsNotAsked)
{
    bus->setNodeFault(NarrowNode, sim::NodeFault::Absent, wire::CmdReadTimes);
    EXPECT_EQ(MorvaneDeviceStart(NarrowNode), 0);
}

// The other operations report a failed transfer as 1 and an unexpected reply as 2.
struct OperationFailureCase {
    const char* name;
    bool stoppedFirst; // the run is stopped before the operation
    // A plain function pointer lets one test body drive both the stop and the continue.
    int32_t (*operation)(int32_t node);
    uint8_t command;
    sim::NodeFault fault;
    int32_t code;
};

// Names the case in the test's name.
void PrintTo(const OperationFailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class OperationFailureTest : public MeasurementControlTest, public testing::WithParamInterface<OperationFailureCase> {};

TEST_P(OperationFailureTest, TransferOneReplyTwo)
{
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    AdvanceSeconds(2);
    if (GetParam().stoppedFirst) {
        ASSERT_EQ(MorvaneDeviceStop(WideNode), 0);
    }
    // Set only after the preparing calls. A stop reads the start time too, so a fault on that
    // command set earlier would break the stop that the ContinueStartTime case relies on.
    bus->setNodeFault(WideNode, GetParam().fault, GetParam().command);
    EXPECT_EQ(GetParam().operation(WideNode), GetParam().code);
    EXPECT_EQ(MorvaneGetDeviceError(), GetParam().code);
}

// The codes do not tell the steps apart: a stop gives 1 both when its own command and when the
// start time gets no reply. Unlike a lost spectrum, a lost start time or times reply does make the
// stop fail.
INSTANTIATE_TEST_SUITE_P(Steps, OperationFailureTest,
                         testing::Values(OperationFailureCase{"StopNoReply", false, MorvaneDeviceStop, wire::CmdStop,
                                                              sim::NodeFault::Absent, 1},
                                         OperationFailureCase{"StopUnexpected", false, MorvaneDeviceStop, wire::CmdStop,
                                                              sim::NodeFault::UnexpectedReply, 2},
                                         OperationFailureCase{"StopStartTime", false, MorvaneDeviceStop,
                                                              wire::CmdReadStartTime, sim::NodeFault::Absent, 1},
                                         OperationFailureCase{"StopTimes", false, MorvaneDeviceStop, wire::CmdReadTimes,
                                                              sim::NodeFault::UnexpectedReply, 2},
                                         OperationFailureCase{"ContinueStartTime", true, MorvaneDeviceContinue,
                                                              wire::CmdReadStartTime, sim::NodeFault::UnexpectedReply,
                                                              2},
                                         OperationFailureCase{"ContinueRun", true, MorvaneDeviceContinue, wire::CmdRun,
                                                              sim::NodeFault::Absent, 1}));

} // namespace
} // namespace morvane
