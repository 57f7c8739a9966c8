// The six adapter functions the library calls, on the one channel.
#include "pcanbasic/pcanbasic.h"

#include "pcanbasic/canchannel.h"
#include "pcanbasic/simaccess.h"
#include "pcanbasic/socketcanaccess.h"

#include <algorithm>

namespace {

using morvane::can::CanChannel;
using morvane::can::CanTransport;

// Built at the first call and then shared by the functions below, so what CAN_Initialize opens is
// what reads, writes and status queries find.
CanChannel& theChannel()
{
    static CanChannel channel;
    return channel;
}

// Null both for another channel number and for the right one while it is closed, so the callers
// answer CanStatusNotInitialized in either case.
CanTransport* initialized(uint16_t channel)
{
    return channel == CanChannelUsb1 ? theChannel().transport() : nullptr;
}

uint32_t copyText(const std::string& text, void* buffer, uint32_t bufferLength)
{
    // A length of 0 has to be refused here, because bufferLength - 1 would wrap around to a huge
    // count below.
    if (!buffer || bufferLength == 0)
        return CanStatusIllegalParameter;
    // One byte is kept for the terminator, and a longer text is cut without an error: with
    // bufferLength 5, "Simulated" arrives as "Simu".
    const std::size_t length = std::min<std::size_t>(text.size(), bufferLength - 1);
    char* out = static_cast<char*>(buffer);
    std::copy_n(text.begin(), length, out);
    out[length] = '\0';
    return CanStatusOk;
}

} // namespace

// Only the channel number counts; the bit rate and the other arguments are ignored, and the back
// end comes from the environment.
uint32_t CAN_Initialize(uint16_t channel, uint16_t, uint8_t, uint32_t, uint16_t)
{
    return channel == CanChannelUsb1 ? theChannel().initialize() : CanStatusNoAdapter;
}

uint32_t CAN_Uninitialize(uint16_t channel)
{
    return channel == CanChannelUsb1 ? theChannel().uninitialize() : CanStatusNotInitialized;
}

uint32_t CAN_GetStatus(uint16_t channel)
{
    CanTransport* transport = initialized(channel);
    return transport ? transport->status() : CanStatusNotInitialized;
}

// Nothing is stored through the third pointer, so a caller's timestamp stays as it was.
uint32_t CAN_Read(uint16_t channel, TCANMessage* message, void*)
{
    CanTransport* transport = initialized(channel);
    if (!transport)
        return CanStatusNotInitialized;
    // The channel is checked before the pointer, so a null message on a closed channel reports
    // CanStatusNotInitialized.
    return message ? transport->read(*message) : CanStatusIllegalParameter;
}

uint32_t CAN_Write(uint16_t channel, TCANMessage* message)
{
    CanTransport* transport = initialized(channel);
    if (!transport)
        return CanStatusNotInitialized;
    return message ? transport->write(*message) : CanStatusIllegalParameter;
}

uint32_t CAN_GetValue(uint16_t channel, uint8_t parameter, void* buffer, uint32_t bufferLength)
{
    CanTransport* transport = initialized(channel);
    if (!transport)
        return CanStatusNotInitialized;
    if (parameter != CanParameterVersionText)
        return CanStatusIllegalParameter;
    // Fetched before the buffer is looked at, so a driver failure is reported even when the buffer
    // is null.
    const std::optional<std::string> text = transport->versionText();
    return text ? copyText(*text, buffer, bufferLength) : CanStatusDriverFailed;
}

uint32_t PcanWaitForFrame(uint16_t channel, uint32_t timeoutMicroseconds)
{
    CanTransport* transport = initialized(channel);
    if (!transport)
        return CanStatusNotInitialized;
    return transport->waitForFrame(std::chrono::microseconds(timeoutMicroseconds));
}

// The pointer is only borrowed: it ends with the bus, which goes when it is dropped, when another
// instrument list is opened or when SocketCAN is chosen.
morvane::sim::VirtualBus* PcanSimulatedBus()
{
    return theChannel().simulatedBus();
}

void PcanDropSimulatedBus()
{
    theChannel().dropSimulatedBus();
}

// The channel takes the descriptor over, so the caller must not close it afterwards.
void PcanSocketCanStandIn(int descriptor)
{
    theChannel().setSocketCanStandIn(morvane::can::FileDescriptor(descriptor));
}

void PcanSocketCanStandInState(uint32_t controllerState)
{
    theChannel().setSocketCanStandInState(controllerState);
}
