// The wire itself: frames cross it one after the other at 500 kbit/s, and the
// ones meant for the adapter wait in arrival order until it reads them.
#pragma once

#include "simulator/virtualbus.h"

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

// A USB adapter hands the frames it received to the host in its 1 ms USB
// frames: a reader waiting for frames is woken at most that often while they
// come back to back, though each is there to read from its arrival on.
constexpr Micros AdapterHandOver{1000};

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
    // When the earliest frame for the adapter arrives; empty when none is on its way.
    std::optional<Micros> nextArrival() const;
    // When the adapter wakes a reader waiting for frames: once the earliest
    // has arrived and, while more follow right behind it, those of the
    // following AdapterHandOver too. Empty when no frame is on its way.
    std::optional<Micros> handOver() const;
    void clearPending();

private:
    Micros freeAt{0};
    std::deque<TimedFrame> pending;
};

} // namespace morvane::sim
