/*
 * Connects the shared parts: a file name that Ini reports is shown through Dialogs.
 */
#include "startup/programcontext.h"

namespace morvane {

TProgramContext::TProgramContext(TMessageDialogService& dialogService)
    : Dialogs(dialogService, Settings, Texts),
      Ini(Settings, [this](const QString& fileName) { Dialogs.ShowCannotWriteFile(fileName); })
{
}

} // namespace morvane
