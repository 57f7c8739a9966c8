/*
 * Saves a filled spectrum window through SaveSpectrum and SaveSpectrumAs and checks three results
 * together: the return code, the files left in the temporary folder and the dialog shown. Format 1
 * is the binary file and format 2 the text file. SaveSpectrum puts the extension of the format in
 * place of the given one, while SaveSpectrumAs writes under the name it gets. Each test has its
 * own folder, dialogs and window from the fixture, so tests that run several cases in a loop clear
 * the shown dialogs themselves before each case.
 */
#include "spectrumfiles/spectrumsave.h"

#include "program/core/spectrumfiles/spectrumfilefixture.h"
#include "support/filesizelimit.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Also serves as a measure: the naming test cuts this many characters off the message to get the
// bare path.
const QString SavedAs = QStringLiteral("Data saved as ");

class SpectrumSaveTest : public test::SpectrumFileFixture {
protected:
    // The fixture's own constructor has run before this and selected the English texts, which the
    // expected messages below depend on. The window starts out valid for both formats, with
    // resolution 12 and 1024 channels.
    SpectrumSaveTest() { test::FillWindow(window.Data, 1024); }

    QString SavedText(const QString& name) const { return SavedAs + Path(name); }

    // The name is the one handed to the save function. For a binary save of "none/x" the message
    // says "none/x", not "none/x.MVB".
    QString NotSavedText(const QString& name, int32_t code) const
    {
        return QStringLiteral("File %1\r\nnot saved.\r\nErrorcode: %2").arg(Path(name)).arg(code);
    }

    test::TTestSpectrumWindow window;
};

struct TNamingCase {
    const char* Name;
    bool SaveAs;
    int32_t Format;
    const char* Given;
    const char* Written;
};

// Save exchanges just the part after the last dot, so "run.2016.txt" becomes "run.2016.MVB", and a
// name without a dot gets the extension added. Save As keeps even an extension that belongs to the
// other format, as with text written to "DATA.MVB".
const TNamingCase NamingCases[] = {
    {"Save, binary", false, 1, "DATA.TXT", "DATA.MVB"},
    {"Save, binary, no extension", false, 1, "DATA", "DATA.MVB"},
    {"Save, binary, two dots", false, 1, "run.2016.txt", "run.2016.MVB"},
    {"Save, text", false, 2, "DATA.TXT", "DATA.MVA"},
    {"Save As, binary", true, 1, "DATA.TXT", "DATA.TXT"},
    {"Save As, text", true, 2, "DATA.MVB", "DATA.MVB"},
    {"Save, binary, mixed case", false, 1, "Run1.mvb", "Run1.MVB"},
    {"Save, text, mixed case", false, 2, "Run1.txt", "Run1.MVA"},
    {"Save As, binary, mixed case", true, 1, "Run1.Mvb", "Run1.Mvb"},
};

// The message names the file as it is on disk, in its own letter cases.
TEST_F(SpectrumSaveTest, SaveReplacesTheExtensionAndSaveAsKeepsTheName)
{
    for (const TNamingCase& c : NamingCases) {
        SCOPED_TRACE(c.Name);
        // Files() must list exactly one name per case, so what the previous case wrote has to go.
        // The folder itself is removed too and must be made again before the save.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        dialogs.Shown.clear();
        const QString given = Path(QString::fromLatin1(c.Given));
        const int32_t code = c.SaveAs ? SaveSpectrumAs(context, &window.Data, given, c.Format)
                                      : SaveSpectrum(context, window.Data, given, c.Format);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(Files(), QStringList{QString::fromLatin1(c.Written)});
        ASSERT_EQ(dialogs.Shown.size(), 1U);
        EXPECT_EQ(LastDialog().Type, TDialogType::Information);
        EXPECT_EQ(LastDialog().Text, SavedText(QString::fromLatin1(c.Written)));
        // The path taken out of the message must exist on disk. Where letter case counts, a
        // message saying "Run1.mvb" for a file "Run1.MVB" would fail here.
        const QString named = LastDialog().Text.mid(SavedAs.size());
        EXPECT_TRUE(QFileInfo::exists(named)) << named.toStdString();
    }
}

