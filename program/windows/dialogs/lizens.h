// The licence agreement: the text file beside the program, German for the
// language byte 0 and English for every other value, shown read-only.
#pragma once

#include "dialogs/memowindow.h"
#include "startup/programcontext.h"

#include <QString>

namespace morvane {

class TLizens : public TMemoWindow {
    Q_OBJECT

public:
    // A file that cannot be read is reported through the general error
    // report; the window then opens empty.
    TLizens(TProgramContext& context, QWidget* parent);

private:
    void FormCreate();
    void SetLanguageGerman();
    void SetLanguageEnglish();
    void SetText(const QString& caption, const QString& fileName);

    TProgramContext& context;
};

} // namespace morvane
