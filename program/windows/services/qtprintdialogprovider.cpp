#include "services/qtprintdialogprovider.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace morvane {

TQtPrintDialogProvider::TQtPrintDialogProvider(QWidget* parent) : parent(parent)
{
}

bool TQtPrintDialogProvider::Print(QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Qt's page set-up works on installed printers only; a printer that prints
// into a file (where none is installed) is set up in the print dialog, which
// chooses the printer and its pages as well.
void TQtPrintDialogProvider::SetUpPrinter(QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        Print(printer);
        return;
    }
    QPageSetupDialog dialog(&printer, parent);
    dialog.exec();
}

} // namespace morvane
