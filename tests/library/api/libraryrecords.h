// The library's records of an instrument through its exports, and the
// instruments of plain MORVANE_CAN=sim that the tests use: node 1 a 7331-1
// (wide), node 2 a 7321-0 (narrow), node 5 a 7311-1 (wide).
#pragma once

#include "MorvaneAPI32.h"
#include "library/devices/packedvalue.h"

#include <gtest/gtest.h>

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

inline TDeviceState StateOf(int32_t node)
{
    TDeviceState state{};
    EXPECT_EQ(MorvaneGetState(node, &state), 0);
    return state;
}

inline TDeviceSetup SetupOf(int32_t node)
{
    TDeviceDescription description{};
    TDeviceState state{};
    TDeviceSetup setup{};
    EXPECT_EQ(MorvaneGetDescription(node, &description, &state, &setup), 0);
    return setup;
}

inline uint32_t RecordingTime(int32_t node)
{
    return StateOf(node).RecordingTime;
}

inline const TSpectrumBuffer* Refreshed(int32_t node)
{
    TSpectrumBuffer* spectrum = nullptr;
    EXPECT_EQ(MorvaneGetSpectrum(node, 1, &spectrum), 0) << "device error " << MorvaneGetDeviceError();
    return spectrum;
}

} // namespace morvane
