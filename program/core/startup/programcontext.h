// Everything the program's windows share: the settings, the system state,
// the message texts and dialogs, and the settings file. The program creates one
// and hands it to its windows; each test creates its own. It neither copies
// nor moves, so the address of Settings.Language that the library is handed
// stays valid for the context's life.
#pragma once

#include "messages/messagedialogs.h"
#include "messages/messagedialogservice.h"
#include "messages/messagetexts.h"
#include "settings/inifile.h"
#include "settings/settings.h"
#include "startup/systemstate.h"

namespace morvane {

class TProgramContext {
public:
    explicit TProgramContext(TMessageDialogService& dialogService);
    TProgramContext(const TProgramContext&) = delete;
    TProgramContext& operator=(const TProgramContext&) = delete;

    TSettings Settings;
    TSystemState System;
    TMessageTexts Texts;
    TMessageDialogs Dialogs;
    // Each refused write it reports (once per save, inifile.h) is shown as a
    // warning; the program goes on with the settings in memory.
    TIniFile Ini;
};

} // namespace morvane
