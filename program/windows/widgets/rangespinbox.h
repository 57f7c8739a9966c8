// A spin field that takes any number of up to its digits (leading zeros not
// counted) while the operator types, and brings it into its range when it
// loses the focus. Its value is always in range: a typed number outside it
// reads as the nearer limit, and text that is no number (an empty field) as
// the minimum. It shows and takes plain digits 0 to 9 whatever the locale.
#pragma once

#include <QSpinBox>

namespace morvane {

class TRangeSpinBox : public QSpinBox {
    Q_OBJECT

public:
    TRangeSpinBox(int minimum, int maximum, int digits, QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;

protected:
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;

private:
    int digits;
};

} // namespace morvane
