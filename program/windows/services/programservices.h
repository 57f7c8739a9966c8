// What the windows show the operator through and what a test replaces: the
// message dialogs, the file dialogs and the print dialogs. Left empty, the
// main window shows real dialogs over itself.
#pragma once

#include "messages/messagedialogservice.h"
#include "services/filedialogprovider.h"
#include "services/printdialogprovider.h"

namespace morvane {

struct TProgramServices {
    TMessageDialogService* Messages = nullptr;
    TFileDialogProvider* FileDialogs = nullptr;
    TPrintDialogProvider* PrintDialogs = nullptr;
};

} // namespace morvane