// The names have no extension, so the one found on disk and the content both follow from the
// format number alone.
TEST_F(SpectrumSaveTest, TheFormatDecidesTheFileContent)
{
    ASSERT_EQ(SaveSpectrum(context, window.Data, Path("b"), 1), 0);
    ASSERT_EQ(SaveSpectrum(context, window.Data, Path("t"), 2), 0);
    EXPECT_EQ(FileBytes(QStringLiteral("b.MVB")).size(), 4381);
    EXPECT_TRUE(FileBytes(QStringLiteral("t.MVA")).startsWith("ADR\t5\r\n"));
}

struct TRefusalCase {
    const char* Name;
    bool SaveAs;
    int32_t Format;
    int Resolution;
    int Channels;
    int32_t Code;
};

// Code -100 stands for an unknown format, -101 for data that do not fit the binary format.
// Resolution 0 in the Save As rows is not what gets them refused: a later test saves 256 channels
// with resolution 0 through Save As.
const TRefusalCase RefusalCases[] = {
    {"Save, format 0", false, 0, 12, 1024, -100},     {"Save, format 3", false, 3, 12, 1024, -100},
    {"Save As, format -1", true, -1, 12, 1024, -100}, {"Save, resolution 13", false, 1, 13, 1024, -101},
    {"Save, resolution 7", false, 1, 7, 1024, -101},  {"Save, resolution 0", false, 1, 0, 1024, -101},
    {"Save As, 768 channels", true, 1, 0, 768, -101}, {"Save As, 0 channels", true, 1, 0, 0, -101},
    {"Save As, 300 channels", true, 1, 0, 300, -101},
};

TEST_F(SpectrumSaveTest, RefusesUnknownFormatsAndDataTheBinaryFormatCannotHold)
{
    for (const TRefusalCase& c : RefusalCases) {
        SCOPED_TRACE(c.Name);
        dialogs.Shown.clear();
        // Both fields are set anew for every row, so no row inherits the bad value of the one
        // before.
        window.Data.DeviceSetup.Resolution = static_cast<uint8_t>(c.Resolution);
        window.Data.SpectrumRecord.ChannelCount = static_cast<uint16_t>(c.Channels);
        const QString given = Path("DATA.TXT");
        const int32_t code = c.SaveAs ? SaveSpectrumAs(context, &window.Data, given, c.Format)
                                      : SaveSpectrum(context, window.Data, given, c.Format);
        EXPECT_EQ(code, c.Code);
        // The folder is not emptied between rows, because a refusal must come before any file is
        // created.
        EXPECT_TRUE(Files().isEmpty());
        ASSERT_EQ(dialogs.Shown.size(), 1U);
        EXPECT_EQ(LastDialog().Type, TDialogType::Error);
        EXPECT_EQ(LastDialog().Text, NotSavedText(QStringLiteral("DATA.TXT"), c.Code));
    }
}

// The same values that give -101 in format 1, resolution 13 for Save and 768 channels for Save As,
// must pass in format 2.
TEST_F(SpectrumSaveTest, TheTextFormatTakesWhatTheBinaryFormatRefuses)
{
    window.Data.DeviceSetup.Resolution = 13;
    EXPECT_EQ(SaveSpectrum(context, window.Data, Path("r13"), 2), 0);
    window.Data.SpectrumRecord.ChannelCount = 768;
    EXPECT_EQ(SaveSpectrumAs(context, &window.Data, Path("c768.MVA"), 2), 0);
    EXPECT_EQ(Files(), (QStringList{"c768.MVA", "r13.MVA"}));
}

// Each function is given a value that the other check would refuse or that does not match: Save
// takes resolution 8 beside 4096 channels, and Save As takes 256 channels beside resolution 0. A
// check of both fields in either function would break this.
TEST_F(SpectrumSaveTest, SaveChecksTheResolutionAndSaveAsTheChannelCount)
{
    window.Data.DeviceSetup.Resolution = 8;
    window.Data.SpectrumRecord.ChannelCount = 4096;
    EXPECT_EQ(SaveSpectrum(context, window.Data, Path("s"), 1), 0);
    window.Data.DeviceSetup.Resolution = 0;
    window.Data.SpectrumRecord.ChannelCount = 256;
    EXPECT_EQ(SaveSpectrumAs(context, &window.Data, Path("a.MVB"), 1), 0);
}

