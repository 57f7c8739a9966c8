// The simulated instruments of plain MORVANE_CAN=sim.
#pragma once

#include <cstdint>

namespace morvane::test {

constexpr int32_t WideNode = 1;      // 7331-1, Cs-137
constexpr int32_t NarrowNode = 2;    // 7321-0, Co-60
constexpr int32_t SmallWideNode = 5; // 7311-1, Am-241
constexpr int32_t AbsentNode = 4;

} // namespace morvane::test
