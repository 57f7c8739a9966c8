/*
 * Tells the time from one of two sources, real time counted from epoch or a stored virtual time,
 * and carries the reading over when the source changes.
 */
#include "simulator/busclock.h"

#include <algorithm>

namespace morvane::sim {

Micros BusClock::now() const
{
    if (!real)
        return virtualNow;
    return std::chrono::duration_cast<Micros>(std::chrono::steady_clock::now() - epoch);
}

bool BusClock::realTime() const
{
    return real;
}

void BusClock::setRealTime(bool on)
{
    if (on == real)
        return;
    // With virtual time at 500 us, epoch lies 500 us in the past, so real time goes on from 500.
    if (on)
        epoch = std::chrono::steady_clock::now() - virtualNow;
    else
        virtualNow = now();
    // Changed last, because now() above must still read the old source.
    real = on;
}

void BusClock::advance(Micros duration)
{
    if (real)
        epoch -= duration;
    else
        virtualNow += duration;
}

void BusClock::reach(Micros time)
{
    if (!real)
        virtualNow = std::max(virtualNow, time);
}

} // namespace morvane::sim
