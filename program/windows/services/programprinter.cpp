/*
 * Makes the program's printer, holds it to one fixed resolution and tells whether it has an
 * output.
 */
#include "services/programprinter.h"

namespace morvane {

std::unique_ptr<QPrinter> NewProgramPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Set after construction, since HighResolution mode chooses a resolution of its own.
    KeepProgramResolution(*printer);
    printer->setCollateCopies(true);
    return printer;
}

void KeepProgramResolution(QPrinter& printer)
{
    printer.setResolution(ProgramPrinterResolution);
}

bool HasOutput(const QPrinter& printer)
{
    return printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

} // namespace morvane
