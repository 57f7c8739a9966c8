#include "startup/programcontext.h"

namespace morvane {

TProgramContext::TProgramContext(TMessageDialogService& dialogService)
    : Dialogs(dialogService, Settings, Texts),
      Ini(Settings, [this](const QString& fileName) { ReportWriteFailure(fileName); })
{
}

void TProgramContext::ReportWriteFailure(const QString& fileName)
{
    if (writeFailureShown) {
        return;
    }
    writeFailureShown = true;
    Dialogs.ShowCannotWriteFile(fileName);
}

} // namespace morvane
