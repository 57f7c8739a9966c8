// What the windows show the operator through and what a test replaces: the
// message dialogs, the file dialogs, the print dialogs and the printer. Left
// empty, the main window shows real dialogs over itself and prints on the
// system's default printer.
#pragma once

#include "messages/messagedialogservice.h"
#include "services/filedialogprovider.h"
#include "services/printdialogprovider.h"

class QPrinter;

namespace morvane {

struct TProgramServices {
    TMessageDialogService* Messages = nullptr;
    TFileDialogProvider* FileDialogs = nullptr;
    TPrintDialogProvider* PrintDialogs = nullptr;
    QPrinter* Printer = nullptr;
};

} // namespace morvane
