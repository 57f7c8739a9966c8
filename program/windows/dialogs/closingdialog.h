// A modal dialog with closing steps: its Close button, its close box, Escape
// and its Cancel button all end in FormClose, which may keep it open. The
// close box closes as Close does; Escape acts as Cancel.
#pragma once

#include <QDialog>

class QCloseEvent;

namespace morvane {

class TClosingDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    void done(int result) override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

    // The closing steps; false keeps the dialog open.
    virtual bool FormClose() = 0;
    // The Cancel button: withdraws what it withdraws, then closes with done().
    virtual void BitBtnBreakClick() = 0;
};

} // namespace morvane
