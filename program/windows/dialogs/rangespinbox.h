// A spin field that takes any number of up to its digits while the operator
// types, and brings it into its range when it loses the focus. Its value is
// always in range: a typed number outside it reads as the nearer limit, and
// text that is no number (an empty field) as the minimum.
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

private:
    int digits;
};

} // namespace morvane
