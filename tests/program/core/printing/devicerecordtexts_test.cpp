/*
 * Checks the texts made from a device's record: the group and type names found for its three
 * numbers, and the start date and time, which run through a table of states and expected strings.
 */
#include "printing/devicerecordtexts.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(DeviceRecordTexts, NamesComeFromTheLibrary)
{
    const TDeviceNames names = LibraryDeviceNames({16, 5, 1});
    EXPECT_EQ(names.Group, QStringLiteral("MORVANE 73xx-Serie"));
    EXPECT_EQ(names.Type, QStringLiteral("MORVANE 7331-1"));
}

struct TStartCase {
    TDeviceState State;
    const char* Date;
    const char* Time;
};

// Year, month, day, hour, minute and second follow the four leading zeros. The last row passes 100
// as month and hour: a wide field prints in full and is not cut to two digits.
const TStartCase StartCases[] = {
    {{0, 0, 0, 0, 2015, 3, 5, 9, 7, 45, 0}, "05.03.2015", "09:07:45"},
    {{0, 0, 0, 0, 1998, 12, 31, 23, 59, 0, 0}, "31.12.1998", "23:59:00"},
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "00.00.0", "00:00:00"},
    {{0, 0, 0, 0, 12345, 100, 7, 100, 5, 9, 0}, "07.100.12345", "100:05:09"},
};

TEST(DeviceRecordTexts, StartDateAndTimeHaveTwoDigitFieldsAndThePlainYear)
{
    for (const TStartCase& c : StartCases) {
        SCOPED_TRACE(c.Date);
        EXPECT_EQ(StartDateText(c.State), QString::fromLatin1(c.Date));
        EXPECT_EQ(StartTimeText(c.State), QString::fromLatin1(c.Time));
    }
}

} // namespace
} // namespace morvane
