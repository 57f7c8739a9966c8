/*
 * Turns the fields of device records into display texts, with group and type names taken from the
 * device library and the start date and time put together from separate numbers.
 */
#include "printing/devicerecordtexts.h"

#include "MorvaneAPI32.h"
#include "messages/librarytext.h"

namespace morvane {

namespace {

constexpr int DateTimeDigits = 2;
constexpr QChar DateSeparator = QLatin1Char('.');
constexpr QChar TimeSeparator = QLatin1Char(':');
constexpr QChar Zero = QLatin1Char('0');

// The width is a minimum: 7 becomes "07", while 123 stays "123".
QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, DateTimeDigits, 10, Zero);
}

} // namespace

TDeviceNames LibraryDeviceNames(const TDeviceDescription& description)
{
    const uint16_t group = description.Group;
    const uint16_t type = description.DeviceType;
    TDeviceNames names;
    // The group name is turned into text before the type is asked for, because the second call
    // reuses the buffer.
    names.Group = LibraryText(MorvaneGetGroupName(group));
    names.Type = LibraryText(MorvaneGetDeviceName(type)); // two calls: the library shares one buffer
    return names;
}

QString StartDateText(const TDeviceState& state)
{
    const int day = state.StartDay;
    const int month = state.StartMonth;
    const int year = state.StartYear;
    // Day 5, month 3 and year 2021 give "05.03.2021"; the year gets no padding.
    return TwoDigits(day) + DateSeparator + TwoDigits(month) + DateSeparator + QString::number(year);
}

QString StartTimeText(const TDeviceState& state)
{
    const int hour = state.StartHour;
    const int minute = state.StartMinute;
    const int second = state.StartSecond;
    return TwoDigits(hour) + TimeSeparator + TwoDigits(minute) + TimeSeparator + TwoDigits(second);
}

} // namespace morvane
