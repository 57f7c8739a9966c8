/*
 * Pads short codes with zeros to four digits; longer ones keep all their digits.
 */
#include "messages/hexcode.h"

namespace morvane {

namespace {

constexpr int MinimumDigits = 4;
constexpr int HexBase = 16;

} // namespace

QString FormatHexCode(uint32_t code)
{
    return QStringLiteral("%1H").arg(code, MinimumDigits, HexBase, QLatin1Char('0')).toUpper();
}

} // namespace morvane
