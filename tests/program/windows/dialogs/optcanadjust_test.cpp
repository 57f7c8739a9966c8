/*
 * Runs the dialog that edits a name and a broadcast flag for each node, and compares three places:
 * the widgets, the table in context.Settings.CANDevices and the settings file. A test that needs
 * certain file contents calls PutIni() before Start(), since the dialog shows what the program
 * read at its start. Tests about closing and storing go through RunDialog(), which works on the
 * dialog while exec() runs; the others create it directly and look at its widgets. Questions the
 * dialog asks are recorded in dialogs.Shown, so an empty list there means that nothing was asked.
 */
#include "dialogs/optcanadjust.h"

#include "program/support/modaldialog.h"
#include "program/windows/dialogfixture.h"
#include "settings/inifile.h"
#include "settings/inivalues.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace morvane {
namespace {

// Returned for a key that is not in the file, which keeps it apart from a key stored with an empty
// value. All new relies on that difference.
const QString Missing = QStringLiteral("<missing>");

// Keys in the file have two digits, so node 3 gives CAN03 and CANbc03. Widget names are not
// padded: the same node has Edit3 and CheckBox3.
QString Key(const char* prefix, int node)
{
    return QLatin1String(prefix) + QStringLiteral("%1").arg(node, 2, 10, QLatin1Char('0'));
}

class OptCanAdjustTest : public test::DialogFixture {
protected:
    // Finds a widget of a row by its object name, such as Edit4 for kind "Edit" and node 4. The
    // dialog owns the widget, so the pointer is good only as long as the dialog exists.
    template <typename T>
    static T* RowWidget(TOptCanAdjust& dialog, const char* kind, int node)
    {
        // The text behind qPrintable() lives only to the end of this statement, so it has to be
        // made inside the call and not kept in a variable.
        return &test::Child<T>(dialog, qPrintable(QLatin1String(kind) + QString::number(node)));
    }

    static QLineEdit* Edit(TOptCanAdjust& dialog, int node) { return RowWidget<QLineEdit>(dialog, "Edit", node); }

    static QCheckBox* CheckBox(TOptCanAdjust& dialog, int node)
    {
        return RowWidget<QCheckBox>(dialog, "CheckBox", node);
    }

    static QPushButton* Button(TOptCanAdjust& dialog, const char* name)
    {
        return &test::Child<QPushButton>(dialog, name);
    }

    // The dialog as the main window shows it: created, exec() until act has
    // closed it, freed.
    static void RunDialog(TProgramContext& context, const std::function<void(TOptCanAdjust&)>& act)
    {
        // exec() blocks until the dialog is closed, so act has to be registered before it.
        test::WhenModal<TOptCanAdjust>(act);
        TOptCanAdjust dialog(context, nullptr);
        dialog.exec();
    }

    // Opens the file anew on each call and so sees what was really written, not what the program
    // holds in memory.
    QString StoredName(int node) const
    {
        return TIniValues(IniFileName()).ReadString("CANDevices", Key("CAN", node).toStdString(), Missing);
    }

    QString StoredFlag(int node) const
    {
        return TIniValues(IniFileName()).ReadString("CANDevices", Key("CANbc", node).toStdString(), Missing);
    }

