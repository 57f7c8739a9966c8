// The program's message dialogs: a QMessageBox with the icon of the dialog
// type (none for a plain box) and QApplication::beep(). The "\r\n" line breaks
// of the message texts are shown as plain line breaks, and the text is never
// taken as rich text (file names may hold "<").
#pragma once

#include "messagedialogservice.h"

namespace morvane {

class TQtMessageDialogService : public TMessageDialogService {
public:
    TModalResult Show(TDialogType type, TDialogButtons buttons, const QString& text) override;
    void Beep() override;
};

} // namespace morvane
