// Numbers as the windows show them in "the number format": at most so many
// significant digits, then so many decimals (halves away from zero both
// times), with the locale's decimal and thousands separators.
#pragma once

#include <QLocale>
#include <QString>

namespace morvane {

// value rounded to digits significant digits (digits at least 1).
double RoundToSignificant(double value, int digits);

// 1234.56 with 5 digits and 1 decimal reads 1,234.6 in English, 123456.7
// with 5 digits and no decimals 123,460. Infinity and NaN as the locale writes them.
QString FormatNumber(double value, int significantDigits, int decimals, const QLocale& locale);

} // namespace morvane
