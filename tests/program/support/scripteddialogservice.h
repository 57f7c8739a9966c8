// A dialog service for tests: answers from a script (Yes when the script has
// run out, unless told otherwise) and a record of every box and beep.
#pragma once

#include "messagedialogservice.h"

#include <QString>

#include <deque>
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

private:
    bool beepPending = false;
};

} // namespace morvane::test
