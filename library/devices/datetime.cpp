/*
 * Turns calendar fields into seconds on one common scale so that two date-times can be subtracted.
 * A measurement's elapsed time is the local clock time minus the start held in its state.
 */
#include "devices/datetime.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>

namespace morvane {

namespace {

constexpr int64_t EpochYear = 1980;
constexpr std::array<int64_t, 12> DaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

int64_t DaysBefore(uint16_t month)
{
    // A month outside 1 to 12 adds no days instead of reading outside the array.
    return month >= 1 && month <= 12 ? DaysBeforeMonth[month - 1] : 0;
}

int64_t SecondsSinceEpoch(const TDateTimeFields& time)
{
    const int64_t years = time.Year - EpochYear;
    int64_t days = 365 * years + years / 4 + DaysBefore(time.Month) + time.Day;
    // years / 4 counts a leap year's extra day from 1 January, so it is taken back until February
    // is over: 28 February 1984 gives day 1519 and 1 March day 1521.
    if (years % 4 == 0 && (time.Month == 1 || time.Month == 2)) {
        --days;
    }
    return ((days * 24 + time.Hour) * 60 + time.Minute) * 60 + time.Second;
}

} // namespace

TDateTimeFields ClockTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
            static_cast<uint16_t>(local.tm_mday),        static_cast<uint16_t>(local.tm_hour),
            static_cast<uint16_t>(local.tm_min),         static_cast<uint16_t>(local.tm_sec)};
}

int32_t SecondsBetween(const TDateTimeFields& a, const TDateTimeFields& b)
{
    const int64_t difference = SecondsSinceEpoch(a) - SecondsSinceEpoch(b);
    return static_cast<int32_t>(
        std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t ElapsedFromClock(const TDeviceState& state)
{
    // Without the floor of 0, a start 5 seconds ahead would turn into 4294967291.
    return static_cast<uint32_t>(std::max(0, SecondsBetween(ClockTime(), StartTimeOf(state))));
}

} // namespace morvane
