/*
 * Checks the binary spectrum file from both sides. The writer's output is compared with bytes
 * placed by hand at fixed offsets, and the reader gets hand-built files that may be short, too
 * large or carry odd comments. A round trip then joins the two, and the energy and comment
 * encoders are also tried alone. The layout behind the numbers is a 29 byte header, four bytes a
 * count and a 256 byte comment area, low byte first. Errors show as a return code together with
 * the last dialog the fixture recorded.
 */
#include "spectrumfiles/binaryspectrumfile.h"

#include "program/core/spectrumfiles/spectrumfilefixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace morvane {
namespace {

using test::GetLittleEndian;
using test::PutLittleEndian;

// The records a new file window hands the reader.
struct TFileWindowRecords {
    TSpectrumRecord Spectrum;
    TDeviceDescription Description{};
    TDeviceState State{};
    // 99 and "old" are values the reader has to replace even when it fails, so a failure test can
    // tell its 0 and "-" from fields it left alone.
    uint16_t Address = 99;
    QString Comment = QStringLiteral("old");
    TCalibrationRecord Calibration;
};

// window is what a test writes and read is what it gets back. Google Test builds a new fixture for
// each test, but the cases of a loop inside one test share both, so a loop that depends on fresh
// values has to set them again.
class BinarySpectrumFileTest : public test::SpectrumFileFixture {
protected:
    int32_t Read(const QString& name)
    {
        // The reader takes its path from the context and not as an argument, so the name must be
        // set before the call.
        context.System.CurrentFileName = Path(name);
        return ReadBinarySpectrumFile(context, read.Spectrum, read.Description, read.State, read.Address, read.Comment,
                                      read.Calibration);
    }

    // A file of the documented layout: the header for channels channels, the
    // counts 1, 2, 3, ..., then extra bytes as given.
    static QByteArray BuildFile(int channels, int countsPresent, const QByteArray& after = QByteArray())
    {
        // countsPresent is separate from channels so that the header can promise more counts than
        // the file holds. Without after, the file ends at its last count and has no comment area.
        QByteArray bytes(SpectrumFileHeaderSize + 4 * countsPresent, '\0');
        PutLittleEndian(bytes, 0, 7, 1);
        PutLittleEndian(bytes, 27, static_cast<uint32_t>(channels), 2);
        // Count i is i + 1, so the last count equals the number of channels when all are present,
        // and one look at it shows that the whole array was read.
        for (int i = 0; i < countsPresent; ++i) {
            PutLittleEndian(bytes, SpectrumFileHeaderSize + 4 * i, static_cast<uint32_t>(i + 1), 4);
        }
        return bytes + after;
    }

    // A comment area: length byte, then text, filled with zeros to size.
    static QByteArray CommentArea(uint8_t length, const QByteArray& text, int size = CommentAreaSize)
    {
        QByteArray area = QByteArray(1, static_cast<char>(length)) + text;
        // The resize works both ways: it fills a short text with zeros and would cut one longer
        // than size - 1 bytes.
        area.resize(size, '\0');
        return area;
    }

