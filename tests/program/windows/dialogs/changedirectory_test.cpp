/*
 * Drives the folder picker on a small temporary tree and checks what it leaves in the program
 * context. System.CurrentFileName carries the start folder in and the result out, and
 * System.DirectoryChosen tells whether the user made a choice. Open() sets both before each picker
 * is built; the tests then act on the list, the drive box and the buttons, and read the two values
 * after closing. The rule under test is that a double click makes the choice, while the folder
 * shown at closing is the one that counts.
 */
#include "dialogs/changedirectory.h"

#include "dialogs/drives.h"
#include "program/support/qtprinters.h"
#include "program/windows/dialogfixture.h"
#include "program/windows/dialogs/directorylist.h"
#include "widgets/elidedlabel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace morvane {
namespace {

// A temporary tree: tree/a/inner and tree/b, and a plain file.
class ChangeDirectory : public test::DialogFixture {
protected:
    void SetUp() override
    {
        // The base class comes first: the temporary folder and the context used below belong to
        // it.
        DialogFixture::SetUp();
        Start();
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("tree/a/inner")));
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("tree/b")));
        QFile file(Tree(QStringLiteral("notes.txt")));
        // Opening for writing is enough to create the file; it stays empty and is closed when the
        // object goes out of scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString Tree(const QString& below = QString()) const
    {
        const QString tree = folder.filePath(QStringLiteral("tree"));
        // With no argument the result has no trailing slash, which matters because it is compared
        // as text with the path the picker shows.
        return below.isEmpty() ? tree : tree + QLatin1Char('/') + below;
    }

    // The picker as the parameter dialog opens it, shown.
    TChangeDirectory& Open(const QString& start)
    {
        // The previous picker is destroyed before the context is set up, so it cannot touch the
        // new start values. A reference from an earlier call is invalid from here on.
        picker.reset();
        context->System.CurrentFileName = start;
        // Cleared by hand, since a choice made with an earlier picker would otherwise still stand
        // in the context.
        context->System.DirectoryChosen = false;
        picker = std::make_unique<TChangeDirectory>(*context);
        picker->show();
        return *picker;
    }

    // These helpers use the current picker, so Open() must have been called before.
    QListView& List() { return test::Child<QListView>(*picker, "DirectoryListBox1"); }
    // Asks for the full text because the label may shorten a long path on screen.
    QString Shown() { return test::Child<TElidedLabel>(*picker, "Label2").FullText(); }
    void Press(const char* button) { test::Child<QPushButton>(*picker, button).click(); }

    std::unique_ptr<TChangeDirectory> picker;
};

struct TClosingCase {
    const char* Way;
    std::function<void(TChangeDirectory&)> Close;
    bool Chosen;
};

