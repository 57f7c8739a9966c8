// The simulated instruments in this process, in place of a real adapter.
#pragma once

#include "pcanbasic/cantransport.h"
#include "simulator/virtualbus.h"

#include <vector>

namespace morvane::can {

class SimTransport : public CanTransport {
public:
    SimTransport(sim::VirtualBus& bus, const std::vector<sim::InstrumentConfig>& instruments);

    uint32_t read(TCANMessage& message) override;
    uint32_t write(const TCANMessage& message) override;
    uint32_t status() override;
    uint32_t waitForFrame(std::chrono::microseconds timeout) override;
    // Names the bus as simulated and lists its instruments as NODE=MODEL.
    std::optional<std::string> versionText() const override;

private:
    sim::VirtualBus& bus;
    std::string version;
};

} // namespace morvane::can
