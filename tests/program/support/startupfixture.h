// A program context started as a new run of the program starts it: for the
// start-up tests and the dialogs that need no main window.
#pragma once

#include "program/support/programfolderfixture.h"
#include "startup/programcontext.h"
#include "startup/systemctrl.h"

#include <memory>

namespace morvane::test {

class StartupFixture : public ProgramFolderFixture {
protected:
    // A fresh context, as a new run of the program has.
    TProgramContext& Start()
    {
        context = std::make_unique<TProgramContext>(dialogs);
        InitializeSystem(*context, programPath);
        return *context;
    }

    std::unique_ptr<TProgramContext> context;
};

} // namespace morvane::test
