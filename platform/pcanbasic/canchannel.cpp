/*
 * Holds the adapter channel and builds its transport anew at each initialisation from the
 * environment setting. Initialisation closes what was open, parses the setting and passes it to
 * one of two openers; a null open marks the channel as not initialised. The simulated bus is held
 * apart from the transport, because it has to outlive closing and reopening.
 */
#include "pcanbasic/canchannel.h"

#include "pcanbasic/simtransport.h"
#include "pcanbasic/socketcaninterface.h"

#include <cstdlib>
#include <iostream>

namespace morvane::can {

uint32_t CanChannel::initialize()
{
    // Comes before the opening because a simulated transport refers to the bus, which busFor or
    // drop may destroy. It also leaves the channel closed when the setting is refused.
    open.reset();
    const char* variable = std::getenv(CanSettingVariable);
    // An unset variable becomes an empty value, which the parser takes as the default.
    const std::string value = variable ? variable : "";
    std::string error;
    const auto setting = parseCanSetting(value, error);
    if (!setting) {
        std::cerr << "libpcanbasic: " << CanSettingVariable << "=" << value << " refused: " << error << '\n';
        return CanStatusNoAdapter;
    }
    return setting->backend == Backend::Simulated ? openSimulated(*setting) : openSocketCan(*setting);
}

uint32_t CanChannel::uninitialize()
{
    if (!open)
        return CanStatusNotInitialized;
    open.reset();
    return CanStatusOk;
}

CanTransport* CanChannel::transport() const
{
    return open.get();
}

sim::VirtualBus* CanChannel::simulatedBus() const
{
    return simulated.bus();
}

void CanChannel::dropSimulatedBus()
{
    // While a bus is held, open is either null or works on that bus, since the SocketCAN path
    // drops it; a SocketCAN channel is therefore left open here.
    if (!simulated.bus())
        return;
    open.reset();
    simulated.drop();
}

void CanChannel::setSocketCanStandIn(FileDescriptor descriptor)
{
    socketCanStandIn = std::move(descriptor);
    socketCanStandInState = CAN_STATE_ERROR_ACTIVE;
}

void CanChannel::setSocketCanStandInState(uint32_t controllerState)
{
    socketCanStandInState = controllerState;
}

uint32_t CanChannel::openSocketCan(const CanSetting& setting)
{
    simulated.drop();
    if (!socketCanStandIn.valid())
        return SocketCanInterface::open(setting.interfaceName, open);
    FileDescriptor copy = socketCanStandIn.duplicate();
    if (!copy.valid())
        return CanStatusNoAdapter;
    // The state is captured by value: a later setSocketCanStandInState reaches the next opening,
    // not this transport.
    open = std::make_unique<SocketCanTransport>(std::move(copy), setting.interfaceName,
                                                [state = socketCanStandInState] { return state; });
    return CanStatusOk;
}

// A re-initialised adapter starts with an empty receive queue; the
// instruments on the bus keep their state.
uint32_t CanChannel::openSimulated(const CanSetting& setting)
{
    sim::VirtualBus& bus = simulated.busFor(setting.instruments);
    if (bus.adapterMissing())
        return CanStatusNoAdapter;
    bus.clearReceiveQueue();
    open = std::make_unique<SimTransport>(bus, setting.instruments);
    return CanStatusOk;
}

} // namespace morvane::can
