// The wire itself: frames cross it one after the other at 500 kbit/s, and the
// ones meant for the adapter wait in arrival order until it reads them.
#pragma once

#include "virtualbus.h"

#include <deque>
#include <optional>

namespace morvane::sim {

// A frame of n data bytes takes (47 + 8n) bit times of 2 us.
constexpr Micros frameDuration(uint8_t length)
{
    constexpr int64_t BitTimeMicros = 2;
    constexpr int64_t FrameOverheadBits = 47;
    return Micros{(FrameOverheadBits + 8 * int64_t{length}) * BitTimeMicros};
}

struct TimedFrame {
    Frame frame;
    Micros arrival;
};

class BusLine {
public:
    // Puts a frame on the wire once it is ready and the wire is free; the
    // result is the moment it has crossed.
    Micros carry(const Frame& frame, Micros ready);
    // Carries a frame and keeps it for the adapter.
    void deliver(const Frame& frame, Micros ready);
    // The earliest frame for the adapter, if it has arrived by the given time
    // (or whenever it arrives, without a time).
    std::optional<TimedFrame> take(std::optional<Micros> arrivedBy);
    void clearPending();

private:
    Micros freeAt{0};
    std::deque<TimedFrame> pending;
};

} // namespace morvane::sim
