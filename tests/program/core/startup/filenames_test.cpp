/*
 * Checks how three file names are derived from the program's path: one with its ending swapped,
 * the settings file and a licence text. The first is plain string work driven by a table. The
 * other two depend on what is on disk, so they run in temporary folders. The settings tests also
 * change XDG_CONFIG_HOME, which belongs to the whole process; the fixture saves it before each
 * test and restores it after.
 */
#include "startup/filenames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace morvane {
namespace {

struct TExtensionCase {
    const char* Path;
    const char* Extension;
    const char* Expected;
};

// The file name is cut at its last dot and the new ending added as it stands: prog.v2.exe with
// .INI gives prog.v2.INI. An ending without a leading dot runs on from the name, and a dot in a
// folder such as a.b does not count.
const TExtensionCase ExtensionCases[] = {
    {"/opt/x/prog.exe", ".INI", "/opt/x/prog.INI"},
    {"/opt/x/prog.exe", "D.TXT", "/opt/x/progD.TXT"},
    {"/opt/x/prog.exe", "E.TXT", "/opt/x/progE.TXT"},
    {"/opt/x/morvane73", ".INI", "/opt/x/morvane73.INI"},
    {"/opt/x/morvane73", "D.TXT", "/opt/x/morvane73D.TXT"},
    {"/opt/a.b/morvane73", ".INI", "/opt/a.b/morvane73.INI"},
    {"/opt/x/prog.v2.exe", ".INI", "/opt/x/prog.v2.INI"},
    {"DATA.TXT", ".MVB", "DATA.MVB"},
    {"data/run.1", ".MVA", "data/run.MVA"},
};

TEST(FileNames, ReplaceTheExtensionOfTheFileNameOnly)
{
    for (const TExtensionCase& c : ExtensionCases) {
        EXPECT_EQ(ReplaceExtension(QString::fromLatin1(c.Path), QString::fromLatin1(c.Extension)),
                  QString::fromLatin1(c.Expected));
    }
}

class SettingsFileNameTest : public ::testing::Test {
protected:
    SettingsFileNameTest()
        : savedConfigHome(qgetenv("XDG_CONFIG_HOME")), hadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
    }
    ~SettingsFileNameTest() override
    {
        // qgetenv gives an empty array for an unset and for an empty variable alike, so the flag
        // decides which state comes back.
        if (hadConfigHome) {
            qputenv("XDG_CONFIG_HOME", savedConfigHome);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }

    QTemporaryDir folder;
    QByteArray savedConfigHome;
    bool hadConfigHome;
};

TEST_F(SettingsFileNameTest, BesideTheProgramWhenItsFolderIsWritable)
{
    EXPECT_EQ(SettingsFileName(folder.filePath(QStringLiteral("morvane73"))),
              folder.filePath(QStringLiteral("morvane73.INI")));
}

TEST_F(SettingsFileNameTest, InTheUsersConfigFolderWhenTheProgramsFolderIsNotWritable)
{
    // This folder is never made, so it cannot be written whoever runs the test, root included.
    const QString programPath = folder.filePath(QStringLiteral("not-there/morvane73"));
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
    EXPECT_EQ(SettingsFileName(programPath), folder.filePath(QStringLiteral("config/morvane73/morvane73.INI")));
    // A relative path is passed over as if the variable were unset.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(SettingsFileName(programPath), QDir::homePath() + QStringLiteral("/.config/morvane73/morvane73.INI"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFileName(programPath), QDir::homePath() + QStringLiteral("/.config/morvane73/morvane73.INI"));
}

TEST(FileNames, LicenceTextBesideTheProgramOrInTheInstalledShareFolder)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("share/morvane73")));
    const QString program = prefix.filePath(QStringLiteral("bin/morvane73"));
    const QString beside = prefix.filePath(QStringLiteral("bin/morvane73D.TXT"));
    const QString installed = prefix.filePath(QStringLiteral("share/morvane73/morvane73D.TXT"));
    // With neither file there, the answer is still the name beside the program.
    EXPECT_EQ(LicenceFileName(program, QStringLiteral("D.TXT")), beside);
    QFile(installed).open(QIODevice::WriteOnly);
    EXPECT_EQ(LicenceFileName(program, QStringLiteral("D.TXT")), installed);
    // With both there, the one beside the program wins.
    QFile(beside).open(QIODevice::WriteOnly);
    EXPECT_EQ(LicenceFileName(program, QStringLiteral("D.TXT")), beside);
}

} // namespace
} // namespace morvane
