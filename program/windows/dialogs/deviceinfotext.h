// The text of the device information dialog: its 24 lines in each language,
// and the values of an instrument's records appended to them. Labels and
// values are separated by one or two TABs, line by line the same in every
// language.
#pragma once

#include "morvane_records.h"
#include "printing/devicerecordtexts.h"

#include <QFontMetricsF>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextOption>

#include <array>

namespace morvane {

constexpr int DeviceInfoLineCount = 24;

// The TABs between a line's label and its value; 0 for a line without value.
constexpr std::array<int, DeviceInfoLineCount> TabsBeforeValue{0, 0, 2, 2, 1, 0, 0, 0, 2, 1, 2, 1,
                                                               2, 1, 0, 0, 0, 1, 1, 1, 2, 1, 1, 0};

struct TDeviceInfoTexts {
    QString Caption;
    QString YesWord;
    QString NoWord;
    QString OnWord;
    QString OffWord;
    std::array<QString, DeviceInfoLineCount> Lines; // headings, dash lines and labels
};

extern const TDeviceInfoTexts DeviceInfoGerman;
extern const TDeviceInfoTexts DeviceInfoEnglish;
extern const TDeviceInfoTexts DeviceInfoFrench;

// What an instrument's window knows of it, as the dialog shows it.
struct TDeviceInfoRecords {
    const TDeviceDescription& Description;
    const TDeviceState& State;
    const TDeviceSetup& Setup;
};

// The language's lines with every value appended; the last line empty.
QStringList DeviceInfoLines(const TDeviceInfoTexts& texts, const TDeviceNames& names,
                            const TDeviceInfoRecords& records);

// The tab stops of each line in a font, chosen so that every value of the
// language starts in one column, a little past its widest label: a line whose
// value one TAB precedes stops there, and a line with two TABs at a stop of
// its own before it. Lines without a value get no stops.
using TDeviceInfoTabStops = std::array<QList<QTextOption::Tab>, DeviceInfoLineCount>;
TDeviceInfoTabStops DeviceInfoTabStops(const TDeviceInfoTexts& texts, const QFontMetricsF& metrics);

} // namespace morvane
