// A sizeable tool window around one read-only text, Memo1, with both scroll
// bars and no word wrap: the library details and the licence agreement.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace morvane {

class TMemoWindow : public QDialog {
protected:
    TMemoWindow(QWidget* parent, const QString& formName);

    // Opens wide enough for the text's widest line and high enough for its
    // lines, up to maxLines of them, within the screen.
    void FitText(int maxLines);

    QPlainTextEdit* Memo1;
};

} // namespace morvane
