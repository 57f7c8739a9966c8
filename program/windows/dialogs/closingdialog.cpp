/*
 * Puts FormClose in front of QDialog::done, so a refusal leaves the dialog open with no result
 * set.
 */
#include "dialogs/closingdialog.h"

#include <QCloseEvent>

namespace morvane {

void TClosingDialog::done(int result)
{
    if (FormClose()) {
        QDialog::done(result);
    }
}

void TClosingDialog::reject()
{
    BitBtnBreakClick();
}

void TClosingDialog::closeEvent(QCloseEvent* event)
{
    done(QDialog::Rejected);
    // Still visible means that FormClose refused, so the close event is ignored too.
    event->setAccepted(isHidden());
}

} // namespace morvane
