// Keeps the simulated bus across re-initialisations of the channel, so that
// the instruments keep their state like real ones while MORVANE_CAN names the
// same instruments.
#pragma once

#include "simulator/virtualbus.h"

#include <memory>
#include <vector>

namespace morvane::can {

class SimBusHolder {
public:
    // The bus of these instruments: the one held when they are the same, else a new one.
    sim::VirtualBus& busFor(const std::vector<sim::InstrumentConfig>& instruments);
    sim::VirtualBus* bus() const;
    void drop();

private:
    std::vector<sim::InstrumentConfig> instruments;
    std::unique_ptr<sim::VirtualBus> current;
};

} // namespace morvane::can
