// The print dialog and the printer set-up of the File menu, behind an
// interface that tests replace. Both work on the program's one printer and
// leave in it what the operator chose.
#pragma once

class QPrinter;

namespace morvane {

class TPrintDialogProvider {
public:
    virtual ~TPrintDialogProvider() = default;

    // True when the operator confirms printing.
    virtual bool Print(QPrinter& printer) = 0;
    virtual void SetUpPrinter(QPrinter& printer) = 0;
};

} // namespace morvane
