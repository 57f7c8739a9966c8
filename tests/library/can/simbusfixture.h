// A connector on the simulated instruments of plain MORVANE_CAN=sim, with the
// bus on its virtual clock and short waits, so that a case without a reply
// ends after 10 ms and no case depends on real timing.
#pragma once

#include "can/canconnector.h"
#include "can/canusbinterface.h"
#include "pcanbasic/simaccess.h"
#include "texts/languagemanager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

namespace morvane {

class SimulatedBusTest : public testing::Test {
protected:
    static constexpr int32_t ShortWaitMs = 10;

    void SetUp() override
    {
        setenv("MORVANE_CAN", "sim", 1);
        connector = std::make_unique<TCANConnector>(canInterface, language);
        bus = PcanSimulatedBus();
        ASSERT_NE(bus, nullptr);
        bus->setRealTime(false);
        connector->SetInitWait(ShortWaitMs);
        connector->SetReadTimeout(ShortWaitMs);
    }

    void TearDown() override
    {
        if (bus != nullptr)
            ResetBus();
    }

    // The bus outlives the test inside one process: leave it as found.
    void ResetBus()
    {
        for (uint8_t node = 1; node <= 15; ++node) {
            bus->setNodeFault(node, sim::NodeFault::None);
            bus->setGroup(node, 16);
        }
        bus->setBusStatus(0);
        bus->setWriteFails(false);
        bus->setAdapterMissing(false);
        bus->setVersionFails(false);
        DropWaitingFrames();
        bus->busStatus(); // lets a late reply still held back arrive, to be dropped too
        DropWaitingFrames();
        bus->clearRequests();
    }

    void DropWaitingFrames()
    {
        sim::Frame left;
        while (bus->read(left) == 0) {}
    }

    // Puts the connector's waits on the bus's virtual clock. The first time
    // the connector looks at the clock after taking its start, its thread has
    // been held off the processor for heldOff, and meanwhile happened.
    void HoldOffAtFirstLook(std::chrono::milliseconds heldOff, std::function<void()> meanwhile)
    {
        connector->SetClock([this, heldOff, meanwhile, looks = 0]() mutable {
            if (++looks == 2) {
                meanwhile();
                bus->advance(heldOff);
            }
            return std::chrono::steady_clock::time_point(bus->now());
        });
    }

    // The node answers an identify request that crosses the bus now.
    void AnswerIdentify(uint8_t node) { ASSERT_EQ(bus->write(sim::Frame{0x200u + 16u * node, 1, {3}}), 0u); }

    TCANUSBInterface canInterface;
    TLanguageManager language;
    std::unique_ptr<TCANConnector> connector;
    sim::VirtualBus* bus = nullptr;
};

} // namespace morvane
