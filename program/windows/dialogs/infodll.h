// What the device-access library reports about itself, and the two bus delay
// times it works with, as lines of text.
#pragma once

#include "dialogs/memowindow.h"
#include "startup/programcontext.h"

#include <QString>

namespace morvane {

struct TInfoDLLTexts {
    QString Form;
    QString Library;
    QString WaitTime;
    QString ResponseTime;
};

class TInfoDLL : public TMemoWindow {
    Q_OBJECT

public:
    TInfoDLL(TProgramContext& context, QWidget* parent);

private:
    void FormCreate(uint8_t language);
    void SetLanguageGerman();
    void SetLanguageEnglish();
    void SetLanguageFrench();
    void SetTexts(const TInfoDLLTexts& texts);
    void AddLibraryLines();

    QString labelLibrary;
    QString labelWaitTime;
    QString labelResponseTime;
};

} // namespace morvane
