/*
 * Checks the copying of a settings file to a second place, when it succeeds and when it is
 * refused. The fixture gives each test a temporary folder with bin for the original and config for
 * the copy. The tests fill one or both places, call StartSettingsFileAsCopy and compare its result
 * with what is then on disk. A refusal or failure must leave the copy's place as it was.
 */
#include "startup/settingscopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

namespace morvane {
namespace {

// Windows-1252 text, mixed line ends, no line end at the close.
const QByteArray Original("[System]\r\nLanguage=1\n[CANDevices]\r\nCAN01=Z\xe4hler\r\nCANbc01=1");

class SettingsCopy : public ::testing::Test {
protected:
    // Both names are built from folder, which is declared before them and therefore made first.
    SettingsCopy()
        : original(folder.filePath(QStringLiteral("bin/morvane73.INI"))),
          copy(folder.filePath(QStringLiteral("config/morvane73.INI")))
    {
        QDir(folder.path()).mkpath(QStringLiteral("bin"));
        QDir(folder.path()).mkpath(QStringLiteral("config"));
    }

    static void Put(const QString& fileName, const QByteArray& bytes)
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray Content(const QString& fileName)
    {
        QFile file(fileName);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir folder;
    QString original;
    QString copy;
};

// An installed settings file is often read-only; the operator's own must
// take his changes.
TEST_F(SettingsCopy, CopiesEveryByteAsAFileTheOperatorMayWrite)
{
    Put(original, Original);
    ASSERT_TRUE(
        QFile::setPermissions(original, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_TRUE(StartSettingsFileAsCopy(copy, original));
    EXPECT_EQ(Content(copy), Original);
    EXPECT_TRUE(QFileInfo(copy).permissions().testFlag(QFileDevice::WriteOwner));
    EXPECT_EQ(Content(original), Original);
}

TEST_F(SettingsCopy, AnEmptyFileIsCopiedAsWell)
{
    Put(original, {});
    EXPECT_TRUE(StartSettingsFileAsCopy(copy, original));
    // QFileInfo gives size 0 for a missing file too, so the size alone would prove nothing.
    EXPECT_TRUE(QFileInfo(copy).isFile());
    EXPECT_EQ(QFileInfo(copy).size(), 0);
}

struct TInPlaceCase {
    const char* Name;
    std::function<void(const QString& copy, const QString& folder)> Make;
    std::function<bool(const QString& copy, const QString& folder)> StillThere;
};

// The link to nowhere is the subtle case: an existence check follows it and finds nothing, while
// writing through it would create nowhere.INI. Its StillThere therefore looks at the link itself
// and at its target.
const TInPlaceCase InPlaceCases[] = {
    {"the operator's own file",
     [](const QString& copy, const QString&) {
         QFile file(copy);
         file.open(QIODevice::WriteOnly);
         file.write("[System]\r\nLanguage=2\r\n");
     },
     [](const QString& copy, const QString&) {
         QFile file(copy);
         return file.open(QIODevice::ReadOnly) && file.readAll() == "[System]\r\nLanguage=2\r\n";
     }},
    {"an empty file", [](const QString& copy, const QString&) { QFile(copy).open(QIODevice::WriteOnly); },
     [](const QString& copy, const QString&) { return QFileInfo(copy).isFile() && QFileInfo(copy).size() == 0; }},
    {"a link to nowhere",
     [](const QString& copy, const QString& folder) { QFile::link(folder + QStringLiteral("/nowhere.INI"), copy); },
     [](const QString& copy, const QString& folder) {
         return QFileInfo(copy).isSymLink() && !QFileInfo::exists(folder + QStringLiteral("/nowhere.INI"));
     }},
    {"a folder", [](const QString& copy, const QString&) { QDir().mkdir(copy); },
     [](const QString& copy, const QString&) { return QFileInfo(copy).isDir() && QDir(copy).isEmpty(); }},
};

TEST_F(SettingsCopy, WhatStandsInTheCopysPlaceIsNeverReplaced)
{
    Put(original, Original);
    for (const TInPlaceCase& c : InPlaceCases) {
        SCOPED_TRACE(c.Name);
        c.Make(copy, folder.path());
        EXPECT_FALSE(StartSettingsFileAsCopy(copy, original));
        EXPECT_TRUE(c.StillThere(copy, folder.path()));
        // remove takes away files and links, rmdir the folder. The call that does not fit fails
        // without effect, and the place is free for the next case.
        QFile::remove(copy);
        QDir().rmdir(copy);
    }
}

// A named pipe in the original's place would wait for a writer that never
// comes; it is not read at all.
TEST_F(SettingsCopy, NothingIsMadeWithoutARegularFileToCopy)
{
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"no file", [] {}},
        {"a folder", [this] { QDir().mkdir(original); }},
        {"a named pipe", [this] { ASSERT_EQ(::mkfifo(QFile::encodeName(original).constData(), 0644), 0); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        make();
        EXPECT_FALSE(StartSettingsFileAsCopy(copy, original));
        // exists follows links, so a link to nowhere needs the second check.
        EXPECT_FALSE(QFileInfo(copy).exists() || QFileInfo(copy).isSymLink());
        QFile::remove(original);
        QDir().rmdir(original);
    }
}

// A file size limit below the original's stands in for a full disk.
TEST_F(SettingsCopy, ACopyThatCannotBeFinishedLeavesNothingBehind)
{
    Put(original, Original);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error instead.
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The original has 58 bytes, so the copy breaks off early. The hard limit is left alone
    // because an ordinary user can raise the soft limit again no further than that.
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is checked after limit and handler are back, so that the test's own output does
    // not run into the limit.
    const bool copied = StartSettingsFileAsCopy(copy, original);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);
    EXPECT_FALSE(copied);
    EXPECT_FALSE(QFileInfo::exists(copy));
    // The same call now succeeds, which it would not if a partial copy still stood in the way.
    EXPECT_TRUE(StartSettingsFileAsCopy(copy, original));
    EXPECT_EQ(Content(copy), Original);
}

} // namespace
} // namespace morvane
