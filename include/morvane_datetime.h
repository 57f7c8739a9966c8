// A calendar date and time of day in whole seconds, as TDeviceState keeps the
// start of a measurement. The library and its callers both take it from and
// put it into a device state; it never crosses the library's boundary itself.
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

inline TDateTimeFields StartTimeOf(const TDeviceState& state)
{
    return {state.StartYear, state.StartMonth, state.StartDay, state.StartHour, state.StartMinute, state.StartSecond};
}

inline void SetStartTime(TDeviceState& state, const TDateTimeFields& time)
{
    state.StartYear = time.Year;
    state.StartMonth = time.Month;
    state.StartDay = time.Day;
    state.StartHour = time.Hour;
    state.StartMinute = time.Minute;
    state.StartSecond = time.Second;
}

} // namespace morvane
