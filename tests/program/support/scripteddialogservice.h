// A dialog service for tests: answers from a script (Yes when the script has
// run out, unless told otherwise) and a record of every box and beep.
#pragma once

#include "messages/messagedialogservice.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace morvane::test {

struct TShownDialog {
    TDialogType Type;
    TDialogButtons Buttons;
    QString Text;
    bool Beeped; // a beep came right before this box
};

class TScriptedDialogService : public TMessageDialogService {
public:
    TModalResult Show(TDialogType type, TDialogButtons buttons, const QString& text) override
    {
        Shown.push_back({type, buttons, text, beepPending});
        beepPending = false;
        if (WhileShowing) {
            WhileShowing();
        }
        if (Answers.empty()) {
            return buttons == TDialogButtons::Ok ? TModalResult::Ok : DefaultAnswer;
        }
        const TModalResult answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    void Beep() override { beepPending = true; }

    std::deque<TModalResult> Answers;
    TModalResult DefaultAnswer = TModalResult::Yes;
    std::vector<TShownDialog> Shown;
    // Runs while a box is up, as the program's other events do while the
    // operator has not answered yet.
    std::function<void()> WhileShowing;

private:
    bool beepPending = false;
};

} // namespace morvane::test
