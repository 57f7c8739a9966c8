#include "widgets/rangespinbox.h"

#include <algorithm>

namespace morvane {

TRangeSpinBox::TRangeSpinBox(int minimum, int maximum, int digits, QWidget* parent) : QSpinBox(parent), digits(digits)
{
    setRange(minimum, maximum);
}

// Every text of digits only, up to the field's width, stands: Qt then takes
// its value at once, bounded to the range, and shows the bounded value when
// the field loses the focus. Leading zeros are no digits of the number, so
// that typing after the 0 that a cleared field shows still takes its width.
QValidator::State TRangeSpinBox::validate(QString& input, int& /*pos*/) const
{
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const bool digitsOnly = std::all_of(input.cbegin(), input.cend(), isDigit);
    const auto firstSignificant = std::find_if(input.cbegin(), input.cend(), [](QChar c) { return c != u'0'; });
    const auto significant = std::distance(firstSignificant, input.cend());
    return digitsOnly && significant <= digits ? QValidator::Acceptable : QValidator::Invalid;
}

int TRangeSpinBox::valueFromText(const QString& text) const
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    return isNumber ? std::clamp(number, minimum(), maximum()) : minimum();
}

// The locale's own digits or group separators would show a text that the
// field neither takes when typed nor reads back when the focus leaves it.
QString TRangeSpinBox::textFromValue(int value) const
{
    return QString::number(value);
}

} // namespace morvane
