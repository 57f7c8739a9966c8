// Calendar date-times of measurement starts, and the seconds between two of them.
#pragma once

#include "morvane_records.h"

#include <cstdint>

namespace morvane {

struct TDateTimeFields {
    uint16_t Year = 0;
    uint16_t Month = 0;
    uint16_t Day = 0;
    uint16_t Hour = 0;
    uint16_t Minute = 0;
    uint16_t Second = 0;
};

// The local date and time now, whole seconds.
TDateTimeFields ClockTime();

// a - b in seconds, counting every fourth year from 1980 as a leap year. A
// difference beyond 32 bits is held at the nearest 32-bit limit.
int32_t SecondsBetween(const TDateTimeFields& a, const TDateTimeFields& b);

TDateTimeFields StartTimeOf(const TDeviceState& state);
void SetStartTime(TDeviceState& state, const TDateTimeFields& time);

// Seconds from the state's start time to the clock time; 0 when the start
// lies ahead of the clock.
uint32_t ElapsedFromClock(const TDeviceState& state);

} // namespace morvane
