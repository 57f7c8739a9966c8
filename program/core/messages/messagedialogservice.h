// Where the message dialogs go: the program shows message boxes, a test
// scripts the answers and records what was shown.
#pragma once

#include <QString>

#include <cstdint>

namespace morvane {

enum class TDialogType { Warning, Error, Information, Confirmation, Plain };

enum class TDialogButtons { Ok, YesNo };

// The box's modal result, by the classic numbers (AskCloseProgram hands it on).
enum class TModalResult : uint16_t { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

class TMessageDialogService {
public:
    virtual ~TMessageDialogService() = default;

    // Shows text modally and waits for the operator. The text keeps "\r\n"
    // line breaks as the message texts give them. For a question, any answer
    // but Yes counts as No.
    virtual TModalResult Show(TDialogType type, TDialogButtons buttons, const QString& text) = 0;
    // The platform's default message beep.
    virtual void Beep() = 0;
};

} // namespace morvane
