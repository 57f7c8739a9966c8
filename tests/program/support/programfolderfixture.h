// What every test of the program starts from: a program path in a temporary
// folder of its own, the settings file beside it, and scripted message dialogs.
#pragma once

#include "program/support/scripteddialogservice.h"
#include "startup/filenames.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace morvane::test {

class ProgramFolderFixture : public ::testing::Test {
protected:
    ProgramFolderFixture() : programPath(folder.filePath(QStringLiteral("morvane73"))) {}

    QString IniFileName() const { return ReplaceExtension(programPath, QStringLiteral(".INI")); }

    void PutIni(const QByteArray& content) const
    {
        QFile file(IniFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray IniContent() const
    {
        QFile file(IniFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QString programPath;
    TScriptedDialogService dialogs;
};

} // namespace morvane::test
