/*
 * Builds a simulated bus on demand and returns the same one until the instrument list changes or
 * the bus is dropped.
 */
#include "pcanbasic/simbusholder.h"

namespace morvane::can {

sim::VirtualBus& SimBusHolder::busFor(const std::vector<sim::InstrumentConfig>& wanted)
{
    if (!current || wanted != instruments) {
        // Destroys the previous bus, so references to it must be gone by now.
        current = std::make_unique<sim::VirtualBus>(wanted);
        instruments = wanted;
    }
    return *current;
}

sim::VirtualBus* SimBusHolder::bus() const
{
    return current.get();
}

void SimBusHolder::drop()
{
    current.reset();
    instruments.clear();
}

} // namespace morvane::can
