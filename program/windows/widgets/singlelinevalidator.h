// For an edit whose text becomes one value of the settings file: line breaks
// and other control characters are taken out as they are typed, pasted or
// set, since the file keeps each value on one line and refuses one that would
// not read back.
#pragma once

#include <QValidator>

namespace morvane {

class TSingleLineValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

} // namespace morvane
