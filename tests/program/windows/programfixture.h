// The program as an operator starts it, on the real library and the simulated
// instruments, with its settings file in a temporary folder of its own and
// the message dialogs scripted. Every case runs in a process of its own, so
// the library and its bus are fresh; the bus runs on its virtual clock.
#pragma once

#include "morvanemain.h"
#include "programfolderfixture.h"
#include "simaccess.h"

#include <memory>

namespace morvane::test {

class ProgramFixture : public ProgramFolderFixture {
protected:
    void SetUp() override
    {
        bus = PcanSimulatedBus();
        if (bus != nullptr) {
            bus->setRealTime(false);
        }
    }

    // Starts the program as a new run does: start-up, main window shown.
    TMorvaneMain& Start()
    {
        TProgramServices services;
        services.Messages = &dialogs;
        mainWindow = std::make_unique<TMorvaneMain>(programPath, services);
        mainWindow->show();
        return *mainWindow;
    }

    sim::VirtualBus* bus = nullptr;
    std::unique_ptr<TMorvaneMain> mainWindow;
};

} // namespace morvane::test
