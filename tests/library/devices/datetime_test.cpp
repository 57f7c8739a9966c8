/*
 * Checks the calendar arithmetic behind measuring times: the signed number of seconds from one
 * date to another, and the time elapsed between a stored start and the clock. The first is tested
 * with fixed dates, including leap days and spans beyond 32 bits. The second depends on the
 * running clock, so its tests move the current time by a year and accept a range or zero.
 */
#include "devices/datetime.h"

#include <gtest/gtest.h>

#include <limits>

namespace morvane {
namespace {

// The expected value is a minus b, so it is negative when a is the earlier date.
struct SecondsCase {
    TDateTimeFields a;
    TDateTimeFields b;
    int32_t seconds;
};

// googletest finds this by its name and uses it to show a case readably.
void PrintTo(const SecondsCase& c, std::ostream* out)
{
    const auto print = [out](const TDateTimeFields& t) {
        *out << t.Year << "_" << t.Month << "_" << t.Day << "_" << t.Hour << "_" << t.Minute << "_" << t.Second;
    };
    print(c.a);
    *out << "_less_";
    print(c.b);
}

class SecondsBetweenTest : public testing::TestWithParam<SecondsCase> {};

TEST_P(SecondsBetweenTest, CountsCalendarSeconds)
{
    // The limit applies to the difference, not to the two dates: ten seconds within 2155 still
    // give 10, although both lie far beyond the range counted from 1980.
    EXPECT_EQ(SecondsBetween(GetParam().a, GetParam().b), GetParam().seconds);
}

constexpr int32_t Day = 86400;
// The span from 1980 to 2048-01-19 03:14:07 is 24855 days and 11647 seconds, exactly this value;
// one second more gives the same result.
constexpr int32_t Largest = std::numeric_limits<int32_t>::max();
constexpr int32_t Smallest = std::numeric_limits<int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Calendar, SecondsBetweenTest,
    testing::Values(SecondsCase{{2016, 3, 1, 0, 0, 0}, {2016, 2, 28, 23, 59, 59}, Day + 1}, // across 29 February
                    SecondsCase{{2015, 3, 1, 0, 0, 0}, {2015, 2, 28, 23, 59, 59}, 1},
                    SecondsCase{{1980, 3, 1, 0, 0, 0}, {1980, 1, 1, 0, 0, 0}, 60 * Day},
                    SecondsCase{{2000, 1, 1, 0, 0, 0}, {1999, 12, 31, 23, 59, 59}, 1},
                    SecondsCase{{2016, 2, 28, 23, 59, 59}, {2016, 3, 1, 0, 0, 0}, -Day - 1},
                    SecondsCase{{2016, 5, 4, 10, 20, 30}, {2016, 5, 4, 9, 19, 29}, 3661},
                    SecondsCase{
                        {2016, 13, 1, 0, 0, 0}, {2016, 1, 1, 0, 0, 0}, Day})); // a month outside 1 to 12 adds no days

// Past 2048-01-19 03:14:07 the seconds since 1980 leave 32 bits; the result is
// held at the limit instead of wrapping into a count of the wrong sign.
INSTANTIATE_TEST_SUITE_P(BeyondThirtyTwoBits, SecondsBetweenTest,
                         testing::Values(SecondsCase{{2048, 1, 19, 3, 14, 7}, {1980, 1, 1, 0, 0, 0}, Largest},
                                         SecondsCase{{2048, 1, 19, 3, 14, 8}, {1980, 1, 1, 0, 0, 0}, Largest},
                                         SecondsCase{{2155, 12, 31, 23, 59, 59}, {1980, 1, 1, 0, 0, 0}, Largest},
                                         SecondsCase{{1980, 1, 1, 0, 0, 0}, {2155, 12, 31, 23, 59, 59}, Smallest},
                                         SecondsCase{{2155, 1, 1, 0, 0, 10}, {2155, 1, 1, 0, 0, 0}, 10}));

TEST(ElapsedFromClockTest, CountsFromTheStartToTheClock)
{
    TDeviceState state{};
    TDateTimeFields yearAgo = ClockTime();
    yearAgo.Year = static_cast<uint16_t>(yearAgo.Year - 1);
    SetStartTime(state, yearAgo);
    EXPECT_GE(ElapsedFromClock(state), 365U * Day);
    // The year may contain a leap day, and the clock may tick once between the two readings.
    EXPECT_LE(ElapsedFromClock(state), 366U * Day + 1);
}

TEST(ElapsedFromClockTest, StartAheadOfTheClockGivesZero)
{
    TDeviceState state{};
    TDateTimeFields nextYear = ClockTime();
    nextYear.Year = static_cast<uint16_t>(nextYear.Year + 1);
    SetStartTime(state, nextYear);
    // The result is unsigned, so a negative difference passed on as it is would appear as a huge
    // elapsed time.
    EXPECT_EQ(ElapsedFromClock(state), 0U);
}

} // namespace
} // namespace morvane
