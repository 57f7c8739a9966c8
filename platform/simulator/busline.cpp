/*
 * Keeps freeAt, the moment up to which the wire is taken. Each frame moves it forward, so pending
 * stays sorted by arrival and its front is the earliest.
 */
#include "simulator/busline.h"

#include <algorithm>

namespace morvane::sim {

Micros BusLine::carry(const Frame& frame, Micros ready)
{
    // With the wire taken until 1000 us, a frame of 8 bytes ready at 900 waits, takes 222 us and
    // has crossed at 1222.
    freeAt = std::max(freeAt, ready) + frameDuration(frame.length);
    return freeAt;
}

void BusLine::deliver(const Frame& frame, Micros ready)
{
    const Micros arrival = carry(frame, ready);
    pending.push_back({frame, arrival});
}

std::optional<TimedFrame> BusLine::take(std::optional<Micros> arrivedBy)
{
    if (pending.empty() || (arrivedBy && pending.front().arrival > *arrivedBy))
        return std::nullopt;
    TimedFrame first = pending.front();
    pending.pop_front();
    return first;
}

std::optional<Micros> BusLine::nextArrival() const
{
    if (pending.empty())
        return std::nullopt;
    return pending.front().arrival;
}

std::optional<Micros> BusLine::handOver() const
{
    if (pending.empty())
        return std::nullopt;
    // Arrivals at 222 and 444 wake the reader at 444; with the last one at 2000, it is woken at
    // 1222.
    return std::min(pending.front().arrival + AdapterHandOver, pending.back().arrival);
}

void BusLine::clearPending()
{
    // The wire stays taken until freeAt, as the dropped frames still cross it.
    pending.clear();
}

} // namespace morvane::sim
