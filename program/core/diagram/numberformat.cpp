/*
 * Rounds in two stages, to significant digits and then to decimals, before the locale writes the
 * text.
 */
#include "diagram/numberformat.h"

#include <cmath>
#include <limits>

namespace morvane {

double RoundToSignificant(double value, int digits)
{
    if (value == 0 || !std::isfinite(value)) {
        return value;
    }
    // The shift brings the wanted digits before the decimal point: 1234.56 with 5 digits gives 1,
    // and 12345.6 rounds to 12346.
    const int shift = digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
    if (shift > std::numeric_limits<double>::max_exponent10) {
        return 0; // far below one half: the whole number is 0 in any case
    }
    // The exponent stays positive; a negative shift divides first: 123456.7 becomes 12346, then
    // 123460.
    const double factor = std::pow(10.0, std::abs(shift));
    return shift >= 0 ? std::round(value * factor) / factor : std::round(value / factor) * factor;
}

QString FormatNumber(double value, int significantDigits, int decimals, const QLocale& locale)
{
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    if (!std::isfinite(value)) {
        return grouped.toString(value);
    }
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(RoundToSignificant(value, significantDigits) * scale) / scale + 0.0; // no "-0"
    return grouped.toString(rounded, 'f', decimals);
}

} // namespace morvane
