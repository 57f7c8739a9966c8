/*
 * Runs one instrument's operations and keeps its recording time continuous when a measurement
 * consists of several runs. Each operation works directly on the device's records and LastError;
 * afterwards the method settles State.RecordingTime against AccumulatedSeconds. NoteRunning marks
 * a run as still to be counted and AddFinishedRun clears that mark, so the seconds of one run are
 * added once.
 */
#include "devices/morvanedevice.h"

#include "devices/deviceerrors.h"
#include "devices/instrumentoperations.h"

namespace morvane {

TMorvaneDevice::TMorvaneDevice(TCANConnector& connector, uint8_t node) : Node(node), connector(connector)
{
}

int32_t TMorvaneDevice::ReadDescription()
{
    ReadDeviceDescription(connector, Node, Description, State, CurrentSetup, LastError);
    State.RecordingTime = FinishedRuns();
    NoteRunning();
    return LastError == DevErrNone ? 0 : -1;
}

int32_t TMorvaneDevice::ReadSpectrum()
{
    // Kept because the operation may overwrite the state, and a failed read has to fall back on
    // this value.
    const uint32_t reported = State.RecordingTime;
    morvane::ReadSpectrum(connector, Node, State, CurrentSetup, *SpectrumPtr, LastError);
    const bool read = LastError == DevErrNone;
    // With 60 s accumulated and 40 s read from a run that ended by itself, the total becomes 100.
    // The cleared mark keeps the next read from adding the 40 again.
    if (read && State.Running == 0 && runUncounted) {
        AddFinishedRun();
    }
    if (State.Running == 0) {
        State.RecordingTime = FinishedRuns();
    } else {
        // A failed read reports the time as it stood: that may already hold the finished runs.
        State.RecordingTime = read ? FinishedRuns() + State.RecordingTime : reported;
    }
    NoteRunning();
    return read ? 0 : -1;
}

int32_t TMorvaneDevice::Refresh()
{
    if (ReadDescription() != 0) {
        return -1;
    }
    return ReadSpectrum() < 0 ? -2 : 0;
}

int32_t TMorvaneDevice::Setup(const TDeviceSetup& setup)
{
    CurrentSetup = setup;
    SetupDevice(connector, Node, State, CurrentSetup, LastError);
    State.RecordingTime = FinishedRuns();
    if (LastError == DevErrNone) {
        return 0;
    }
    // The read-back writes its own result to LastError, so the refusal is saved here and put back
    // once the records are restored.
    const uint8_t refusal = LastError;
    if (ReadDescription() != 0) {
        return -1;
    }
    LastError = refusal;
    return -2;
}

void TMorvaneDevice::Start()
{
    StartMeasurement(connector, Node, State, CurrentSetup, LastError);
    if (LastError == DevErrNone) {
        AccumulatedSeconds = static_cast<int32_t>(State.RecordingTime);
    }
    NoteRunning();
}

void TMorvaneDevice::Stop()
{
    StopMeasurement(connector, Node, State, CurrentSetup, LastError);
    NoteRunning();
    if (LastError != DevErrNone) {
        return;
    }
    // Must come before the spectrum read, which replaces State.RecordingTime and would otherwise
    // find the run uncounted.
    AddFinishedRun();
    ReadSpectrum();
}

void TMorvaneDevice::Continue()
{
    ContinueMeasurement(connector, Node, State, CurrentSetup, LastError);
    // The instrument runs anew: a run not yet counted, whose seconds the
    // continue has just read, would be lost.
    if (LastError == DevErrNone && runUncounted) {
        AddFinishedRun();
    }
    State.RecordingTime = FinishedRuns();
    NoteRunning();
}

void TMorvaneDevice::AddFinishedRun()
{
    // Expects the seconds of the ended run alone in State.RecordingTime; a second call would add
    // the total to itself.
    State.RecordingTime = FinishedRuns() + State.RecordingTime;
    AccumulatedSeconds = static_cast<int32_t>(State.RecordingTime);
    runUncounted = false;
}

void TMorvaneDevice::NoteRunning()
{
    // Sticky on purpose: a stopped state does not clear the mark, since the ended run may still
    // need counting.
    runUncounted = runUncounted || State.Running != 0;
}

uint32_t TMorvaneDevice::FinishedRuns() const
{
    return static_cast<uint32_t>(AccumulatedSeconds);
}

} // namespace morvane
