// The current date and time as texts for the status bar, the device windows
// and the print header.
#pragma once

#include "startup/systemstate.h"

#include <QDateTime>
#include <QLocale>

namespace morvane {

// DateString and TimeString for the present moment in the program's locale
// (the system's, unless the program sets another).
void UpdateDateStrings(TSystemState& state);

// DateString as "dd.mm.yyyy"; TimeString in the locale's long time format
// without its time-zone field (the time-zone name would crowd out the time);
// each cut to DateTextLength characters.
void SetDateStrings(TSystemState& state, const QDateTime& moment, const QLocale& locale);

} // namespace morvane
