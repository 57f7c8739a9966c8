// Save for a device window, Save As for spectrum-file and text windows: which
// the File menu offers for each kind of window, what each writes, and every
// refusal, each with its message.
#include "program/windows/filefixture.h"

#include <QDir>
#include <QLineEdit>

namespace morvane {
namespace {

using test::FileFixture;

// Save and SaveAs lay down the file dialog's answer and then trigger the real menu item, so a test
// runs the whole command. What happened is read back in three places: the requests in
// fileDialogs.Asked, the messages in dialogs.Shown and the files in the data folder. OpenFile
// records a request of its own, which is why a Save As after one opened file is Asked[1].
class FileSave : public FileFixture {
protected:
    // Folders are listed too, so that a stray one also fails a comparison. QDir sorts by name
    // unless told otherwise, so expected lists stand in alphabetical order, not in the order of
    // writing.
    QStringList DataFiles() const
    {
        return QDir(data.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // Holds the texts only, in the order shown since the test began or last cleared dialogs.Shown;
    // the type of a message has to be checked on dialogs.Shown itself.
    std::vector<QString> Messages() const
    {
        std::vector<QString> texts;
        for (const auto& box : dialogs.Shown) {
            texts.push_back(box.Text);
        }
        return texts;
    }

    // The filter counts from 1: 1 is the binary format, 2 the text format. The answer has to be
    // there before the trigger, because the dialog is asked for while the command runs.
    void SaveAs(const QString& path, int32_t filter)
    {
        fileDialogs.Choose(path, filter);
        Item("FileItemSaveAs")->trigger();
    }

    void Save(const QString& path, int32_t filter)
    {
        fileDialogs.Choose(path, filter);
        Item("FileItemSave")->trigger();
    }

    // An ASSERT can stand only in a function returning void, so a failed decoding is noted with
    // EXPECT and the test goes on with whatever was decoded.
    static TBinarySpectrumFile Decoded(const QByteArray& bytes)
    {
        const TBinaryDecodeResult result = DecodeBinarySpectrumFile(bytes);
        EXPECT_EQ(result.Code, 0);
        return result.File;
    }
};

// One text for three refusals: Save without a device window, Save As on a device window, and Save
// As in the text format from a text window.
const QString CannotSave = QStringLiteral("These data can not be saved.");

// The order gives the row numbers 0 to 3 that the menu test prints when a check fails.
enum class TActive { None, Device, SpectrumFile, Text };

TEST_F(FileSave, TheFileMenuOffersSaveForDeviceWindowsAndSaveAsForTheOthers)
{
    const struct {
        TActive Active;
        bool Save;
        bool SaveAs;
        bool Print;
    } cases[] = {
        {TActive::None, false, false, false},
        {TActive::Device, true, false, true},
        {TActive::SpectrumFile, false, true, true},
        {TActive::Text, false, true, true},
    };
    StartIn();
    mainWindow->ScanNet();
    for (const auto& c : cases) {
        // Each row starts without windows, so the one opened next is the active one and the None
        // row has none at all.
        Item("FileItemCloseAll")->trigger();
        if (c.Active == TActive::Device) {
            OpenWindow(1, test::WideNode);
        } else if (c.Active == TActive::SpectrumFile) {
            OpenFile(Write(QStringLiteral("run.MVB"), BinaryFile(256)), 1);
        } else if (c.Active == TActive::Text) {
            OpenFile(Write(QStringLiteral("run.MVA"), "ADR\t1\r\n"), 2);
        }
        // The items take their state as the menu opens; without this they would still show that of
        // an earlier moment.
        OpenFileMenu();
        const int row = static_cast<int>(c.Active);
        EXPECT_EQ(Item("FileItemSave")->isEnabled(), c.Save) << row;
        EXPECT_EQ(Item("FileItemSaveAs")->isEnabled(), c.SaveAs) << row;
        EXPECT_EQ(Item("FileItemPrint")->isEnabled(), c.Print) << row;
        EXPECT_EQ(Find<QToolButton>("PrintBtn")->isEnabled(), c.Print) << row;
        EXPECT_TRUE(Item("FileItemOpen")->isEnabled()) << row;
        EXPECT_TRUE(Find<QToolButton>("OpenBtn")->isEnabled()) << row;
        // The Save button stays off in every row, even for a device window, where the menu's Save
        // is on.
        EXPECT_FALSE(Find<QToolButton>("SaveBtn")->isEnabled()) << row;
        EXPECT_FALSE(Item("FileItemConvert")->isEnabled()) << row;
    }
}

TEST_F(FileSave, SaveWritesTheDeviceWindowsSpectrumInEitherFormat)
{
    StartIn();
    TCanDvcChild& window = MeasuredWindow(test::WideNode, 60);
    const int channels = window.Data.SpectrumRecord.ChannelCount;
    ASSERT_EQ(channels, 4096);
    // The comment is typed and left as it is, with no Enter and no change of focus, so Save has to
    // take it from the field still being edited.
    auto* comment = Part<QLineEdit>(window, "EditComment");
    comment->setFocus();
    QTest::keyClicks(comment, QStringLiteral("Cs-137 Probe"));

    // Save puts the format's own extension in place of the chosen one: run1.dat with filter 1 is
    // written as run1.MVB, and with filter 2 below as run1.MVA.
    Save(DataPath(QStringLiteral("run1.dat")), 1);
    ASSERT_EQ(fileDialogs.Asked.size(), 1U);
    // Refers into the recorded requests, so it is read out before the second Save adds another.
    const TFileDialogRequest& asked = fileDialogs.Asked[0].Request;
    EXPECT_TRUE(fileDialogs.Asked[0].Save);
    EXPECT_EQ(asked.Title, QStringLiteral("MORVANE Data save"));
    EXPECT_EQ(asked.Folder, data.path());
    EXPECT_EQ(asked.Filters, QStringList({QStringLiteral("Morvane73 Binary (*.MVB)|*.MVB|"),
                                          QStringLiteral("Morvane73 ASCII (*.MVA)|*.MVA")}));
    EXPECT_EQ(asked.FilterIndex, 1);
    EXPECT_EQ(asked.DefaultExtension, QStringLiteral("MVB"));
    // Save proposes no name, while Save As proposes the last one.
    EXPECT_EQ(asked.FileName, QString());
    EXPECT_TRUE(asked.ConfirmOverwrite);
    const QByteArray binary = Read(DataPath(QStringLiteral("run1.MVB")));
    ASSERT_EQ(binary.size(), BinarySpectrumFileSize(channels));
    const TBinarySpectrumFile saved = Decoded(binary);
    EXPECT_EQ(saved.Header.Address, test::WideNode);
    EXPECT_EQ(saved.Comment, QStringLiteral("Cs-137 Probe"));
    // The length compared is that of the saved counts; the file size asserted above ties it to the
    // window's 4096 channels.
    EXPECT_TRUE(std::equal(saved.Counts.begin(), saved.Counts.end(), window.Data.SpectrumRecord.Counts));
    // The name is remembered as chosen, without its folder but with .dat, while the message names
    // the file really written.
    EXPECT_EQ(mainWindow->Context().System.LastSaveName, QStringLiteral("run1.dat"));
    EXPECT_EQ(Messages(), std::vector<QString>({QStringLiteral("Data saved as ") + DataPath("run1.MVB")}));

    Save(DataPath(QStringLiteral("run1.dat")), 2);
    const QByteArray text = Read(DataPath(QStringLiteral("run1.MVA")));
    EXPECT_TRUE(text.startsWith("ADR\t1\r\nGROUP\t16\r\n")) << text.left(40).toStdString();
    EXPECT_TRUE(text.endsWith("INFO\tCs-137 Probe\r\n"));
}

// The items follow the active window only when the File menu opens; a
// command that comes while another kind of window is active is refused.
TEST_F(FileSave, SaveIsRefusedForEveryOtherWindow)
{
    StartIn();
    mainWindow->ScanNet();
    OpenWindow(1, test::WideNode);
    // Opened while the device window is active, the menu leaves Save enabled. It is not opened
    // again below, since a disabled action ignores trigger() and the refusal would never be
    // reached.
    OpenFileMenu();
    ASSERT_TRUE(Item("FileItemSave")->isEnabled());
    for (const auto& [name, filter] : {std::pair{"run.MVB", 1}, std::pair{"run.MVA", 2}}) {
        dialogs.Shown.clear();
        OpenFile(Write(QString::fromLatin1(name), BinaryFile(256)), filter);
        // Drops the request OpenFile has just made, so that any left afterwards would come from
        // Save.
        fileDialogs.Asked.clear();
        Item("FileItemSave")->trigger();
        EXPECT_TRUE(fileDialogs.Asked.empty()) << name;
        EXPECT_EQ(Messages(), std::vector<QString>({CannotSave})) << name;
    }
    EXPECT_EQ(DataFiles(), QStringList({QStringLiteral("run.MVA"), QStringLiteral("run.MVB")}));
}

TEST_F(FileSave, SaveAsIsRefusedForADeviceWindow)
{
    StartIn();
    mainWindow->ScanNet();
    OpenWindow(1, test::WideNode);
    // The File menu is not opened first: that would disable Save As for a device window, and the
    // trigger would do nothing.
    Item("FileItemSaveAs")->trigger();
    EXPECT_TRUE(fileDialogs.Asked.empty());
    EXPECT_EQ(Messages(), std::vector<QString>({CannotSave}));
    EXPECT_TRUE(DataFiles().isEmpty());
}

TEST_F(FileSave, SaveAsProposesTheLastNameWithoutItsExtension)
{
    StartIn();
    const QString original = Write(QStringLiteral("run1.MVB"), BinaryFile(1024, 50, 2050, QStringLiteral("Am")));
    OpenFile(original, 1);
    const QString copy = DataPath(QStringLiteral("copy.MVB"));
    SaveAs(copy, 1);
    ASSERT_EQ(fileDialogs.Asked.size(), 2U);
    const TFileDialogRequest& asked = fileDialogs.Asked[1].Request;
    EXPECT_TRUE(fileDialogs.Asked[1].Save);
    EXPECT_EQ(asked.Title, QStringLiteral("MORVANE Data save as..."));
    EXPECT_EQ(asked.FileName, DataPath(QStringLiteral("run1")));
    EXPECT_EQ(asked.FilterIndex, 1);
    EXPECT_EQ(asked.DefaultExtension, QStringLiteral("MVB"));
    EXPECT_TRUE(asked.ConfirmOverwrite);
    // Save As remembers the full path, unlike Save, which drops the folder.
    EXPECT_EQ(mainWindow->Context().System.LastSaveName, copy);
    EXPECT_EQ(Messages(), std::vector<QString>({QStringLiteral("Data saved as ") + copy}));
    const TBinarySpectrumFile before = Decoded(Read(original));
    const TBinarySpectrumFile after = Decoded(Read(copy));
    EXPECT_EQ(after.Header.Address, 0); // a file window's
    EXPECT_EQ(after.Counts, before.Counts);
    EXPECT_EQ(after.Comment, QStringLiteral("Am"));
    EXPECT_EQ(after.Header.EnergyMin, 50);
    EXPECT_EQ(after.Header.EnergyMax, 2050);

    // Unlike Save, Save As leaves the extension alone, so copy.txt stays copy.txt although filter
    // 2 stands for MVA. The name proposed now comes from the copy just saved, no longer from run1.
    SaveAs(DataPath(QStringLiteral("copy.txt")), 2); // the name as it is chosen
    EXPECT_EQ(fileDialogs.Asked[2].Request.FileName, DataPath(QStringLiteral("copy")));
    EXPECT_TRUE(Read(DataPath(QStringLiteral("copy.txt"))).startsWith("ADR\t0\r\n"));
}

// Save keeps the name without its folder: Save As then proposes it in the
// dialog's start folder.
TEST_F(FileSave, SaveAsAfterSaveProposesTheSavedNameInTheDataFolder)
{
    StartIn();
    OpenFile(Write(QStringLiteral("run.MVB"), BinaryFile(256)), 1);
    QMdiSubWindow* fileWindow = Active();
    MeasuredWindow(test::WideNode, 10);
    Save(DataPath(QStringLiteral("day2.MVB")), 1);
    ASSERT_EQ(mainWindow->Context().System.LastSaveName, QStringLiteral("day2.MVB"));
    // The last name is shared by all windows: the window opened from run.MVB is offered day2, the
    // name the device window was saved under. No answer is laid down, as only the request matters
    // here.
    Frame()->setActiveSubWindow(fileWindow);
    Item("FileItemSaveAs")->trigger();
    EXPECT_EQ(fileDialogs.Asked.back().Request.FileName, QStringLiteral("day2"));
    EXPECT_EQ(fileDialogs.Asked.back().Request.Folder, data.path());
}

TEST_F(FileSave, SaveAsOfAFileWindowKeepsTheBinaryFormatsChannelCounts)
{
    StartIn();
    // A file of 768 channels can be opened, but the binary format refuses to write that count:
    // error -101, and no file is left behind.
    OpenFile(Write(QStringLiteral("odd.MVB"), BinaryFile(768)), 1);
    SaveAs(DataPath(QStringLiteral("odd2.MVB")), 1);
    EXPECT_EQ(Messages(), std::vector<QString>({QStringLiteral("File ") + DataPath("odd2.MVB") +
                                                QStringLiteral("\r\nnot saved.\r\nErrorcode: -101")}));
    EXPECT_FALSE(QFile::exists(DataPath(QStringLiteral("odd2.MVB"))));
}

// A text window holds no spectrum: the binary format is refused with both
// warnings in turn, the text format with the not-saved warning; nothing is written.
TEST_F(FileSave, SaveAsOfATextWindowWritesNothing)
{
    StartIn();
    const QString shown = Write(QStringLiteral("list.MVA"), "ADR\t1\r\n");
    OpenFile(shown, 2);
    const QString target = DataPath(QStringLiteral("list2.MVA"));
    SaveAs(target, 1);
    ASSERT_EQ(fileDialogs.Asked.size(), 2U);
    // For a text window the dialog starts on the text format, whatever filter is then chosen.
    EXPECT_EQ(fileDialogs.Asked[1].Request.FilterIndex, 2);
    EXPECT_EQ(fileDialogs.Asked[1].Request.DefaultExtension, QStringLiteral("MVA"));
    EXPECT_EQ(fileDialogs.Asked[1].Request.FileName, DataPath(QStringLiteral("list")));
    EXPECT_EQ(Messages(), std::vector<QString>({QStringLiteral("The file can not be saved as graphic.\r\n") + target,
                                                QStringLiteral("The format selection is invalid.")}));
    EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Warning);
    EXPECT_EQ(dialogs.Shown[1].Type, TDialogType::Warning);
    EXPECT_EQ(mainWindow->Context().System.LastSaveName, shown);

    dialogs.Shown.clear();
    SaveAs(target, 2);
    EXPECT_EQ(Messages(), std::vector<QString>({CannotSave}));
    // With the text format the chosen name is remembered although nothing is written; after the
    // binary format above it was still the opened file's.
    EXPECT_EQ(mainWindow->Context().System.LastSaveName, target);
    EXPECT_EQ(DataFiles(), QStringList({QStringLiteral("list.MVA")}));
}

TEST_F(FileSave, CancelChangesNothing)
{
    StartIn();
    TCanDvcChild& device = MeasuredWindow(test::WideNode, 10);
    OpenFile(Write(QStringLiteral("run.MVB"), BinaryFile(256)), 1);
    // Set after OpenFile, which stores the opened file's name here itself. No answer is laid down
    // for the two commands that follow, so both dialogs count as cancelled.
    mainWindow->Context().System.LastSaveName = QStringLiteral("before");
    Item("FileItemSaveAs")->trigger();
    Frame()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(device.parentWidget()));
    Item("FileItemSave")->trigger();
    // One request from opening the file and one from each cancelled command.
    EXPECT_EQ(fileDialogs.Asked.size(), 3U);
    EXPECT_EQ(mainWindow->Context().System.LastSaveName, QStringLiteral("before"));
    EXPECT_TRUE(dialogs.Shown.empty());
    EXPECT_EQ(DataFiles(), QStringList({QStringLiteral("run.MVB")}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A file that cannot be written (here: a name a few characters short of the
// longest, which leaves no room for the new file written beside it first) is
// told as an error naming it, and the file of that name stays as it was.
TEST_F(FileSave, AFailedWriteLeavesTheOldFileIntact)
{
    StartIn();
    MeasuredWindow(test::WideNode, 10);
    // 250 characters and the four of the extension make 254, one short of the 255 that common file
    // systems allow: the file itself can be created, but a longer name beside it can not.
    const QString stem = QString(250, QLatin1Char('w'));
    const QString binary = Write(stem + QStringLiteral(".MVB"), "old binary");
    const QString text = Write(stem + QStringLiteral(".MVA"), "old text");
    Save(binary, 1);
    // Filter 2 turns the .MVB name into .MVA, so this Save aims at the old text file. Save As
    // keeps names as given and is handed the text path itself below.
    Save(binary, 2);
    OpenFile(Write(QStringLiteral("run.MVB"), BinaryFile(256)), 1);
    SaveAs(binary, 1);
    SaveAs(text, 2);
    EXPECT_EQ(Read(binary), "old binary");
    EXPECT_EQ(Read(text), "old text");
    // The two old files and run.MVB; a fourth would be a leftover of a failed write.
    EXPECT_EQ(DataFiles().size(), 3);
    ASSERT_EQ(dialogs.Shown.size(), 4U);
    for (const auto& box : dialogs.Shown) {
        EXPECT_EQ(box.Type, TDialogType::Error);
        EXPECT_TRUE(box.Text.contains(stem, Qt::CaseInsensitive)) << box.Text.toStdString();
    }
    const QString notSaved = QStringLiteral("not saved.\r\nErrorcode: -1");
    // Messages 0 and 2 belong to the binary writes of Save and Save As; only these are checked for
    // the error code, while 1 and 3 come from the text writes.
    EXPECT_TRUE(dialogs.Shown[0].Text.endsWith(notSaved)) << dialogs.Shown[0].Text.toStdString();
    EXPECT_TRUE(dialogs.Shown[2].Text.endsWith(notSaved)) << dialogs.Shown[2].Text.toStdString();
}

} // namespace
} // namespace morvane
