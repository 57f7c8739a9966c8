// Texts of an instrument's records as the device information and the printed
// protocol show them: the library's names for its group and type, and the
// start of its measurement.
#pragma once

#include "morvane_records.h"

#include <QString>

namespace morvane {

// The names the library gives the description's group and device type.
struct TDeviceNames {
    QString Group;
    QString Type;
};

TDeviceNames LibraryDeviceNames(const TDeviceDescription& description);

// "dd.mm.yyyy": day and month with at least two digits, the year as it is.
QString StartDateText(const TDeviceState& state);

// "hh:mm:ss", each with at least two digits.
QString StartTimeText(const TDeviceState& state);

} // namespace morvane
