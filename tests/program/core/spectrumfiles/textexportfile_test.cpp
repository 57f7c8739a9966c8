/*
 * Reads exported text files into a spectrum record and checks the record, the return code and the
 * error texts. The tests work at three levels: ReadTextSpectrumFile takes the path from the
 * program context and picks the layout by extension, ReadTextExport reads an open device with a
 * given layout, and TExportLines splits bytes into lines. A layout is a number of head lines to
 * skip and closing lines to leave out, 2 and 0 for MVC, 13 and 4 for ASC. A failed read must leave
 * the record untouched, so the fixture fills it beforehand with a value the tests can recognise.
 */
#include "spectrumfiles/textexportfile.h"

#include "program/core/spectrumfiles/recordingdevice.h"
#include "program/core/spectrumfiles/spectrumfilefixture.h"
#include "spectrumfiles/exportlines.h"
#include "spectrumfiles/filebytes.h"

#include <QBuffer>
#include <QStringEncoder>

#include <algorithm>

#include <gtest/gtest.h>

namespace morvane {
namespace {

// head lines, then lines lines "channel\tcount" from channel first on, then
// tail lines.
QByteArray Export(int head, int first, int lines, int tail)
{
    // Export(2, 1, 5, 0) gives two head lines, then "1\t1000" up to "5\t1004". Because counts run
    // from 1000 on, a count tells which data line it came from: index 4 must hold 1004.
    QByteArray text;
    for (int i = 0; i < head; ++i) {
        text += "Head line " + QByteArray::number(i) + "\r\n";
    }
    for (int i = 0; i < lines; ++i) {
        text += QByteArray::number(first + i) + "\t" + QByteArray::number(1000 + i) + "\r\n";
    }
    for (int i = 0; i < tail; ++i) {
        text += "Tail line " + QByteArray::number(i) + "\r\n";
    }
    return text;
}

// Every field starts as 9, so that a test can tell a value that was read from one that was left
// alone.
class TextExportFileTest : public test::SpectrumFileFixture {
protected:
    TextExportFileTest()
    {
        spectrum.ChannelCount = 9;
        spectrum.StartChannel = 9;
        std::fill(std::begin(spectrum.Counts), std::end(spectrum.Counts), 9);
    }

    // The reader has no path parameter and looks in the context, so the name must be set before
    // each call.
    int32_t Read(const QString& name)
    {
        context.System.CurrentFileName = Path(name);
        return ReadTextSpectrumFile(context, spectrum);
    }

    // The first and the last count stand for the whole array, which catches a partial fill from
    // the front as well as a reset of everything.
    void ExpectUnchanged() const
    {
        EXPECT_EQ(spectrum.ChannelCount, 9);
        EXPECT_EQ(spectrum.StartChannel, 9);
        EXPECT_EQ(spectrum.Counts[0], 9);
        EXPECT_EQ(spectrum.Counts[4095], 9);
    }

