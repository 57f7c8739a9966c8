/*
 * Adapts the simulated bus to the transport interface by converting between its frames and
 * TCANMessage records and passing its statuses on. It only refers to the bus, which must outlive
 * it. The version text is composed once, at construction.
 */
#include "pcanbasic/simtransport.h"

#include <algorithm>

namespace morvane::can {

namespace {

std::string describe(const std::vector<sim::InstrumentConfig>& instruments)
{
    std::string text = "Simulated CAN bus, instruments";
    for (const sim::InstrumentConfig& config : instruments)
        text += " " + std::to_string(config.node) + "=" + std::string(sim::modelName(config.deviceType));
    return text;
}

} // namespace

SimTransport::SimTransport(sim::VirtualBus& bus, const std::vector<sim::InstrumentConfig>& instruments)
    : bus(bus), version(describe(instruments))
{
}

uint32_t SimTransport::read(TCANMessage& message)
{
    sim::Frame frame;
    const uint32_t status = bus.read(frame);
    if (status != CanStatusOk)
        return status;
    // Clears the type to a standard frame and zeroes the data bytes beyond the frame's length. A
    // failed read has returned before this and leaves the caller's message untouched.
    message = TCANMessage{};
    message.ID = frame.id;
    message.Len = frame.length;
    std::copy_n(frame.data.begin(), frame.length, message.Data);
    return CanStatusOk;
}

uint32_t SimTransport::write(const TCANMessage& message)
{
    sim::Frame frame;
    frame.id = message.ID;
    // Keeps the copy within the 8 bytes of Data: a Len of 12 is sent as 8.
    frame.length = std::min(message.Len, CanMaxDataBytes);
    std::copy_n(message.Data, frame.length, frame.data.begin());
    return bus.write(frame);
}

uint32_t SimTransport::status()
{
    return bus.busStatus();
}

uint32_t SimTransport::waitForFrame(std::chrono::microseconds timeout)
{
    return bus.waitForFrame(timeout);
}

std::optional<std::string> SimTransport::versionText() const
{
    // Asked at each call, so the bus can start or stop simulating this failure while the channel
    // is open.
    if (bus.versionFails())
        return std::nullopt;
    return version;
}

} // namespace morvane::can