// The window's close box counts as Close, not as Cancel: after a double click it keeps the choice.
// Escape counts as Cancel.
const TClosingCase ClosingCases[] = {
    {"Close", [](TChangeDirectory& d) { test::Child<QPushButton>(d, "BitBtnClose").click(); }, true},
    {"close box", [](TChangeDirectory& d) { d.close(); }, true},
    {"Cancel", [](TChangeDirectory& d) { test::Child<QPushButton>(d, "BitBtnBreak").click(); }, false},
    {"Escape", [](TChangeDirectory& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
};

TEST_F(ChangeDirectory, ADoubleClickedFolderIsChosenUnlessCancelled)
{
    for (const TClosingCase& c : ClosingCases) {
        TChangeDirectory& dialog = Open(Tree());
        test::DoubleClickEntry(List(), QStringLiteral("a"));
        EXPECT_EQ(Shown(), Tree(QStringLiteral("a"))) << c.Way;
        c.Close(dialog);
        EXPECT_TRUE(dialog.isHidden()) << c.Way;
        EXPECT_EQ(context->System.DirectoryChosen, c.Chosen) << c.Way;
        // Cancelling must give back the start folder, although the picker already showed "a".
        EXPECT_EQ(context->System.CurrentFileName, c.Chosen ? Tree(QStringLiteral("a")) : Tree()) << c.Way;
    }
}

TEST_F(ChangeDirectory, ClosingWithoutADoubleClickChoosesNothing)
{
    Open(Tree(QStringLiteral("b")));
    EXPECT_EQ(Shown(), Tree(QStringLiteral("b")));
    Press("BitBtnClose");
    EXPECT_FALSE(context->System.DirectoryChosen);
    EXPECT_EQ(context->System.CurrentFileName, Tree(QStringLiteral("b")));
}

TEST_F(ChangeDirectory, EnterOpensAFolderWithoutChoosingIt)
{
    TChangeDirectory& dialog = Open(Tree());
    test::PressEnterOnEntry(List(), QStringLiteral("a"));
    // The list has moved to "a", yet the checks after closing expect the start folder: without a
    // double click the move is not taken over.
    EXPECT_EQ(Shown(), Tree(QStringLiteral("a")));
    EXPECT_TRUE(dialog.isVisible());
    Press("BitBtnClose");
    EXPECT_FALSE(context->System.DirectoryChosen);
    EXPECT_EQ(context->System.CurrentFileName, Tree());
}

TEST_F(ChangeDirectory, TheChosenFolderIsTheOneShownAtClosing)
{
    Open(Tree());
    // The path goes from tree to tree/a by double click, to tree/a/inner by Enter, and back to
    // tree/a through "..". The flag comes from the double clicks, the result from the last folder
    // shown.
    test::DoubleClickEntry(List(), QStringLiteral("a"));
    test::PressEnterOnEntry(List(), QStringLiteral("inner"));
    test::DoubleClickEntry(List(), QStringLiteral(".."));
    EXPECT_EQ(Shown(), Tree(QStringLiteral("a")));
    Press("BitBtnClose");
    EXPECT_TRUE(context->System.DirectoryChosen);
    EXPECT_EQ(context->System.CurrentFileName, Tree(QStringLiteral("a")));
}

TEST_F(ChangeDirectory, ListsFoldersOnly)
{
    Open(Tree());
    // A folder is looked up first, because in a list that is still empty the missing file would
    // prove nothing.
    test::ShownEntry(List(), QStringLiteral("b"));
    EXPECT_FALSE(test::EntryOf(List(), QStringLiteral("notes.txt")).isValid());
}

TEST_F(ChangeDirectory, AnotherDriveAfterADoubleClickIsChosenAtItsRoot)
{
    Open(Tree());
    QComboBox& drives = test::Child<QComboBox>(*picker, "DriveComboBox1");
    const QList<TDrive> mounted = MountedDrives();
    EXPECT_EQ(drives.currentText(), DriveText(mounted.at(DriveIndexOf(mounted, Tree()))));
    test::DoubleClickEntry(List(), QStringLiteral("a"));
    const auto root = static_cast<int>(DriveIndexOf(mounted, QStringLiteral("/")));
    // Guards the index used below, should no mounted drive match the root.
    ASSERT_GE(root, 0);
    drives.setCurrentIndex(root);
    // Qt emits activated() for a user's choice only, not for setCurrentIndex(), so the signal is
    // sent by hand to act as the user.
    emit drives.activated(root);
    EXPECT_EQ(Shown(), QStringLiteral("/"));
    Press("BitBtnClose");
    EXPECT_TRUE(context->System.DirectoryChosen);
    EXPECT_EQ(context->System.CurrentFileName, QStringLiteral("/"));
}

TEST_F(ChangeDirectory, AStartFolderThatCannotBeShownGivesTheRootFolderWithoutAMessage)
{
    // The start values are an empty one, a folder that does not exist, a plain file, a Windows
    // path and a relative name.
    for (const QString& start : {QString(), Tree(QStringLiteral("missing")), Tree(QStringLiteral("notes.txt")),
                                 QStringLiteral("C:\\"), QStringLiteral("tree")}) {
        Open(start);
        EXPECT_EQ(Shown(), QStringLiteral("/")) << start.toStdString();
        // The context already holds the root folder while the picker is open, so the unusable
        // start value is replaced even though nothing is chosen.
        EXPECT_EQ(context->System.CurrentFileName, QStringLiteral("/")) << start.toStdString();
        Press("BitBtnClose");
        EXPECT_FALSE(context->System.DirectoryChosen);
        EXPECT_EQ(context->System.CurrentFileName, QStringLiteral("/")) << start.toStdString();
    }
    EXPECT_TRUE(dialogs.Shown.empty());
}

struct TCaptionCase {
    uint8_t Language;
    const char* Caption;
    const char* Close;
    const char* Cancel;
};

// Value 7 has no captions of its own and must give the English ones.
const TCaptionCase CaptionCases[] = {
    {0, "Verzeichnis einstellen", "&Schließen", "&Abbrechen"},
    {1, "Change directory", "&Close", "C&ancel"},
    {2, "Modifier le répertoire", "&Fermer", "A&nnuler"},
    {7, "Change directory", "&Close", "C&ancel"},
};

TEST_F(ChangeDirectory, CaptionsItselfInTheLanguageOfTheSettings)
{
    for (const TCaptionCase& c : CaptionCases) {
        context->Settings.Language = c.Language;
        TChangeDirectory& dialog = Open(Tree());
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(test::Child<QPushButton>(dialog, "BitBtnClose").text(), QString::fromUtf8(c.Close));
        EXPECT_EQ(test::Child<QPushButton>(dialog, "BitBtnBreak").text(), QString::fromUtf8(c.Cancel));
        // The dialog is on screen here, so isHidden() means that the help button itself was
        // hidden.
        EXPECT_TRUE(test::Child<QPushButton>(dialog, "BitBtnHelp").isHidden());
    }
}

} // namespace
} // namespace morvane
