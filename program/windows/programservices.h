// What the windows show the operator through and what a test replaces: the
// message dialogs. Left empty, the main window shows real dialogs over itself.
#pragma once

#include "messagedialogservice.h"

namespace morvane {

struct TProgramServices {
    TMessageDialogService* Messages = nullptr;
};

} // namespace morvane
