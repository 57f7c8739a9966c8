// The File menu's Convert: offered only while conversion is enabled (nothing
// in the program enables it), an old binary file converted into the
// conversion folder through the open dialog's binary filter only.
#include "program/windows/filefixture.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>

namespace morvane {
namespace {

using test::FileFixture;

// The source and its converted copy are both named old.MVB, so the second folder is what lets a
// test tell the written file from the one it came from.
class ConvertCommand : public FileFixture {
protected:
    // Started in English with the conversion folder apart from the data folder.
    void StartConverting()
    {
        // The settings are written before Start, so that the main window comes up with both
        // folders already set.
        PutIni(QStringLiteral("[System]\r\nLanguage=1\r\nMeasureDataPath=%1\r\nConvertDataPath=%2\r\n")
                   .arg(data.path(), converted.path())
                   .toUtf8());
        Start();
        mainWindow->Context().System.ConversionEnabled = true;
        // The items follow the flag at the next change of windows.
        OpenFile(Write(QStringLiteral("a.mva"), "x\r\n"), 2);
        Item("FileItemClose")->trigger();
        EXPECT_TRUE(Item("FileItemConvert")->isEnabled());
        // Opening a.mva went through the same recorded file dialog. Without this clearing, the
        // counts of Asked in the tests would be one too high.
        fileDialogs.Asked.clear();
    }

    // An old file of 256 channels: the 39-byte header, then counts 1, 2, 3 ...
    static QByteArray OldFile()
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // QDataStream writes big-endian unless told otherwise. Little-endian puts 815, which is
        // 0x032F, into the file as 2F 03.
        out.setByteOrder(QDataStream::LittleEndian);
        out << quint8(4) << quint8(16) << quint8(2) << quint16(815);
        // The stream writes as many bytes as the C++ type has, so the loop variable must be
        // quint16; a plain int would take four. The header adds up as 5 bytes above, 12 * 2 = 24
        // here and 10 below, which makes 39.
        for (const quint16 value : {2015, 3, 5, 9, 7, 45, 2015, 3, 6, 10, 0, 0}) {
            out << value;
        }
        out << qint16(30) << qint16(1400) << quint32(3600) << quint16(256);
        for (qint32 count = 1; count <= 256; ++count) {
            out << count;
        }
        return bytes;
    }

    // The answer is queued before the trigger because the dialog is asked while the trigger runs.
    void Convert(const QString& path, int32_t filter)
    {
        fileDialogs.Choose(path, filter);
        Item("FileItemConvert")->trigger();
    }

    QTemporaryDir converted;
};

// The first opening changes the windows with the flag still off, which shows that an open window
// alone does not enable the item. After the flag is set, closing that window is the change that
// brings the item up to date.
TEST_F(ConvertCommand, IsOfferedOnlyWhileConversionIsEnabled)
{
    StartIn();
    EXPECT_FALSE(Item("FileItemConvert")->isEnabled());
    OpenFile(Write(QStringLiteral("a.mva"), "x\r\n"), 2);
    EXPECT_FALSE(Item("FileItemConvert")->isEnabled());
    mainWindow->Context().System.ConversionEnabled = true;
    Item("FileItemClose")->trigger();
    EXPECT_TRUE(Item("FileItemConvert")->isEnabled());
}

TEST_F(ConvertCommand, ConvertsAnOldFileIntoTheConversionFolder)
{
    StartConverting();
    const QString source = Write(QStringLiteral("old.MVB"), OldFile());
    Convert(source, 1);
    ASSERT_EQ(fileDialogs.Asked.size(), 1U);
    const TFileDialogRequest& asked = fileDialogs.Asked[0].Request;
    EXPECT_FALSE(fileDialogs.Asked[0].Save);
    EXPECT_EQ(asked.Title, QStringLiteral("MORVANE File convert"));
    EXPECT_EQ(asked.Folder, data.path());
    EXPECT_EQ(asked.Filters.size(), 5);
    EXPECT_EQ(asked.FilterIndex, 1);
    ASSERT_EQ(dialogs.Shown.size(), 1U); // the question, answered Yes
    EXPECT_EQ(dialogs.Shown[0].Buttons, TDialogButtons::YesNo);
    const QByteArray written = Read(converted.filePath(QStringLiteral("old.MVB")));
    // The size is asserted before decoding: a short or missing copy ends the test here.
    ASSERT_EQ(written.size(), BinarySpectrumFileSize(256));
    const TBinaryDecodeResult file = DecodeBinarySpectrumFile(written);
    EXPECT_EQ(file.Code, 0);
    EXPECT_EQ(file.File.Header.SerialNumber, 815);
    // Counts start at index 0, so the last of the 256 channels is index 255 and holds 256.
    EXPECT_EQ(file.File.Counts[255], 256);
    EXPECT_EQ(file.File.Comment, QStringLiteral("Convert file: old.MVB"));
    // OldFile builds the same bytes at every call, so this shows that converting left the source
    // untouched.
    EXPECT_EQ(Read(source), OldFile());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The source is a valid old file that filter 1 converts, so the refusal can come only from the
// filter. Filters 2 to 5 ask four times and warn four times; the cancelled fifth request adds to
// Asked but not to Shown.
TEST_F(ConvertCommand, AnyOtherFilterIsRefusedAndCancelDoesNothing)
{
    StartConverting();
    const QString source = Write(QStringLiteral("old.MVB"), OldFile());
    for (int32_t filter = 2; filter <= 5; ++filter) {
        Convert(source, filter);
    }
    fileDialogs.Cancel();
    Item("FileItemConvert")->trigger();
    EXPECT_EQ(fileDialogs.Asked.size(), 5U);
    ASSERT_EQ(dialogs.Shown.size(), 4U);
    for (const auto& box : dialogs.Shown) {
        EXPECT_EQ(box.Type, TDialogType::Warning);
        EXPECT_EQ(box.Text, QStringLiteral("This filetype is not to convert."));
    }
    EXPECT_TRUE(QDir(converted.path()).isEmpty());
}

} // namespace
} // namespace morvane
