// The one adapter channel: opens the back end that MORVANE_CAN names at each
// initialisation.
#pragma once

#include "pcanbasic/cansetting.h"
#include "pcanbasic/cantransport.h"
#include "pcanbasic/filedescriptor.h"
#include "pcanbasic/simbusholder.h"

#include <linux/can/netlink.h>

#include <memory>

namespace morvane::can {

class CanChannel {
public:
    uint32_t initialize();
    uint32_t uninitialize();
    // Null while the channel is not initialised.
    CanTransport* transport() const;
    // The simulated bus, while the sim back end was the last one chosen.
    sim::VirtualBus* simulatedBus() const;
    // Closes the channel when it is on the simulated bus, and lets that bus go.
    void dropSimulatedBus();
    // For tests: from the next initialisation on, the socketcan back end
    // works on a copy of this descriptor in place of a socket bound to the
    // interface it names. An invalid one goes back to the interface. Its
    // controller is error active until told otherwise.
    void setSocketCanStandIn(FileDescriptor descriptor);
    // For tests: the controller's state (enum can_state) that the next
    // openings of the stand-in find, where an interface's is asked of the
    // kernel.
    void setSocketCanStandInState(uint32_t controllerState);

private:
    uint32_t openSocketCan(const CanSetting& setting);
    uint32_t openSimulated(const CanSetting& setting);

    std::unique_ptr<CanTransport> open;
    SimBusHolder simulated;
    FileDescriptor socketCanStandIn;
    uint32_t socketCanStandInState = CAN_STATE_ERROR_ACTIVE;
};

} // namespace morvane::can