TEST_F(SpectrumSaveTest, TheCommentBeingEditedIsTheOneSaved)
{
    window.EditTheComment(QStringLiteral("typed just now"));
    // Without this call the typed text stays in the edit and the save would write the older
    // comment, since the save functions see the window data alone.
    window.StoreComment();
    ASSERT_EQ(SaveSpectrum(context, window.Data, Path("c"), 2), 0);
    EXPECT_TRUE(FileBytes(QStringLiteral("c.MVA")).endsWith("INFO\ttyped just now\r\n"));

    window.EditTheComment(QStringLiteral("typed again"));
    window.StoreComment();
    ASSERT_EQ(SaveSpectrumAs(context, &window.Data, Path("d.MVB"), 1), 0);
    // The binary file stores the comment behind a length byte: "typed again" has 11 characters,
    // hence 0x0b.
    EXPECT_TRUE(FileBytes(QStringLiteral("d.MVB")).contains("\x0btyped again"));
}

TEST_F(SpectrumSaveTest, ABinaryFileThatCannotBeWrittenIsReportedWithMinus1)
{
    EXPECT_EQ(SaveSpectrum(context, window.Data, Path("none/x"), 1), -1);
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_EQ(LastDialog().Text, NotSavedText(QStringLiteral("none/x"), -1));
}

// The binary format reports a failed write with the file-not-saved message, the text format with a
// message that names the cause. Either way the code is -1 and one dialog appears.
TEST_F(SpectrumSaveTest, ATextFileThatCannotBeWrittenGoesToTheErrorReport)
{
    for (const bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs);
        dialogs.Shown.clear();
        const QString given = Path("none/x.MVA");
        const int32_t code =
            saveAs ? SaveSpectrumAs(context, &window.Data, given, 2) : SaveSpectrum(context, window.Data, given, 2);
        EXPECT_EQ(code, -1);
        ASSERT_EQ(dialogs.Shown.size(), 1U) << "no file-not-saved message besides the report";
        EXPECT_EQ(LastDialog().Type, TDialogType::Error);
        EXPECT_TRUE(LastDialog().Text.startsWith(QStringLiteral("Cannot write file \"%1\".").arg(given)))
            << LastDialog().Text.toStdString();
    }
}

TEST_F(SpectrumSaveTest, AWriteThatRunsOutOfRoomKeepsTheOldFile)
{
    PutFile(QStringLiteral("keep.MVB"), QByteArray("old binary"));
    PutFile(QStringLiteral("keep.MVA"), QByteArray("old text"));
    {
        // The limit holds for this block alone, so the files are read back after it has ended. At
        // 100 it lies far below the 4381 bytes of the binary file, so the write starts and then
        // fails partway.
        const test::TFileSizeLimit full(100);
        ASSERT_TRUE(full.Active());
        EXPECT_EQ(SaveSpectrum(context, window.Data, Path("keep"), 1), -1);
        EXPECT_EQ(LastDialog().Text, NotSavedText(QStringLiteral("keep"), -1));
        EXPECT_EQ(SaveSpectrum(context, window.Data, Path("keep"), 2), -1);
        EXPECT_TRUE(LastDialog().Text.startsWith(QStringLiteral("Cannot write file \"%1\".").arg(Path("keep.MVA"))))
            << LastDialog().Text.toStdString();
    }
    EXPECT_EQ(FileBytes(QStringLiteral("keep.MVB")), QByteArray("old binary"));
    EXPECT_EQ(FileBytes(QStringLiteral("keep.MVA")), QByteArray("old text"));
    // A partly written file under a temporary name would show up in this list.
    EXPECT_EQ(Files(), (QStringList{"keep.MVA", "keep.MVB"})) << "no file left over";
}

// The null pointer is reported with the code for unsuitable data, but with a text of its own that
// names no file. SaveSpectrum takes a reference and has no such case.
TEST_F(SpectrumSaveTest, AWindowWithoutSpectrumCannotBeSavedAs)
{
    EXPECT_EQ(SaveSpectrumAs(context, nullptr, Path("text.MVA"), 2), -101);
    EXPECT_TRUE(Files().isEmpty());
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_EQ(LastDialog().Text, QStringLiteral("These data can not be saved."));
}

} // namespace
} // namespace morvane
