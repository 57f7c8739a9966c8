// The library as the program loads it, on the simulated instruments of plain
// MORVANE_CAN=sim: node 1 a 7331-1 (wide), node 2 a 7321-0 (narrow), node 5 a
// 7311-1 (wide). Every case runs in a process of its own, so the library and
// its bus are fresh; the bus runs on its virtual clock and a missing reply
// costs only a short time-out.
#pragma once

#include "MorvaneAPI32.h"
#include "packedvalue.h"
#include "simaccess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace morvane {

constexpr int32_t WideNode = 1;
constexpr int32_t NarrowNode = 2;
constexpr int32_t SmallWideNode = 5;
constexpr int32_t AbsentNode = 4;
constexpr int32_t DefaultDeviceCount = 3;

inline std::u16string Text(const char16_t* text)
{
    return text;
}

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

    void Scan()
    {
        ASSERT_EQ(MorvaneNetScan(), DefaultDeviceCount);
    }

    void AdvanceSeconds(int seconds)
    {
        bus->advance(std::chrono::seconds(seconds));
    }

    static TDeviceState StateOf(int32_t node)
    {
        TDeviceState state{};
        EXPECT_EQ(MorvaneGetState(node, &state), 0);
        return state;
    }

    static TDeviceSetup SetupOf(int32_t node)
    {
        TDeviceDescription description{};
        TDeviceState state{};
        TDeviceSetup setup{};
        EXPECT_EQ(MorvaneGetDescription(node, &description, &state, &setup), 0);
        return setup;
    }

    static uint32_t RecordingTime(int32_t node)
    {
        return StateOf(node).RecordingTime;
    }

    // The seconds the instrument itself counts for its current or last run.
    uint32_t InstrumentSeconds(int32_t node) const
    {
        return bus->instrument(static_cast<uint8_t>(node))->elapsedSeconds;
    }

    static const TSpectrumBuffer* Refreshed(int32_t node)
    {
        TSpectrumBuffer* spectrum = nullptr;
        EXPECT_EQ(MorvaneGetSpectrum(node, 1, &spectrum), 0) << "device error " << MorvaneGetDeviceError();
        return spectrum;
    }

    sim::VirtualBus* bus = nullptr;
};

} // namespace morvane