    // The settings as the next start reads them from the file.
    TSettings ReadBack() const
    {
        // Starts from fresh settings with only the file name set, so a name or flag found
        // afterwards was not carried over from the running context. Messages of the reader are
        // dropped.
        TSettings settings;
        settings.IniFileName = IniFileName();
        TIniFile(settings, [](const QString&) {}).ReadSettings();
        return settings;
    }
};

TEST_F(OptCanAdjustTest, OpensWithTheStoredNamesAndFlagsSaveDisabledAndCloseFocused)
{
    // Nodes 3 and 7 have names and only node 3 has a flag. A node without a name shows its number
    // instead, and one without a flag key, such as node 7, is unchecked.
    PutIni("[CANDevices]\r\nCAN03=Gamma probe\r\nCANbc03=1\r\nCAN07=Lab west\r\n");
    TProgramContext& context = Start();
    TOptCanAdjust dialog(context, nullptr);
    dialog.show();
    for (int node = FirstNode; node <= LastNode; ++node) {
        const QString expected = node == 3   ? QStringLiteral("Gamma probe")
                                 : node == 7 ? QStringLiteral("Lab west")
                                             : QString::number(node);
        EXPECT_EQ(Edit(dialog, node)->text(), expected) << node;
        EXPECT_EQ(CheckBox(dialog, node)->isChecked(), node == 3) << node;
        EXPECT_TRUE(Edit(dialog, node)->isEnabled()) << node;
    }
    EXPECT_FALSE(Button(dialog, "BitBtnSave")->isEnabled());
    // A child of a hidden dialog is never visible, so this says something about the button only
    // because show() was called before.
    EXPECT_FALSE(Button(dialog, "BitBtnHelp")->isVisible());
    // focusWidget() names the child that has the focus within this dialog, even if the window
    // itself is not active.
    EXPECT_EQ(dialog.focusWidget(), Button(dialog, "BitBtnClose"));
}

// Language 7 has no texts of its own and must fall back to English. "Broadcast" is the same word
// in every language.
TEST_F(OptCanAdjustTest, CaptionsFollowTheLanguage)
{
    struct TCase {
        uint8_t Language;
        const char* Form;
        const char* Close;
        const char* Break;
        const char* AllNew;
        const char* Save;
        const char* Devices;
        const char* Names;
    };
    const TCase cases[] = {
        {0, "Geräte-Einstellung", "S&chließen", "&Abbrechen", "Alle &neu", "&Speichern", "Geräte", "Bezeichnung"},
        {1, "Device adjust", "&Close", "C&ancel", "All &new", "&Save", "Devices", "Name"},
        {2, "Régler l'appareil", "&Fermer", "A&nnuler", "Tout &nouveau", "&Enregistrer", "Appareils", "Nom"},
        {7, "Device adjust", "&Close", "C&ancel", "All &new", "&Save", "Devices", "Name"},
    };
    TProgramContext& context = Start();
    for (const TCase& c : cases) {
        // Set before the dialog is created, and each case creates a new one, because the captions
        // are checked without the dialog ever being shown.
        context.Settings.Language = c.Language;
        TOptCanAdjust dialog(context, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.Form));
        EXPECT_EQ(Button(dialog, "BitBtnClose")->text(), QString::fromUtf8(c.Close));
        EXPECT_EQ(Button(dialog, "BitBtnBreak")->text(), QString::fromUtf8(c.Break));
        EXPECT_EQ(Button(dialog, "BtnAllNew")->text(), QString::fromUtf8(c.AllNew));
        EXPECT_EQ(Button(dialog, "BitBtnSave")->text(), QString::fromUtf8(c.Save));
        EXPECT_EQ(test::Child<QGroupBox>(dialog, "GroupBoxDvcs").title(), QString::fromUtf8(c.Devices));
        EXPECT_EQ(test::Child<QLabel>(dialog, "LabelNames").text(), QString::fromUtf8(c.Names));
        EXPECT_EQ(test::Child<QLabel>(dialog, "Label16").text(), QStringLiteral("Broadcast"));
    }
}

TEST_F(OptCanAdjustTest, ClosingWithoutAChangeAsksNothingAndWritesNothing)
{
    TProgramContext& context = Start();
    // Taken after Start(), so that anything written while starting does not count as a change made
    // by the dialog.
    const QByteArray before = IniContent();
    RunDialog(context, [](TOptCanAdjust& dialog) { Button(dialog, "BitBtnClose")->click(); });
    EXPECT_TRUE(dialogs.Shown.empty());
    EXPECT_EQ(IniContent(), before);
}

TEST_F(OptCanAdjustTest, SaveWritesAllFifteenNamesAndFlagsAndClosingAfterwardsAsksNothing)
{
    TProgramContext& context = Start();
    RunDialog(context, [](TOptCanAdjust& dialog) {
        QTest::keyClicks(Edit(dialog, 4), QStringLiteral(" west"));
        EXPECT_TRUE(Button(dialog, "BitBtnSave")->isEnabled());
        QTest::mouseClick(CheckBox(dialog, 9), Qt::LeftButton);
        Button(dialog, "BitBtnSave")->click();
        EXPECT_FALSE(Button(dialog, "BitBtnSave")->isEnabled());
        Button(dialog, "BitBtnClose")->click();
    });
    EXPECT_TRUE(dialogs.Shown.empty());
    for (int node = FirstNode; node <= LastNode; ++node) {
        // Save writes all rows, not only the edited ones. The number shown for an unnamed node is
        // stored as its name, so node 1 ends up as CAN01=1.
        EXPECT_EQ(StoredName(node), node == 4 ? QStringLiteral("4 west") : QString::number(node)) << node;
        EXPECT_EQ(StoredFlag(node), node == 9 ? QStringLiteral("1") : QStringLiteral("0")) << node;
    }
    const TSettings readBack = ReadBack();
    // Read through the program's own reader, which shows that the next start would get the same
    // name and flag that were stored.
    EXPECT_EQ(readBack.CANDevices[4].Name, QStringLiteral("4 west"));
    EXPECT_TRUE(readBack.CANDevices[9].Broadcast);
    EXPECT_EQ(context.Settings.CANDevices[4].Name, QStringLiteral("4 west"));
}

