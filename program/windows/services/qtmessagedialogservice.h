// The program's message dialogs: a QMessageBox over the main window, with the
// icon of the dialog type (none for a plain box), and QApplication::beep().
// The "\r\n" line breaks of the message texts are shown as plain line breaks,
// and the text is never taken as rich text (file names may hold "<").
#pragma once

#include "messages/messagedialogservice.h"

class QWidget;

namespace morvane {

class TQtMessageDialogService : public TMessageDialogService {
public:
    // parent: the window the boxes open centred on and stay above.
    explicit TQtMessageDialogService(QWidget* parent);

    TModalResult Show(TDialogType type, TDialogButtons buttons, const QString& text) override;
    void Beep() override;

private:
    QWidget* parent;
};

} // namespace morvane
