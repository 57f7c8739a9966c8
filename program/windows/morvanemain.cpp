/*
 * Sets up the main window with the caller's message dialogs, or with its own where the caller
 * gives none, then initializes the program's context from the program path.
 */
#include "morvanemain.h"

#include "qtmessagedialogservice.h"
#include "systemctrl.h"

namespace morvane {

namespace {

std::unique_ptr<TMessageDialogService> OwnMessages(const TProgramServices& services, QWidget* mainWindow)
{
    if (services.Messages != nullptr) {
        return nullptr;
    }
    return std::make_unique<TQtMessageDialogService>(mainWindow);
}

} // namespace

// ownMessages is declared before context, so it exists when context is given it.
TMorvaneMain::TMorvaneMain(const QString& programPath, const TProgramServices& services)
    : ownMessages(OwnMessages(services, this)),
      context(services.Messages != nullptr ? *services.Messages : *ownMessages)
{
    setObjectName(QStringLiteral("MorvaneMain"));
    InitializeSystem(context, programPath);
}

} // namespace morvane