    TSpectrumWindowData window;
    TFileWindowRecords read;
};

TEST_F(BinarySpectrumFileTest, WritesEveryFieldAtItsOffset)
{
    test::FillWindow(window, 256);
    ASSERT_TRUE(WriteBinarySpectrumFile(window, Path("a.MVB")).IsDone());

    // 29 header bytes + 4 * 256 for the counts + 256 for the comment area = 1309.
    QByteArray expected(1309, '\0');
    // Each row is offset, value and size in bytes. The start time runs from the second at 5 to the
    // year at 10. Offsets 12 to 18 have no row, so they are expected to stay zero; a converted
    // file holds its save time there.
    const uint32_t header[][3] = {{0, 5, 1},   {1, 16, 1},    {2, 3, 1},     {3, 1201, 2}, {5, 3, 1},
                                  {6, 5, 1},   {7, 9, 1},     {8, 27, 1},    {9, 1, 1},    {10, 2016, 2},
                                  {19, 13, 2}, {21, 1460, 2}, {23, 3600, 4}, {27, 256, 2}};
    for (const auto& field : header) {
        PutLittleEndian(expected, static_cast<int>(field[0]), field[1], static_cast<int>(field[2]));
    }
    for (int i = 0; i < 256; ++i) {
        PutLittleEndian(expected, 29 + 4 * i, static_cast<uint32_t>(window.SpectrumRecord.Counts[i]), 4);
    }
    // The comment area starts at 29 + 4 * 256 = 1053: one length byte, 0Dh = 13, then 13
    // characters. The literal is split because the C of "Cs" is a hex digit and would otherwise be
    // taken into the escape.
    expected.replace(1053, 14,
                     QByteArray("\x0d"
                                "Cs-137 source"));
    EXPECT_EQ(FileBytes(QStringLiteral("a.MVB")), expected);
}

TEST_F(BinarySpectrumFileTest, FileSizeFollowsTheChannelCount)
{
    // The size is 285 + 4 * channels, for example 285 + 4 * 512 = 2333, since header and comment
    // area keep their 29 and 256 bytes.
    const int cases[][2] = {{256, 1309}, {512, 2333}, {1024, 4381}, {2048, 8477}, {4096, 16669}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        test::FillWindow(window, c[0]);
        ASSERT_TRUE(WriteBinarySpectrumFile(window, Path("s.MVB")).IsDone());
        EXPECT_EQ(QFileInfo(Path("s.MVB")).size(), c[1]);
    }
}

TEST_F(BinarySpectrumFileTest, ReadsBackWhatWasWritten)
{
    for (const int channels : {256, 1024, 4096}) {
        SCOPED_TRACE(channels);
        test::FillWindow(window, channels);
        // Non-ASCII characters that Windows-1252 can hold, so the comment must come back
        // unchanged. The euro sign is the sharp one: it has a code there but none in Latin-1.
        window.Comment = QString::fromUtf8("Messung µ 3 € é");
        ASSERT_TRUE(WriteBinarySpectrumFile(window, Path("r.MVB")).IsDone());
        read = {};
        // Running and Channels are seeded to show that the reader leaves them to the caller,
        // DeviceId to show that it is set to 0.
        read.State.Running = 7;
        read.Calibration.Channels = 512;
        read.Calibration.DeviceId = 5;

        ASSERT_EQ(Read(QStringLiteral("r.MVB")), 0);
        EXPECT_TRUE(dialogs.Shown.empty());
        EXPECT_EQ(read.Address, 5);
        EXPECT_EQ(read.Spectrum.ChannelCount, channels);
        EXPECT_EQ(read.Spectrum.StartChannel, 0);
        EXPECT_TRUE(std::equal(read.Spectrum.Counts, read.Spectrum.Counts + channels, window.SpectrumRecord.Counts));
        EXPECT_EQ(read.Description.Group, 16);
        EXPECT_EQ(read.Description.DeviceType, 3);
        EXPECT_EQ(read.Description.SerialNumber, 1201);
        const TDeviceState s = read.State;
        EXPECT_EQ(s.StartYear, 2016);
        EXPECT_EQ(s.StartMonth, 1);
        EXPECT_EQ(s.StartDay, 27);
        EXPECT_EQ(s.StartHour, 9);
        EXPECT_EQ(s.StartMinute, 5);
        EXPECT_EQ(s.StartSecond, 3);
        EXPECT_EQ(s.RecordingTime, 3600U);
        EXPECT_EQ(s.Running, 7) << "the flags are the caller's";
        // The file holds whole keV in two bytes, so what comes back is the rounded value and not
        // necessarily the one in the window.
        EXPECT_EQ(read.Calibration.EnergyFirst, 13.0F);
        EXPECT_EQ(read.Calibration.EnergyLast, 1460.0F);
        EXPECT_EQ(read.Calibration.DeviceId, 0);
        EXPECT_EQ(read.Calibration.Channels, 512) << "the other calibration fields are the caller's";
        EXPECT_EQ(read.Comment, window.Comment);
    }
}

TEST_F(BinarySpectrumFileTest, AFileWindowIsWrittenWithAddressZero)
{
    test::FillWindow(window, 256);
    // The tag goes into the address byte at offset 0, and 0 is an allowed value there, not a
    // reason to refuse.
    window.Tag = 0;
    ASSERT_TRUE(WriteBinarySpectrumFile(window, Path("f.MVB")).IsDone());
    EXPECT_EQ(FileBytes(QStringLiteral("f.MVB"))[0], '\0');
}

TEST_F(BinarySpectrumFileTest, AcceptsEveryMultipleOf256UpTo4096)
{
    // 768 and 3840 are multiples of 256 but no powers of two. The reader takes them, although the
    // converter of old files refuses 768.
    for (const int channels : {256, 512, 768, 2048, 3840, 4096}) {
        SCOPED_TRACE(channels);
        PutFile(QStringLiteral("n.MVB"), BuildFile(channels, channels, CommentArea(0, {})));
        EXPECT_EQ(Read(QStringLiteral("n.MVB")), 0);
        EXPECT_EQ(read.Spectrum.ChannelCount, channels);
        EXPECT_EQ(read.Spectrum.Counts[channels - 1], channels);
    }
    EXPECT_TRUE(dialogs.Shown.empty());
}

// Code -3 means a channel count the reader does not accept, -2 a file too short for a count it
// does accept.
struct TRefusedCase {
    const char* Name;
    int Channels;      // in the header
    int CountsPresent; // counts the file holds
    int32_t Code;
};

// The channel count is judged before the length: 65535 channels with no counts at all is also too
// short, yet gives -3. In the -2 rows, 256 + 64 counts make 29 + 4 * 320 = 1309 bytes, the size of
// a complete 256 channel file, and 255 counts make 1049 bytes where 1053 are needed.
const TRefusedCase RefusedCases[] = {
    {"no channels", 0, 0, -3},
    {"300 channels", 300, 300, -3},
    {"4352 channels", 4352, 4352, -3},
    {"255 channels", 255, 255, -3},
    {"65535 channels", 65535, 0, -3},
    // four bytes a count: 4N of these wraps in 16 bits to 0, 1024 and 16384
    {"16384 channels", 16384, 0, -3},
    {"16640 channels", 16640, 256, -3},
    {"20480 channels", 20480, 4096, -3},
    {"4096 channels in 1309 bytes", 4096, 256 + 64, -2},
    {"one count missing", 256, 255, -2},
};

TEST_F(BinarySpectrumFileTest, RefusesChannelCountsAndShortFilesWithTheirCodes)
{
    for (const TRefusedCase& c : RefusedCases) {
        SCOPED_TRACE(c.Name);
        const QByteArray bytes = BuildFile(c.Channels, c.CountsPresent);
        PutFile(QStringLiteral("bad.MVB"), bytes);
        // Puts back 99 and "old", so that each case proves anew that the failing reader itself
        // sets the address to 0 and the comment to "-".
        read = {};
        EXPECT_EQ(Read(QStringLiteral("bad.MVB")), c.Code);
        EXPECT_EQ(LastDialog().Type, TDialogType::Error);
        // The message gives the bytes loaded, not the bytes used. The 4352 channel case reports 29
        // + 4 * 4352 = 17437, more than the 16669 of the largest valid file, so loading must not
        // stop at that size.
        EXPECT_EQ(LastDialog().Text,
                  QStringLiteral("No data access.\r\nErrorcode: %1\r\nRead bytes: %2").arg(c.Code).arg(bytes.size()));
        EXPECT_EQ(read.Spectrum.ChannelCount, 0) << "nothing is copied on failure";
        EXPECT_EQ(read.Spectrum.Counts[0], 0);
        EXPECT_EQ(read.Comment, QStringLiteral("-"));
        EXPECT_EQ(read.Address, 0);
    }
}

TEST_F(BinarySpectrumFileTest, AFileShorterThanItsHeaderGivesMinus2)
{
    // 28 is one byte short of the header. The file is filled with ones, so the first channel count
    // byte at 27 is there but the second is not; the length has to be checked before the count is
    // read.
    for (const int size : {0, 1, 20, 28}) {
        SCOPED_TRACE(size);
        PutFile(QStringLiteral("tiny.MVB"), QByteArray(size, '\x01'));
        EXPECT_EQ(Read(QStringLiteral("tiny.MVB")), -2);
        EXPECT_EQ(LastDialog().Text, QStringLiteral("No data access.\r\nErrorcode: -2\r\nRead bytes: %1").arg(size));
    }
}

TEST_F(BinarySpectrumFileTest, AFileThatCannotBeLoadedGivesMinus1WithNoBytes)
{
    // A folder exists but cannot be loaded, and it gives the same code as a missing file. An empty
    // file differs: it loads, and then fails with -2.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.MVB")));
    for (const char* name : {"missing.MVB", "folder.MVB"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Read(QString::fromLatin1(name)), -1);
        EXPECT_EQ(LastDialog().Text, QStringLiteral("No data access.\r\nErrorcode: -1\r\nRead bytes: 0"));
        EXPECT_EQ(read.Comment, QStringLiteral("-"));
    }
}

struct TCommentCase {
    const char* Name;
    QByteArray After; // the bytes after the counts
    // Null stands for 255 times the letter c, the longest comment one length byte can announce.
    const char* Comment;
};

// A length byte of 0 or no area at all gives "-". A length is good when that many bytes follow it,
// even if the area is cut right after the text: 3 with "xyz" passes, 9 with the five bytes of
// "short" gives the fixed replacement text. The row starting with a zero byte needs its explicit
// size of 4, since a plain C string would end there.
const TCommentCase CommentCases[] = {
    {"no comment area", QByteArray(), "-"},
    {"length byte 0", QByteArray(256, '\0'), "-"},
    {"length byte 0, text after it", QByteArray("\0abc", 4), "-"},
    {"plain", QByteArray("\x05hello") + QByteArray(250, '\0'), "hello"},
    {"Windows-1252", QByteArray("\x04\xb5\x80\xe9\xdf") + QByteArray(251, '\0'), "µ€éß"},
    {"area cut after the text", QByteArray("\x03xyz"), "xyz"},
    {"255 characters", QByteArray(1, '\xff') + QByteArray(255, 'c'), nullptr},
    {"bytes after the area", QByteArray(1, '\xff') + QByteArray(255, 'c') + QByteArray("more"), nullptr},
    {"length beyond the file", QByteArray("\x09short"), "invalide eqf-comment"},
    {"length byte alone", QByteArray("\x01"), "invalide eqf-comment"},
};

TEST_F(BinarySpectrumFileTest, TakesTheCommentFromTheFirst256BytesAfterTheCounts)
{
    for (const TCommentCase& c : CommentCases) {
        SCOPED_TRACE(c.Name);
        PutFile(QStringLiteral("c.MVB"), BuildFile(256, 256, c.After));
        // A broken comment does not make the file unreadable: the code stays 0 and no dialog
        // appears.
        ASSERT_EQ(Read(QStringLiteral("c.MVB")), 0);
        const QString expected = c.Comment ? QString::fromUtf8(c.Comment) : QString(255, QLatin1Char('c'));
        EXPECT_EQ(read.Comment, expected);
    }
    EXPECT_TRUE(dialogs.Shown.empty());
}

struct TCommentWriteCase {
    const char* Name;
    QString Comment;
    QByteArray Area; // before the zero fill
};

TEST_F(BinarySpectrumFileTest, WritesTheCommentAsLengthByteAndWindows1252)
{
    // A character outside Windows-1252 becomes one "?", also when it takes two UTF-16 units in the
    // QString as the emoji does, so the length byte there is 4. A real SUB (1Ah) in the text is
    // kept next to such a character, so the two must not be confused. 300 characters are cut to
    // 255, the most the length byte can tell.
    const TCommentWriteCase cases[] = {
        {"empty", QString(), QByteArray(1, '\0')},
        {"plain", QStringLiteral("abc"),
         QByteArray("\x03"
                    "abc")},
        {"Windows-1252", QString::fromUtf8("µ€é"), QByteArray("\x03\xb5\x80\xe9")},
        {"not in the code page", QString::fromUtf8("a中😀b"),
         QByteArray("\x04"
                    "a??b")},
        {"control character SUB of its own",
         QString::fromUtf8("a\x1a"
                           "中"),
         QByteArray("\x03"
                    "a\x1a"
                    "?")},
        {"cut to 255", QString(300, QLatin1Char('x')), QByteArray(1, '\xff') + QByteArray(255, 'x')},
    };
    for (const TCommentWriteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray expected = c.Area;
        expected.resize(CommentAreaSize, '\0');
        EXPECT_EQ(EncodeCommentArea(c.Comment), expected);
    }
}

TEST_F(BinarySpectrumFileTest, EnergiesAreRoundedHalfUpToWholeKeV)
{
    // Halves go up, towards plus infinity: 12.5 gives 13 and -0.5 gives 0, while -0.6 gives -1.
    // 0.49999997 guards against adding 0.5 in float, where the sum rounds to 1.0 and would give 1.
    // 65535 would wrap to -1 in 16 bits, and 3.0e9 does not even fit a 32 bit integer, so the
    // limits must be applied before the conversion to an integer.
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        float KeV;
        int16_t Stored;
    } cases[] = {
        {12.49F, 12},
        {12.5F, 13},
        {-0.5F, 0},
        {-0.6F, -1},
        {0.49999997F, 0},
        {0.0F, 0},
        {32767.4F, 32767},
        {-32768.0F, -32768},
        // beyond the field: held at its end, never wrapped
        {32767.5F, 32767},
        {-32768.6F, -32768},
        {70000.0F, 32767},
        {65535.0F, 32767},
        {-70000.0F, -32768},
        {3.0e9F, 32767},
        {infinity, 32767},
        {-infinity, -32768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.KeV);
        EXPECT_EQ(FileEnergy(c.KeV), c.Stored);
    }
    // Not a number has no nearest whole value and cannot be held at either end; the writer refuses
    // a window that contains one.
    EXPECT_FALSE(FileEnergy(std::numeric_limits<float>::quiet_NaN()));
}