    TSpectrumRecord spectrum;
};

// The blank second line belongs to the head and is skipped by position, not because it is empty.
// An empty line among the data is an error.
TEST_F(TextExportFileTest, ReadsTheDataLinesOfAnMvcFile)
{
    PutFile(QStringLiteral("a.MVC"), "Morvane data\r\n\r\n17\t250\r\n18\t251\r\n19\t-3\r\n");
    ASSERT_EQ(Read(QStringLiteral("a.MVC")), 0);
    EXPECT_EQ(spectrum.ChannelCount, 3);
    EXPECT_EQ(spectrum.StartChannel, 17);
    EXPECT_EQ(spectrum.Counts[0], 250);
    EXPECT_EQ(spectrum.Counts[1], 251);
    EXPECT_EQ(spectrum.Counts[2], -3);
    EXPECT_EQ(spectrum.Counts[3], 9) << "counts past the data stay";
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(TextExportFileTest, ChoosesTheLayoutByTheExtensionInAnyCase)
{
    const struct {
        const char* Name;
        int Head;
        int Tail;
    } cases[] = {{"a.MVC", 2, 0}, {"b.mvc", 2, 0}, {"c.Mvc", 2, 0}, {"d.ASC", 13, 4}, {"e.asc", 13, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PutFile(QString::fromLatin1(c.Name), Export(c.Head, 1, 5, c.Tail));
        ASSERT_EQ(Read(QString::fromLatin1(c.Name)), 0);
        EXPECT_EQ(spectrum.ChannelCount, 5);
        EXPECT_EQ(spectrum.StartChannel, 1);
        EXPECT_EQ(spectrum.Counts[4], 1004);
    }
}

// 20 lines less 13 head and 4 closing lines leave 3. The closing lines have no TAB, so reading
// even one of them as data would fail.
TEST_F(TextExportFileTest, AnAscFileOf20LinesHolds3DataLines)
{
    PutFile(QStringLiteral("t.ASC"), Export(13, 40, 3, 4));
    ASSERT_EQ(Read(QStringLiteral("t.ASC")), 0);
    EXPECT_EQ(spectrum.ChannelCount, 3);
    EXPECT_EQ(spectrum.StartChannel, 40);
    EXPECT_EQ(spectrum.Counts[2], 1002);
}

TEST_F(TextExportFileTest, ReadsAtMost4096DataLines)
{
    QByteArray bytes = Export(2, 0, 5000, 0);
    // This line has no TAB and would be an error if parsed. The read succeeds because parsing
    // stops after 4096 data lines.
    bytes += "garbage after the lines that are read\r\n";
    PutFile(QStringLiteral("big.MVC"), bytes);
    ASSERT_EQ(Read(QStringLiteral("big.MVC")), 0);
    EXPECT_EQ(spectrum.ChannelCount, 4096);
    EXPECT_EQ(spectrum.Counts[4095], 1000 + 4095);
}

// An unknown extension is not an error: the result is 0 and no dialog appears, although the
// content would be valid as MVC.
TEST_F(TextExportFileTest, OtherExtensionsLeaveTheSpectrumAsItWas)
{
    for (const char* name : {"a.TXT", "a.MVA", "a.MVB", "noextension"}) {
        SCOPED_TRACE(name);
        PutFile(QString::fromLatin1(name), Export(2, 1, 5, 0));
        EXPECT_EQ(Read(QString::fromLatin1(name)), 0);
        ExpectUnchanged();
    }
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(TextExportFileTest, TrimsBlanksAndControlCharactersAndCutsTheCountAt12Characters)
{
    // The line is cut at its first TAB, so in the second data line the other TAB and the control
    // characters belong to the count and are trimmed to "7". The literal is split there because
    // the compiler would otherwise read the 7 as part of the \x01 escape. In the last line the
    // first 12 characters are "000000000009", which gives 9, and "xyz" is never looked at.
    PutFile(QStringLiteral("f.MVC"), "h\r\nh\r\n  5 \t   42   \r\n6\t\t\x01"
                                     "7\x02\r\n7\t+12\r\n8\t000000000009xyz\r\n");
    ASSERT_EQ(Read(QStringLiteral("f.MVC")), 0);
    EXPECT_EQ(spectrum.ChannelCount, 4);
    EXPECT_EQ(spectrum.StartChannel, 5);
    EXPECT_EQ(spectrum.Counts[0], 42);
    EXPECT_EQ(spectrum.Counts[1], 7);
    EXPECT_EQ(spectrum.Counts[2], 12);
    EXPECT_EQ(spectrum.Counts[3], 9);
}

TEST_F(TextExportFileTest, AcceptsEveryLineEndAndAByteOrderMark)
{
    // The text ends without a line end, so the two encoded cases also cover a last line that is
    // closed by the end of the file.
    const QString text = QStringLiteral("h\nh\n3\t30\n4\t40");
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"LF", "h\nh\n3\t30\n4\t40\n"},
        {"CR", "h\rh\r3\t30\r4\t40\r"},
        {"no end after the last line", "h\r\nh\r\n3\t30\r\n4\t40"},
        {"UTF-8 with mark", utf8.encode(text)},
        {"UTF-16 with mark", utf16.encode(text)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PutFile(QStringLiteral("l.MVC"), c.Bytes);
        ASSERT_EQ(Read(QStringLiteral("l.MVC")), 0);
        EXPECT_EQ(spectrum.ChannelCount, 2);
        EXPECT_EQ(spectrum.StartChannel, 3);
        EXPECT_EQ(spectrum.Counts[1], 40);
    }
}

// With 2 lines and a head of 2 nothing would be left after skipping, so the head is not skipped
// and both lines count as data.
TEST_F(TextExportFileTest, AFileNoLongerThanItsHeadIsReadWhole)
{
    PutFile(QStringLiteral("s.MVC"), "5\t50\r\n6\t60\r\n");
    ASSERT_EQ(Read(QStringLiteral("s.MVC")), 0);
    EXPECT_EQ(spectrum.ChannelCount, 2);
    EXPECT_EQ(spectrum.StartChannel, 5);

    PutFile(QStringLiteral("e.MVC"), QByteArray());
    // An empty file is a success with 0 channels. The start channel 5 is left from the read just
    // above.
    ASSERT_EQ(Read(QStringLiteral("e.MVC")), 0);
    EXPECT_EQ(spectrum.ChannelCount, 0);
    EXPECT_EQ(spectrum.StartChannel, 5) << "no first line, no start channel";
}

TEST_F(TextExportFileTest, TheFirstChannelMayBe0To65535)
{
    for (const int channel : {0, 65535}) {
        PutFile(QStringLiteral("c.MVC"), Export(2, channel, 1, 0));
        ASSERT_EQ(Read(QStringLiteral("c.MVC")), 0);
        EXPECT_EQ(spectrum.StartChannel, channel);
    }
}

struct TBrokenCase {
    const char* Name;
    const char* Extension;
    QByteArray Bytes;
    const char* Error;
};

const TBrokenCase BrokenCases[] = {
    {"no TAB", "MVC", "h\r\nh\r\n1\t5\r\n2 6\r\n", "Line 4: no TAB between channel and count"},
    {"empty line", "MVC", "h\r\nh\r\n1\t5\r\n\r\n3\t7\r\n", "Line 4: no TAB between channel and count"},
    {"channel not a number", "MVC", "h\r\nh\r\n1\t5\r\n2x\t6\r\n", "Line 4: \"2x\" is not a valid integer value"},
    {"empty count", "MVC", "h\r\nh\r\n1\t\r\n", "Line 3: \"\" is not a valid integer value"},
    {"count of 13 digits", "MVC", "h\r\nh\r\n1\t1234567890123\r\n",
     "Line 3: \"123456789012\" is not a valid integer value"},
    {"count beyond 32 bits", "MVC", "h\r\nh\r\n1\t2147483648\r\n",
     "Line 3: \"2147483648\" is not a valid integer value"},
    {"first channel negative", "MVC", "h\r\nh\r\n-1\t5\r\n", "Line 3: the first channel -1 lies outside 0 to 65535"},
    {"first channel too large", "MVC", "h\r\nh\r\n65536\t5\r\n",
     "Line 3: the first channel 65536 lies outside 0 to 65535"},
    {"too short for the closing lines", "ASC", Export(13, 1, 0, 3), "The file ends before its 4 closing lines"},
};

TEST_F(TextExportFileTest, ReportsLinesThatDoNotParseAndKeepsTheSpectrum)
{
    for (const TBrokenCase& c : BrokenCases) {
        SCOPED_TRACE(c.Name);
        const QString name = QStringLiteral("broken.") + QLatin1String(c.Extension);
        PutFile(name, c.Bytes);
        EXPECT_EQ(Read(name), -1);
        ExpectUnchanged();
        EXPECT_EQ(LastDialog().Type, TDialogType::Error);
        EXPECT_EQ(LastDialog().Text, QStringLiteral("File \"%1\": %2").arg(Path(name), QString::fromUtf8(c.Error)));
    }
}

// Each channel must be a whole number, but the range 0 to 65535 applies to the first alone. Later
// counts are stored by position, so -70000 and 3 simply fill the second and third places.
TEST_F(TextExportFileTest, LaterChannelNumbersAreCheckedButNotKept)
{
    PutFile(QStringLiteral("n.MVC"), "h\r\nh\r\n10\t1\r\n-70000\t2\r\n3\t3\r\n");
    ASSERT_EQ(Read(QStringLiteral("n.MVC")), 0);
    EXPECT_EQ(spectrum.StartChannel, 10);
    EXPECT_EQ(spectrum.Counts[1], 2);
}

TEST_F(TextExportFileTest, ReportsAFileThatCannotBeRead)
{
    EXPECT_EQ(Read(QStringLiteral("missing.MVC")), -1);
    ExpectUnchanged();
    EXPECT_EQ(LastDialog().Type, TDialogType::Error);
    EXPECT_TRUE(LastDialog().Text.startsWith(QStringLiteral("Cannot open file \"%1\".").arg(Path("missing.MVC"))))
        << LastDialog().Text.toStdString();
}

TEST_F(TextExportFileTest, RefusesAFileTooLargeForASpectrum)
{
    QFile file(Path("huge.MVC"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Resizing gives a file one byte over the limit without writing its content. It is closed
    // before the read so that the reader opens it by itself.
    ASSERT_TRUE(file.resize(MaxTextExportSize + 1));
    file.close();
    EXPECT_EQ(Read(QStringLiteral("huge.MVC")), -1);
    ExpectUnchanged();
    EXPECT_EQ(LastDialog().Text, QStringLiteral("The file \"%1\" is too large for a spectrum").arg(Path("huge.MVC")));
}

// The extension is judged before the size, so the same length that is an error for MVC passes
// quietly here.
TEST_F(TextExportFileTest, AHugeFileOfAnotherExtensionLeavesTheSpectrumAsItWas)
{
    QFile file(Path("huge.TXT"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(MaxTextExportSize + 1));
    file.close();
    EXPECT_EQ(Read(QStringLiteral("huge.TXT")), 0);
    ExpectUnchanged();
    EXPECT_TRUE(dialogs.Shown.empty());
}

// Memory use must not grow with the file. The data are longer than four pieces, so a reader that
// fetched everything at once would exceed the bound on the largest read. The lines past the first
// 4096 are passed over, yet the read still succeeds with the closing lines in place.
TEST(TextExportDevice, ReadsTheDeviceInPiecesOfBoundedSize)
{
    QByteArray bytes = Export(13, 1, 50000, 0);
    bytes += "end\r\nof\r\nthe\r\nfile\r\n";
    test::TRecordingDevice device(bytes, true);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    TSpectrumRecord spectrum;
    const TFileResult read = ReadTextExport(device, QStringLiteral("big.ASC"), {13, 4}, spectrum);
    ASSERT_TRUE(read.IsDone()) << read.Reason().toStdString();
    EXPECT_EQ(spectrum.ChannelCount, 4096);
    EXPECT_EQ(spectrum.StartChannel, 1);
    EXPECT_EQ(spectrum.Counts[4095], 1000 + 4095);
    EXPECT_GT(bytes.size(), 4 * ReadPieceSize);
    EXPECT_LE(device.LargestRead, ReadPieceSize);
}

// The limit must also hold for what is read from a device, not just for the size of a file on
// disk. The message uses the name handed in, here without a folder.
TEST(TextExportDevice, AStreamLongerThanTheLimitIsTooLarge)
{
    QByteArray bytes(MaxTextExportSize + 1, '\n');
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    TSpectrumRecord spectrum;
    spectrum.ChannelCount = 9;
    const TFileResult read = ReadTextExport(device, QStringLiteral("pipe.MVC"), {2, 0}, spectrum);
    EXPECT_EQ(read.Reason(), QStringLiteral("The file \"pipe.MVC\" is too large for a spectrum"));
    EXPECT_EQ(spectrum.ChannelCount, 9);
}

struct TSplitCase {
    const char* Text;
    QStringList Lines;
};

// A line end closes a line and does not open a new one, so "a\r\n" is one line and empty text is
// none. LF followed by CR is two ends, which puts an empty line between "a" and "b".
const TSplitCase SplitCases[] = {
    {"", {}},
    {"a", {"a"}},
    {"a\r\n", {"a"}},
    {"a\r\n\r\n", {"a", ""}},
    {"\r\n", {""}},
    {"a\n\rb", {"a", "", "b"}},
    {"a\r\rb\n", {"a", "", "b"}},
    {"ab\r\ncd\re\nf", {"ab", "cd", "e", "f"}},
};

// The lines of bytes handed over in pieces of pieceSize bytes.
TExportLines LinesInPieces(const QByteArray& bytes, qsizetype pieceSize, qsizetype keep = 100)
{
    // The constructor argument limits how many lines are kept, not how many are counted.
    TExportLines lines(keep);
    for (qsizetype i = 0; i < bytes.size(); i += pieceSize) {
        // The last piece may be shorter; a slice beyond the end of the bytes is not allowed.
        lines.Add(QByteArrayView(bytes).sliced(i, std::min(pieceSize, bytes.size() - i)));
    }
    // Must follow the last piece: a final line without a line end is complete only once it is
    // known that no more bytes come.
    lines.Finish();
    return lines;
}

TEST(TextExportLines, SplitLikeTheExportsWereWritten)
{
    for (const TSplitCase& c : SplitCases) {
        SCOPED_TRACE(c.Text);
        const TExportLines lines = LinesInPieces(c.Text, 1000);
        EXPECT_EQ(lines.Kept(), c.Lines);
        EXPECT_EQ(lines.Count(), c.Lines.size());
    }
}

// A CR at the end of one piece and an LF at the start of the next are one
// line end; a character cut between pieces is one character.
TEST(TextExportLines, PiecesSplitAnywhereGiveTheSameLines)
{
    for (const TSplitCase& c : SplitCases) {
        SCOPED_TRACE(c.Text);
        // With size 2, "a\r\n\r\n" arrives as "a\r", "\n\r" and "\n". Both pairs are cut, and the
        // result must still be "a" and one empty line.
        for (const qsizetype size : {1, 2, 3, 5}) {
            EXPECT_EQ(LinesInPieces(c.Text, size).Kept(), c.Lines) << "pieces of " << size;
        }
    }
    // UTF-16 uses two bytes for each of these characters, so pieces of 1 and 3 bytes cut through
    // the mark, the characters and the line ends. The text closes with a lone CR, which must count
    // as an end though no byte follows it.
    QStringEncoder utf16(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
    const QByteArray marked = utf16.encode(QStringLiteral("\u00e9t\u00e9\r\n\u20ac\r"));
    for (const qsizetype size : {1, 3}) {
        EXPECT_EQ(LinesInPieces(marked, size).Kept(),
                  QStringList({QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u20ac")}))
            << "pieces of " << size;
    }
    EXPECT_EQ(LinesInPieces("\xe9t\xe9\r\n\x80", 1).Kept(),
              QStringList({QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u20ac")}))
        << "Windows-1252 without a mark";
}

// The count has to go on after the kept lines are full, since the reader needs the total to know
// where the closing lines begin. The 10000 numbered lines and the unended "last" make 10001.
TEST(TextExportLines, KeepTheFirstLinesAndCountTheRest)
{
    QByteArray bytes;
    for (int i = 0; i < 10000; ++i) {
        bytes += QByteArray::number(i) + "\r\n";
    }
    const TExportLines lines = LinesInPieces(bytes + "last", 4096, 3);
    EXPECT_EQ(lines.Kept(), QStringList({"0", "1", "2"}));
    EXPECT_EQ(lines.Count(), 10001);

    // Pieces of 65536 and 34464 bytes hold nothing but line ends, so each byte is one empty line.
    const TExportLines breaks = LinesInPieces(QByteArray(100000, '\n'), 65536, 5);
    EXPECT_EQ(breaks.Kept().size(), 5);
    EXPECT_EQ(breaks.Count(), 100000);
}

} // namespace
} // namespace morvane
