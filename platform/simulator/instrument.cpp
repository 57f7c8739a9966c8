/*
 * Answers protocol requests from the state of one instrument. answer first brings the measurement
 * up to the request's time, then passes the frame to the handler its first byte selects, which
 * returns a reply and, for a spectrum, bulk frames. Configuration, offset and flags live here,
 * while counts and run times live in the measurement. The kept window is worked out anew from the
 * detector counts whenever it is needed. Times passed in are handed straight to the measurement.
 */
#include "simulator/instrument.h"

#include "simulator/channelwindow.h"
#include "wire/wireformat.h"

#include <algorithm>

namespace morvane::sim {

namespace {

struct KindRow {
    uint8_t startConfig; // the configuration at power-on
    bool keepsPreset;    // only the wide kind stops a run at a preset time
};

// Device types are positions in the model list, so 3 to 5, the models ending in -1, are wide.
constexpr uint8_t FirstWideDeviceType = 3;

// Narrow: resolution 10, delay code 1, 8-bit counts. Wide: resolution 12,
// delay code 1, 32-bit counts.
constexpr KindRow NarrowKind{10 | (wire::WidthCode8 << wire::ConfigWidthShift), false};
constexpr KindRow WideKind{12 | (wire::WidthCode32 << wire::ConfigWidthShift), true};

constexpr KindRow kindOf(bool wide)
{
    return wide ? WideKind : NarrowKind;
}

uint8_t byteOf(uint32_t value, int shift)
{
    return static_cast<uint8_t>(value >> shift);
}

} // namespace

// The array size is repeated in the class declaration, so a new command changes both.
const std::array<Instrument::CommandHandler, 11> Instrument::Handlers = {{
    {wire::CmdIdentify, &Instrument::identify},
    {wire::CmdClear, &Instrument::clear},
    {wire::CmdRun, &Instrument::run},
    {wire::CmdStop, &Instrument::stop},
    {wire::CmdReadState, &Instrument::readState},
    {wire::CmdSetConfig, &Instrument::setConfig},
    {wire::CmdReadStartTime, &Instrument::readStartTime},
    {wire::CmdSetPreset, &Instrument::setPreset},
    {wire::CmdClearPreset, &Instrument::clearPreset},
    {wire::CmdReadTimes, &Instrument::readTimes},
    {wire::CmdReadSpectrum, &Instrument::readSpectrum},
}};

// Members are initialised in the order the class declares them; wideKind must stay ahead of
// deviceConfig, which is derived from it.
Instrument::Instrument(const InstrumentConfig& config)
    : identity(config), wideKind(config.deviceType >= FirstWideDeviceType), deviceConfig(kindOf(wideKind).startConfig),
      measurement(config.source, config.seed)
{
}

uint8_t Instrument::node() const
{
    return identity.node;
}

Response Instrument::answer(const Frame& request, Micros time)
{
    // This has to come before the handler, so that counts up to now are gathered and checked for
    // overflow under the configuration still in force.
    advanceTo(time);
    const uint8_t command = request.data[0];
    const auto found = std::find_if(Handlers.begin(), Handlers.end(),
                                    [command](const CommandHandler& h) { return h.command == command; });
    if (found == Handlers.end())
        return reply({ReplyUnknownCommand});
    return (this->*found->handle)(request, time);
}

InstrumentStatus Instrument::status(Micros time)
{
    advanceTo(time);
    InstrumentStatus status;
    status.deviceConfig = deviceConfig;
    status.offset = offset;
    status.statusFlags = statusFlags();
    status.presetSeconds = measurement.preset().value_or(0);
    // Unlike in readTimes, the elapsed time is not capped here.
    status.elapsedSeconds = measurement.elapsedSeconds();
    status.startTime = startTime;
    return status;
}

std::vector<uint32_t> Instrument::spectrum(Micros time)
{
    advanceTo(time);
    return heldCounts();
}

void Instrument::setBatteryLow(bool on)
{
    batteryLow = on;
}

void Instrument::setTimesNoData(bool on)
{
    timesNoData = on;
}

void Instrument::setGroup(uint8_t group)
{
    identity.group = group;
}

Response Instrument::identify(const Frame&, Micros)
{
    const uint16_t serial = identity.serialNumber;
    // The serial number goes low byte first: 0x1234 is sent as 0x34, 0x12.
    return reply({wire::ReplyIdentify, identity.group, identity.deviceType, byteOf(serial, 0), byteOf(serial, 8)});
}

Response Instrument::clear(const Frame&, Micros time)
{
    forgetData(time);
    return reply({wire::ReplyAck});
}

Response Instrument::run(const Frame& request, Micros time)
{
    // Bytes 1 to 6 of the request are stored uninterpreted and returned the same way by
    // readStartTime; before the first run they are zeros.
    std::copy_n(request.data.begin() + 1, startTime.size(), startTime.begin());
    measurement.run(time);
    // Data counts as valid from the start of the run, even before a first count, and stays so
    // after a stop until forgetData.
    dataValid = true;
    return reply({wire::ReplyAck});
}

Response Instrument::stop(const Frame&, Micros time)
{
    measurement.stop(time);
    return reply({wire::ReplyAck});
}

Response Instrument::readState(const Frame&, Micros)
{
    return reply({wire::ReplyState, deviceConfig, byteOf(offset, 0), byteOf(offset, 8), statusFlags()});
}

// The counts held so far belong to the old configuration, so they go.
Response Instrument::setConfig(const Frame& request, Micros time)
{
    // No value is refused. A resolution outside 8 to 12 is stored and acknowledged, but gives an
    // empty window and so a transfer without bulk frames.
    deviceConfig = request.data[1];
    // Low byte first: 0x20, 0x03 is offset 800.
    offset = static_cast<uint16_t>(request.data[2] | (request.data[3] << 8));
    forgetData(time);
    return reply({wire::ReplyAck});
}

Response Instrument::readStartTime(const Frame&, Micros)
{
    const auto& t = startTime;
    return reply({wire::ReplyStartTime, t[0], t[1], t[2], t[3], t[4], t[5]});
}

Response Instrument::setPreset(const Frame& request, Micros)
{
    // The preset arrives high byte first, unlike the offset: 0x00, 0x01, 0x2C is 300 s. A narrow
    // instrument acknowledges it but keeps nothing, whereas clearPreset answers it with
    // ReplyNoData.
    if (kindOf(wideKind).keepsPreset)
        measurement.setPreset(
            static_cast<uint32_t>((request.data[1] << 16) | (request.data[2] << 8) | request.data[3]));
    return reply({wire::ReplyAck});
}

Response Instrument::clearPreset(const Frame&, Micros)
{
    if (!kindOf(wideKind).keepsPreset)
        return reply({wire::ReplyNoData});
    measurement.setPreset(std::nullopt);
    return reply({wire::ReplyAck});
}

Response Instrument::readTimes(const Frame&, Micros)
{
    if (timesNoData)
        return reply({wire::ReplyNoData});
    const uint32_t preset = measurement.preset().value_or(0);
    // A run longer than MaxPresetSeconds is reported as exactly that.
    const uint32_t elapsed = std::min(measurement.elapsedSeconds(), wire::MaxPresetSeconds);
    return reply({wire::ReplyTimes, byteOf(preset, 16), byteOf(preset, 8), byteOf(preset, 0), byteOf(elapsed, 16),
                  byteOf(elapsed, 8), byteOf(elapsed, 0)});
}

// Sends the window in frames of eight bytes: 800 one-byte counts take 100 frames, 4096 four-byte
// counts take 2048. Reading neither stops the run nor clears the counts.
Response Instrument::readSpectrum(const Frame&, Micros)
{
    const std::vector<uint8_t> bytes = windowBytes(heldCounts(), channelWindow(deviceConfig, offset));
    Response response = reply({wire::ReplyDataEnd});
    // Set even when no bulk frames follow, since the transfer faults go by this flag and not by
    // the frames.
    response.transfer = true;
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
        Frame frame;
        frame.id = CanIdBulk(identity.node);
        frame.length = static_cast<uint8_t>(std::min<std::size_t>(8, bytes.size() - at));
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), frame.length, frame.data.begin());
        response.bulk.push_back(frame);
    }
    return response;
}

