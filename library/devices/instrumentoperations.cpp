/*
 * Carries out instrument operations as chains of requests, with one TInstrumentExchange for each
 * operation. The instrument's state is read before anything is changed, and its flags decide
 * whether the operation may go on. Replies are copied into the caller's state and setup along the
 * way, and later steps work from those values. A failure ends the chain but does not undo what was
 * already copied, so the records are complete only when the error byte is DevErrNone.
 */
#include "devices/instrumentoperations.h"

#include "devices/instrumentexchange.h"
#include "devices/replyfields.h"
#include "devices/setupencode.h"
#include "devices/spectrumlayout.h"

namespace morvane {

using namespace wire;

namespace {

// Start reports the step that failed: 101 to 104 for a transfer, 201 to 204 for a reply.
TStepErrors StartStep(uint8_t step)
{
    return {static_cast<uint8_t>(DevErrStartIo + step), static_cast<uint8_t>(DevErrStartReply + step)};
}

bool Has(const TReply& stateReply, uint8_t flags)
{
    // One set bit is enough when flags is a mask of several.
    return (stateReply.Data[reply::StatusFlags] & flags) != 0;
}

void ApplyState(TDeviceState& state, TDeviceSetup& setup, const TReply& stateReply)
{
    ApplyStatusFlags(state, stateReply.Data);
    ApplyDeviceConfig(setup, stateReply.Data);
}

void ReadStartTime(TInstrumentExchange& exchange, TDeviceState& state)
{
    if (const auto startTime = exchange.Ask(CmdReadStartTime, {ReplyStartTime})) {
        ApplyStartTime(state, startTime->Data);
    }
}

// The seconds of the current or last run, from the instrument or, when it has
// none to report, from the clock. The times, when the instrument sent them.
std::optional<TTimes> ReadRunTimes(TInstrumentExchange& exchange, TDeviceState& state, TDeviceSetup& setup)
{
    const auto reply = exchange.Ask(CmdReadTimes, {ReplyTimes, ReplyNoData});
    if (!reply) {
        return std::nullopt;
    }
    if (reply->Code == ReplyNoData) {
        // Counts from the start time in state, so stop and continue read that time first;
        // ReadSpectrum does not ask for it and uses the one already in state.
        state.RecordingTime = ElapsedFromClock(state);
        return std::nullopt;
    }
    const TTimes times = DecodeTimes(reply->Data);
    state.RecordingTime = times.Elapsed;
    // With AutoMode off the preset is stored as 0, whatever the instrument sent.
    setup.PresetTime = setup.AutoMode != 0 ? times.Preset : 0;
    return times;
}

void ReadDescriptionTimes(TInstrumentExchange& exchange, TDeviceState& state, TDeviceSetup& setup)
{
    if (state.DataValid != 0) {
        ReadRunTimes(exchange, state, setup);
        return;
    }
    // Without data only the preset time is of use, and the instrument must have it.
    if (const auto times = exchange.Ask(CmdReadTimes, {ReplyTimes})) {
        state.RecordingTime = 0;
        setup.PresetTime = setup.AutoMode != 0 ? DecodeTimes(times->Data).Preset : 0;
    }
}

// A new measurement sends the present time here, a continued one its original start time.
void RunFrom(TInstrumentExchange& exchange, const TDateTimeFields& start, TStepErrors errors = {})
{
    const auto parameters = RunParameters(start);
    exchange.Ask(CmdRun, {ReplyAck}, parameters, errors);
}

} // namespace

void ReadDeviceDescription(TCANConnector& connector, uint8_t node, TDeviceDescription& description, TDeviceState& state,
                           TDeviceSetup& setup, uint8_t& error)
{
    TInstrumentExchange exchange(connector, node, error);
    const auto identify = exchange.Ask(CmdIdentify, {ReplyIdentify});
    if (!identify) {
        return;
    }
    ApplyIdentify(description, identify->Data);
    // Checked before any further request, so a device of another group is asked nothing more. The
    // description still holds what it answered.
    if (description.Group != SeriesGroup) {
        exchange.Fail(DevErrState);
        return;
    }
    const auto stateReply = exchange.Ask(CmdReadState, {ReplyState});
    if (!stateReply) {
        return;
    }
    ApplyState(state, setup, *stateReply);
    // The start time has to come before the times, because the clock fallback counts from it.
    if (state.DataValid != 0) {
        ReadStartTime(exchange, state);
    }
    if (state.DataValid != 0 || setup.AutoMode != 0) {
        ReadDescriptionTimes(exchange, state, setup);
    }
}

// The steps are numbered 1 state, 2 preset, 3 clear, 4 run. A failed transfer while clearing
// therefore leaves 103, and an unexpected reply to it 203. A busy instrument leaves the plain
// DevErrState, 3.
void StartMeasurement(TCANConnector& connector, uint8_t node, TDeviceState& state, TDeviceSetup& setup, uint8_t& error)
{
    TInstrumentExchange exchange(connector, node, error);
    const auto stateReply = exchange.Ask(CmdReadState, {ReplyState}, {}, StartStep(1));
    if (!stateReply) {
        return;
    }
    // Tested before ApplyState, so a refused start leaves state and setup as they were.
    if (Has(*stateReply, BusyMask)) {
        exchange.Fail(DevErrState);
        return;
    }
    ApplyState(state, setup, *stateReply);
    if (setup.AutoMode != 0) {
        if (const auto times = exchange.Ask(CmdReadTimes, {ReplyTimes}, {}, StartStep(2))) {
            setup.PresetTime = DecodeTimes(times->Data).Preset;
        }
    }
    // If reading the preset failed, this request is not sent, so the instrument's data are not
    // cleared for a start that cannot follow.
    exchange.Ask(CmdClear, {ReplyAck}, {}, StartStep(3));
    if (!exchange.Ok()) {
        return;
    }
    // One clock reading serves both the record and the run request, so the two cannot differ by a
    // second.
    const TDateTimeFields now = ClockTime();
    SetStartTime(state, now);
    RunFrom(exchange, now, StartStep(4));
    if (exchange.Ok()) {
        // The status reply dates from before the run, so the new condition is entered by hand.
        state.RecordingTime = 0;
        state.Running = 1;
        state.DataValid = 1;
    }
}

void StopMeasurement(TCANConnector& connector, uint8_t node, TDeviceState& state, TDeviceSetup& setup, uint8_t& error)
{
    TInstrumentExchange exchange(connector, node, error);
    const auto stateReply = exchange.Ask(CmdReadState, {ReplyState});
    if (!stateReply) {
        return;
    }
    // The setup is refreshed even if the stop is then refused; the state is not.
    ApplyDeviceConfig(setup, stateReply->Data);
    if (!Has(*stateReply, FlagRunning)) {
        exchange.Fail(DevErrState);
        return;
    }
    ApplyStatusFlags(state, stateReply->Data);
    // The configuration byte just read goes back unchanged with the stop request.
    const uint8_t config[] = {stateReply->Data[reply::DeviceConfig]};
    exchange.Ask(CmdStop, {ReplyAck}, config);
    ReadStartTime(exchange, state);
    ReadRunTimes(exchange, state, setup);
    // Running is cleared only when the stop and both reads have succeeded.
    if (exchange.Ok()) {
        state.Running = 0;
    }
}

void ContinueMeasurement(TCANConnector& connector, uint8_t node, TDeviceState& state, TDeviceSetup& setup,
                         uint8_t& error)
{
    TInstrumentExchange exchange(connector, node, error);
    const auto stateReply = exchange.Ask(CmdReadState, {ReplyState});
    if (!stateReply) {
        return;
    }
    // A busy instrument is refused only if it has no valid data.
    if (Has(*stateReply, BusyMask) && !Has(*stateReply, FlagDataValid)) {
        exchange.Fail(DevErrState);
        return;
    }
    ApplyState(state, setup, *stateReply);
    ReadStartTime(exchange, state);
    const std::optional<TTimes> times = ReadRunTimes(exchange, state, setup);
    // A run that has used up its preset cannot go on: 600 seconds elapsed of 600 fails here, and
    // RunFrom then sends nothing. When the time came from the clock, times is empty and this test
    // is skipped.
    if (times && setup.AutoMode != 0 && times->Elapsed == times->Preset) {
        exchange.Fail(DevErrParam);
    }
    RunFrom(exchange, StartTimeOf(state));
    if (exchange.Ok()) {
        state.Running = 1;
    }
}

void ReadSpectrum(TCANConnector& connector, uint8_t node, TDeviceState& state, TDeviceSetup& setup,
                  TSpectrumBuffer& spectrum, uint8_t& error)
{
    TInstrumentExchange exchange(connector, node, error);
    const auto stateReply = exchange.Ask(CmdReadState, {ReplyState});
    if (!stateReply) {
        return;
    }
    if (!Has(*stateReply, FlagDataValid)) {
        exchange.Fail(DevErrState);
        return;
    }
    ApplyState(state, setup, *stateReply);
    // bytes is a view into this buffer, so it must live until the spectrum is unpacked.
    TBlockBuffer work;
    const auto bytes = exchange.ReadBlock(work);
    if (!bytes) {
        return;
    }
    // Offset and layout are taken after ApplyState, once the instrument's configuration has been
    // applied to setup.
    const uint16_t offset = setup.Offset;
    if (!UnpackSpectrum(LayoutOf(setup.Resolution, setup.ChannelWidth), offset, *bytes, spectrum)) {
        exchange.Fail(DevErrParam);
        return;
    }
    // Comes last, so an error from this step can leave a spectrum that is already filled.
    ReadRunTimes(exchange, state, setup);
}

void SetupDevice(TCANConnector& connector, uint8_t node, TDeviceState& state, TDeviceSetup& setup, uint8_t& error)
{
    TInstrumentExchange exchange(connector, node, error);
    const auto stateReply = exchange.Ask(CmdReadState, {ReplyState});
    if (!stateReply) {
        return;
    }
    if (Has(*stateReply, BusyMask)) {
        exchange.Fail(DevErrState);
        return;
    }
    // Only the flags are applied: taking over the configuration too would overwrite the settings
    // the caller wants to send.
    ApplyStatusFlags(state, stateReply->Data);
    const std::optional<uint8_t> config = BuildDeviceConfig(stateReply->Data[reply::DeviceConfig], setup);
    if (!config) {
        exchange.Fail(DevErrParam);
        return;
    }
    const uint16_t offset = setup.Offset;
    // The offset goes out low byte first: 300 is 0x012C and is sent as 0x2C, 0x01.
    const uint8_t configParameters[] = {*config, static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8)};
    exchange.Ask(CmdSetConfig, {ReplyAck}, configParameters);
    if (!exchange.Ok()) {
        return;
    }
    if (setup.AutoMode == 0) {
        exchange.Ask(CmdClearPreset, {ReplyAck, ReplyNoData});
    } else if (setup.PresetTime > MaxPresetSeconds) {
        exchange.Fail(DevErrParam);
    } else {
        exchange.Ask(CmdSetPreset, {ReplyAck}, PresetBytes(setup.PresetTime));
    }
    // Once the new settings are in place, the record no longer reports data or a recording time
    // from the earlier measurement.
    if (exchange.Ok()) {
        state.DataValid = 0;
        state.RecordingTime = 0;
    }
}

} // namespace morvane
