// The program's print dialog and printer set-up: Qt's print dialog and page
// set-up dialog over the main window.
#pragma once

#include "services/printdialogprovider.h"

class QWidget;

namespace morvane {

class TQtPrintDialogProvider : public TPrintDialogProvider {
public:
    explicit TQtPrintDialogProvider(QWidget* parent);

    bool Print(QPrinter& printer) override;
    void SetUpPrinter(QPrinter& printer) override;

private:
    QWidget* parent;
};

} // namespace morvane