void Instrument::advanceTo(Micros time)
{
    measurement.advanceTo(time);
    // The flag is sticky: once a channel in the window has passed the maximum it stays set until
    // forgetData. One-byte counts set it at 256, not at 255. The check needs the detector counts,
    // because the held counts are already capped.
    overflow = overflow || passesMaximum(measurement.counts(), channelWindow(deviceConfig, offset));
}

void Instrument::forgetData(Micros time)
{
    measurement.clear(time);
    dataValid = false;
    overflow = false;
}

uint8_t Instrument::statusFlags() const
{
    return static_cast<uint8_t>((measurement.running() ? wire::FlagRunning : 0) |
                                (batteryLow ? wire::FlagBatteryLow : 0) | (dataValid ? wire::FlagDataValid : 0) |
                                (overflow ? wire::FlagOverflow : 0) | (measurement.preset() ? wire::FlagPresetSet : 0));
}

// The first byte is the reply code. The list must fit the frame's eight data bytes, as nothing
// here checks it; the longest in use has seven.
Response Instrument::reply(std::initializer_list<uint8_t> bytes) const
{
    Frame frame;
    frame.id = CanIdReply(identity.node);
    frame.length = static_cast<uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), frame.data.begin());
    Response response;
    response.reply = frame;
    return response;
}

std::vector<uint32_t> Instrument::heldCounts() const
{
    return windowCounts(measurement.counts(), channelWindow(deviceConfig, offset));
}

} // namespace morvane::sim
