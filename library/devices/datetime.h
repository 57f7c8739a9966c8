// Calendar date-times of measurement starts, and the seconds between two of them.
#pragma once

#include "morvane_datetime.h"
#include "morvane_records.h"

#include <cstdint>

namespace morvane {

// The local date and time now, whole seconds.
TDateTimeFields ClockTime();

// a - b in seconds, counting every fourth year from 1980 as a leap year. A
// difference beyond 32 bits is held at the nearest 32-bit limit.
int32_t SecondsBetween(const TDateTimeFields& a, const TDateTimeFields& b);

// Seconds from the state's start time to the clock time; 0 when the start
// lies ahead of the clock.
uint32_t ElapsedFromClock(const TDeviceState& state);

} // namespace morvane
