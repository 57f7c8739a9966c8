// The program's printer. The printed layouts are in fixed printer pixels,
// made for 300 dots per inch (at the PDF writer's default of 1200 the title
// would leave the page), so the printer works at that resolution.
#pragma once

#include <QPrinter>

#include <memory>

namespace morvane {

constexpr int ProgramPrinterResolution = 300;

// The system's default printer, copies collated.
std::unique_ptr<QPrinter> NewProgramPrinter();

// Back to the program's resolution, whatever a dialog set.
void KeepProgramResolution(QPrinter& printer);

// The printer has somewhere to print to. A PDF printer without a file (the
// default where no printer is installed) takes no job: Qt would start one
// that never ends, and the printer would refuse every job after it.
bool HasOutput(const QPrinter& printer);

} // namespace morvane
