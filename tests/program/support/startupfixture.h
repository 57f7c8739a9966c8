// A program context with scripted dialogs and a program path in a temporary
// folder of its own, for the start-up tests and the dialogs that need no
// main window.
#pragma once

#include "filenames.h"
#include "programcontext.h"
#include "scripteddialogservice.h"
#include "systemctrl.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace morvane::test {

class StartupFixture : public ::testing::Test {
protected:
    StartupFixture() : programPath(folder.filePath(QStringLiteral("morvane73"))) {}

    // A fresh context, as a new run of the program has.
    TProgramContext& Start()
    {
        context = std::make_unique<TProgramContext>(dialogs);
        InitializeSystem(*context, programPath);
        return *context;
    }

    QString IniFileName() const { return ReplaceExtension(programPath, QStringLiteral(".INI")); }

    void PutIni(const QByteArray& content) const
    {
        QFile file(IniFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir folder;
    QString programPath;
    TScriptedDialogService dialogs;
    std::unique_ptr<TProgramContext> context;
};

} // namespace morvane::test
