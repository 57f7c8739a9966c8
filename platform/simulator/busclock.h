// The time base of the virtual bus: the steady clock, or a virtual clock that
// moves only when a frame is delivered or a test advances it.
#pragma once

#include "simulator/virtualbus.h"

#include <chrono>

namespace morvane::sim {

class BusClock {
public:
    Micros now() const;
    bool realTime() const;
    // Switching keeps the reading continuous, so scheduled frames keep their order.
    void setRealTime(bool on);
    void advance(Micros duration);
    // Virtual time moves on to a frame's arrival; real time needs no help.
    void reach(Micros time);

private:
    bool real = true;
    std::chrono::steady_clock::time_point epoch = std::chrono::steady_clock::now();
    Micros virtualNow{0};
};

} // namespace morvane::sim
