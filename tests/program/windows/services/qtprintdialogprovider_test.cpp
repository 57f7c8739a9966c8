// The program's own print dialogs on Qt's: a printer that prints into a file
// is set up in the print dialog, since Qt's page set-up takes installed
// printers only.
#include "program/support/modaldialog.h"
#include "services/qtprintdialogprovider.h"

#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

namespace morvane {
namespace {

using test::WhenModal;

TEST(QtPrintDialogs, APdfPrinterIsSetUpInThePrintDialog)
{
    QWidget mainWindow;
    TQtPrintDialogProvider dialogs(&mainWindow);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    int shown = 0;
    for (const bool confirm : {true, false}) {
        WhenModal<QPrintDialog>([&](QPrintDialog& dialog) {
            ++shown;
            EXPECT_EQ(dialog.printer(), &printer);
            confirm ? dialog.accept() : dialog.reject();
        });
        if (confirm) {
            dialogs.SetUpPrinter(printer);
        } else {
            EXPECT_FALSE(dialogs.Print(printer));
        }
    }
    EXPECT_EQ(shown, 2);
}

} // namespace
} // namespace morvane