// Every way of closing asks once about unsaved changes; the table in memory
// keeps the edited rows whatever the answer, the file only on Yes.
TEST_F(OptCanAdjustTest, ClosingWithUnsavedChangesAsksAndWritesOnlyOnYes)
{
    struct TCase {
        const char* Name;
        TModalResult Answer;
        std::function<void(TOptCanAdjust&)> Close;
    };
    // Cancel is no undo here: it asks like the other ways of closing, and Yes to its question
    // stores the changes.
    const TCase cases[] = {
        {"Cancel, No", TModalResult::No, [](TOptCanAdjust& d) { Button(d, "BitBtnBreak")->click(); }},
        {"Cancel, Yes", TModalResult::Yes, [](TOptCanAdjust& d) { Button(d, "BitBtnBreak")->click(); }},
        {"Close, No", TModalResult::No, [](TOptCanAdjust& d) { Button(d, "BitBtnClose")->click(); }},
        {"Escape, Yes", TModalResult::Yes, [](TOptCanAdjust& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box, No", TModalResult::No, [](TOptCanAdjust& d) { d.close(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case needs the old name back in the file, because a case answered with Yes has
        // overwritten it.
        PutIni("[CANDevices]\r\nCAN02=Old name\r\n");
        TProgramContext& context = Start();
        // The record would otherwise still hold the question of the case before, and the count
        // below would be wrong.
        dialogs.Shown.clear();
        dialogs.Answers = {c.Answer};
        RunDialog(context, [&c](TOptCanAdjust& dialog) {
            Edit(dialog, 2)->setText(QStringLiteral("New name"));
            QTest::mouseClick(CheckBox(dialog, 2), Qt::LeftButton);
            c.Close(dialog);
        });
        // One question is expected although both the name and the flag were changed. The test
        // stops here if there was none, since the next line reads the first entry.
        ASSERT_EQ(dialogs.Shown.size(), 1u);
        EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Confirmation);
        EXPECT_EQ(context.Settings.CANDevices[2].Name, QStringLiteral("New name"));
        EXPECT_TRUE(context.Settings.CANDevices[2].Broadcast);
        const bool yes = c.Answer == TModalResult::Yes;
        EXPECT_EQ(StoredName(2), yes ? QStringLiteral("New name") : QStringLiteral("Old name"));
        // The file had no flag for node 2 to begin with, so after No the key is still absent
        // rather than 0.
        EXPECT_EQ(StoredFlag(2), yes ? QStringLiteral("1") : Missing);
    }
}

TEST_F(OptCanAdjustTest, AllNewThenSaveWritesFifteenEmptyNamesAndClearedFlags)
{
    // Node 15 has a flag but no name in the file; its flag has to be cleared as well.
    PutIni("[CANDevices]\r\nCAN01=First\r\nCANbc01=1\r\nCANbc15=1\r\n");
    TProgramContext& context = Start();
    RunDialog(context, [](TOptCanAdjust& dialog) {
        Button(dialog, "BtnAllNew")->click();
        EXPECT_TRUE(Button(dialog, "BitBtnSave")->isEnabled());
        Button(dialog, "BitBtnSave")->click();
        Button(dialog, "BitBtnClose")->click();
    });
    for (int node = FirstNode; node <= LastNode; ++node) {
        // The key stays in the file with an empty value. Had it been removed, StoredName() would
        // return the missing mark instead.
        EXPECT_EQ(StoredName(node), QString()) << node;
        EXPECT_EQ(StoredFlag(node), QStringLiteral("0")) << node;
        EXPECT_TRUE(context.Settings.CANDevices[node].Name.isEmpty()) << node;
    }
}

// Nothing in the program marks a node as in use, so after All new every row
// must still take a new name.
TEST_F(OptCanAdjustTest, AllNewKeepsEveryRowOpenWhenNoNodeIsMarkedInUse)
{
    TProgramContext& context = Start();
    TOptCanAdjust dialog(context, nullptr);
    dialog.show();
    Button(dialog, "BtnAllNew")->click();
    for (int node = FirstNode; node <= LastNode; ++node) {
        EXPECT_TRUE(Edit(dialog, node)->isEnabled()) << node;
        EXPECT_TRUE(CheckBox(dialog, node)->isEnabled()) << node;
        EXPECT_TRUE(Edit(dialog, node)->text().isEmpty()) << node;
    }
    QTest::keyClicks(Edit(dialog, 6), QStringLiteral("Fresh"));
    EXPECT_EQ(Edit(dialog, 6)->text(), QStringLiteral("Fresh"));
}

TEST_F(OptCanAdjustTest, AllNewDisablesTheRowsOfNodesNotMarkedInUse)
{
    TProgramContext& context = Start();
    // The marks are set in memory before the dialog is created; the settings file is not involved.
    context.Settings.CANDevices[2].InUse = 1;
    context.Settings.CANDevices[5].InUse = 1;
    TOptCanAdjust dialog(context, nullptr);
    dialog.show();
    // Row 1 is not marked, yet it is open at first. Only All new closes the unmarked rows, leaving
    // 2 and 5 open.
    EXPECT_TRUE(Edit(dialog, 1)->isEnabled());
    Button(dialog, "BtnAllNew")->click();
    for (int node = FirstNode; node <= LastNode; ++node) {
        const bool inUse = node == 2 || node == 5;
        EXPECT_EQ(RowWidget<QLabel>(dialog, "Label", node)->isEnabled(), inUse) << node;
        EXPECT_EQ(Edit(dialog, node)->isEnabled(), inUse) << node;
        EXPECT_EQ(CheckBox(dialog, node)->isEnabled(), inUse) << node;
    }
}

// Enter finishes a name; it presses no button, so it never closes the dialog.
TEST_F(OptCanAdjustTest, EnterInANameKeepsTheDialogOpen)
{
    TProgramContext& context = Start();
    TOptCanAdjust dialog(context, nullptr);
    dialog.show();
    // The typed letter leaves an unsaved change, so an attempt to close would also show up as a
    // question in dialogs.Shown.
    QTest::keyClicks(Edit(dialog, 5), QStringLiteral("x"));
    QTest::keyClick(Edit(dialog, 5), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(OptCanAdjustTest, TypingStopsAtFifteenCharacters)
{
    TProgramContext& context = Start();
    TOptCanAdjust dialog(context, nullptr);
    dialog.show();
    // The field holds "1" at first, which would use up one of the fifteen places.
    Edit(dialog, 1)->clear();
    // Twenty letters are typed; the fifteenth is O, and P to T are refused.
    QTest::keyClicks(Edit(dialog, 1), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(Edit(dialog, 1)->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
}

// The file may hold up to 20 characters; storing the other rows keeps them.
TEST_F(OptCanAdjustTest, ALongerNameFromTheFileSurvivesSavingAnotherRow)
{
    // This name has 18 characters, more than can be typed. Saving row 1 writes row 3 too, and a
    // cut to fifteen there would leave only "Eighteen chars " in the file.
    PutIni("[CANDevices]\r\nCAN03=Eighteen chars abc\r\n");
    TProgramContext& context = Start();
    RunDialog(context, [](TOptCanAdjust& dialog) {
        Edit(dialog, 1)->setText(QStringLiteral("One"));
        Button(dialog, "BitBtnSave")->click();
        Button(dialog, "BitBtnClose")->click();
    });
    EXPECT_EQ(StoredName(3), QStringLiteral("Eighteen chars abc"));
}

TEST_F(OptCanAdjustTest, StoredNamesKeepOnlyWhatTheAnsiCodePageHolds)
{
    struct TCase {
        const char* Typed;
        const char* Stored;
    };
    // The euro sign has a place in the code page, the Greek letter has none and becomes a question
    // mark. Each of the eight Cyrillic letters gives one mark. The emoji takes two QChars but must
    // give a single mark, not two.
    const TCase cases[] = {
        {"Zähler € Ω", "Zähler € ?"},
        {"Детектор", "????????"},
        {"Probe 😀", "Probe ?"},
    };
    // All cases share one context, so each dialog after the first opens with the name stored
    // before it; setText() replaces that name completely.
    TProgramContext& context = Start();
    for (const TCase& c : cases) {
        RunDialog(context, [&c](TOptCanAdjust& dialog) {
            Edit(dialog, 8)->setText(QString::fromUtf8(c.Typed));
            Button(dialog, "BitBtnSave")->click();
            Button(dialog, "BitBtnClose")->click();
        });
        // The name in memory must match the file after saving, question marks included, and not
        // keep the text as it was typed.
        EXPECT_EQ(context.Settings.CANDevices[8].Name, QString::fromUtf8(c.Stored)) << c.Typed;
        EXPECT_EQ(StoredName(8), QString::fromUtf8(c.Stored)) << c.Typed;
    }
}

} // namespace
} // namespace morvane
