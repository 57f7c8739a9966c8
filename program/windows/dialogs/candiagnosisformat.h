// How the CAN diagnosis shows what the library reports: the bit-rate code by
// name, and the adapter's version text one line per part.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace morvane {

// The bit rate of a known BTR0/BTR1 code ("500 kBit/s"), any other code in
// hexadecimal ("1234H").
QString BaudRateText(uint16_t code);

// One line per line-feed-ended part, trimmed of blanks and control characters
// (empty parts included), then the trimmed rest when there is one; missing
// alone when the text is empty.
QStringList VersionInfoLines(const QString& versionText, const QString& missing);

} // namespace morvane
