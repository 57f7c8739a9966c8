// The library as the program loads it, on the simulated instruments of plain
// MORVANE_CAN=sim (libraryrecords.h). Every case runs in a process of its own,
// so the library and its bus are fresh; the bus runs on its virtual clock and
// a missing reply costs only a short time-out.
#pragma once

#include "library/api/libraryrecords.h"
#include "pcanbasic/simaccess.h"

#include <chrono>

namespace morvane {

class SimulatedLibraryTest : public testing::Test {
protected:
    static constexpr int32_t ShortWaitMs = 15;

    void SetUp() override
    {
        TakeBus();
        ASSERT_EQ(MorvaneSetCanBusReadTO(ShortWaitMs), 0);
    }

    // The bus of the back end now in use; a changed instrument list brings a new one.
    void TakeBus()
    {
        bus = PcanSimulatedBus();
        ASSERT_NE(bus, nullptr);
        bus->setRealTime(false);
    }

    void Scan() { ASSERT_EQ(MorvaneNetScan(), DefaultDeviceCount); }

    void AdvanceSeconds(int seconds) { bus->advance(std::chrono::seconds(seconds)); }

    // The seconds the instrument itself counts for its current or last run.
    uint32_t InstrumentSeconds(int32_t node) const
    {
        return bus->instrument(static_cast<uint8_t>(node))->elapsedSeconds;
    }

    sim::VirtualBus* bus = nullptr;
};

} // namespace morvane