TEST_F(BinarySpectrumFileTest, StoresTheRoundedEnergiesInTheHeader)
{
    test::FillWindow(window, 256);
    window.CalibrationRecord.EnergyFirst = 12.49F;
    window.CalibrationRecord.EnergyLast = -0.6F;
    ASSERT_TRUE(WriteBinarySpectrumFile(window, Path("e.MVB")).IsDone());
    const QByteArray bytes = FileBytes(QStringLiteral("e.MVB"));
    EXPECT_EQ(GetLittleEndian(bytes, 19, 2), 12U);
    // -0.6 is rounded to -1, which is FFFFh in two bytes. The reader has to take it as signed, or
    // it would come back as 65535.
    EXPECT_EQ(GetLittleEndian(bytes, 21, 2), 0xFFFFU);

    ASSERT_EQ(Read(QStringLiteral("e.MVB")), 0);
    EXPECT_EQ(read.Calibration.EnergyFirst, 12.0F);
    EXPECT_EQ(read.Calibration.EnergyLast, -1.0F) << "the energies are signed";
}

TEST_F(BinarySpectrumFileTest, RefusesValuesBeyondTheirFieldsAndWritesNothing)
{
    const struct {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing. Each one spoils
        // a single field of a freshly filled window.
        void (*Spoil)(TSpectrumWindowData&);
    } cases[] = {
        {"tag 256", [](TSpectrumWindowData& w) { w.Tag = 256; }},
        {"tag -1", [](TSpectrumWindowData& w) { w.Tag = -1; }},
        {"start second 256", [](TSpectrumWindowData& w) { w.DeviceState.StartSecond = 256; }},
        {"start month 300", [](TSpectrumWindowData& w) { w.DeviceState.StartMonth = 300; }},
        {"energy not a number",
         [](TSpectrumWindowData& w) { w.CalibrationRecord.EnergyLast = std::numeric_limits<float>::quiet_NaN(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        test::FillWindow(window, 256);
        c.Spoil(window);
        EXPECT_FALSE(WriteBinarySpectrumFile(window, Path("x.MVB")).IsDone());
        // The cases share one name, so the valid write at the end has to come last: it creates the
        // file.
        EXPECT_FALSE(Exists(QStringLiteral("x.MVB")));
    }
    // The largest values that fit, 255 in one byte and 65535 in two, are still written.
    test::FillWindow(window, 256);
    window.Tag = 255;
    window.DeviceState.StartYear = 65535;
    EXPECT_TRUE(WriteBinarySpectrumFile(window, Path("x.MVB")).IsDone());
}

TEST_F(BinarySpectrumFileTest, AFileThatCannotBeWrittenFails)
{
    test::FillWindow(window, 256);
    // Folders missing from the path are not created.
    EXPECT_FALSE(WriteBinarySpectrumFile(window, Path("no/such/folder/x.MVB")).IsDone());
}

TEST_F(BinarySpectrumFileTest, AFailedWriteLeavesTheOldFileAsItWas)
{
    test::FillWindow(window, 256);
    PutFile(QStringLiteral("keep.MVB"), QByteArray("old content"));
    // 300 does not fit the address byte, so the write is refused, and that must happen without
    // emptying the file already there.
    window.Tag = 300;
    EXPECT_FALSE(WriteBinarySpectrumFile(window, Path("keep.MVB")).IsDone());
    EXPECT_EQ(FileBytes(QStringLiteral("keep.MVB")), QByteArray("old content"));
}

} // namespace
} // namespace morvane
