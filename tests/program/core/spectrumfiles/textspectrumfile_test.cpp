/*
 * Writes spectrum windows with WriteTextSpectrumFile and compares the resulting bytes or lines
 * with the expected text. The file has 13 lines before the table: ten tag lines, a blank line, the
 * column heading and another blank line. The table, a blank line and the INFO line follow.
 * FormatTextEnergy, which gives the energies their short form, is checked directly with limit
 * values.
 */
#include "spectrumfiles/textspectrumfile.h"

#include "program/core/spectrumfiles/spectrumfilefixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace morvane {
namespace {

class TextSpectrumFileTest : public test::SpectrumFileFixture {
protected:
    // Splitting at LF leaves an empty piece after the final one, and it is removed so that the
    // size equals the number of lines. The CR is checked and cut off each line, so callers compare
    // plain text.
    QList<QByteArray> WrittenLines(const QString& name) const
    {
        QList<QByteArray> lines = FileBytes(name).split('\n');
        EXPECT_TRUE(lines.back().isEmpty()) << "the last line ends with its line end";
        lines.removeLast();
        for (QByteArray& line : lines) {
            EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
            line.chop(1);
        }
        return lines;
    }

    TSpectrumWindowData window;
};

// The whole file is compared so that the order of the tags and each byte count. Date and time
// parts have no leading zeros, as in 9:5:3, and 12.5 is rounded up to 13. The comment is written
// in Windows-1252, where the micro sign is 0xB5 and the euro sign 0x80.
TEST_F(TextSpectrumFileTest, WritesTheTagLinesTheTableAndTheComment)
{
    test::FillWindow(window, 3);
    // The two values replace what FillWindow put there and cover a negative count and the largest
    // 32-bit one. The first count is 0 by its formula.
    window.SpectrumRecord.Counts[1] = -1;
    window.SpectrumRecord.Counts[2] = 2147483647;
    window.Comment = QString::fromUtf8("Probe µ-4 €");
    ASSERT_TRUE(WriteTextSpectrumFile(window, Path("t.MVA")).IsDone());
    EXPECT_EQ(FileBytes(QStringLiteral("t.MVA")), QByteArray("ADR\t5\r\n"
                                                             "GROUP\t16\r\n"
                                                             "TYPE\t3\r\n"
                                                             "NUMBER\t1201\r\n"
                                                             "START\t2016/1/27.- 9:5:3\r\n"
                                                             "SAVE\t\r\n"
                                                             "E_min\t13\r\n"
                                                             "E_max\t1460\r\n"
                                                             "SAMPLE\t3600\r\n"
                                                             "SIZE\t3\r\n"
                                                             "\r\n"
                                                             "CHANNEL\tCOUNTS\r\n"
                                                             "\r\n"
                                                             "1\t0\r\n"
                                                             "2\t-1\r\n"
                                                             "3\t2147483647\r\n"
                                                             "\r\n"
                                                             "INFO\tProbe \xb5-4 \x80\r\n"));
}

TEST_F(TextSpectrumFileTest, A256ChannelWindowWithoutCommentGives271LinesEndingInInfo)
{
    test::FillWindow(window, 256);
    window.Comment.clear();
    ASSERT_TRUE(WriteTextSpectrumFile(window, Path("e.MVA")).IsDone());
    const QList<QByteArray> lines = WrittenLines(QStringLiteral("e.MVA"));
    ASSERT_EQ(lines.size(), 13 + 256 + 2);
    EXPECT_EQ(lines[13], "1\t0");
    // Table lines number channels from 1 while the array starts at 0. Index 255 leaves 3 when
    // divided by 7, so FillWindow made it -1 and the line reads "256\t-1".
    EXPECT_EQ(lines[13 + 255], "256\t" + QByteArray::number(window.SpectrumRecord.Counts[255]));
    EXPECT_EQ(lines[13 + 256], "");
    // An empty comment is written as a dash, so the INFO line always has a value.
    EXPECT_EQ(lines.back(), "INFO\t-");
}

// Even without channels the table is not left out: a single line "0\t0" takes its place, which
// makes 16 lines.
TEST_F(TextSpectrumFileTest, AWindowWithoutChannelsWritesOneTableLine)
{
    test::FillWindow(window, 0);
    ASSERT_TRUE(WriteTextSpectrumFile(window, Path("z.MVA")).IsDone());
    const QList<QByteArray> lines = WrittenLines(QStringLiteral("z.MVA"));
    ASSERT_EQ(lines.size(), 13 + 1 + 2);
    EXPECT_EQ(lines[9], "SIZE\t0");
    EXPECT_EQ(lines[13], "0\t0");
    EXPECT_EQ(lines.back(), "INFO\tCs-137 source");
}

TEST_F(TextSpectrumFileTest, AFileWindowWritesAddressZero)
{
    test::FillWindow(window, 1);
    window.Tag = 0;
    ASSERT_TRUE(WriteTextSpectrumFile(window, Path("f.MVA")).IsDone());
    EXPECT_EQ(WrittenLines(QStringLiteral("f.MVA")).front(), "ADR\t0");
}

// Halves round away from zero, so 12.5 gives 13 and -12.5 gives -13, and -0.4 becomes 0 without a
// sign. A value that still needs more than five digits after rounding changes to exponent form:
// 99999.4 stays 99999, but 99999.5 would be 100000 and becomes 1E5. 123456 keeps five digits as
// 1.2346E5.
TEST_F(TextSpectrumFileTest, EnergiesAreWholeKeVWithAtMostFiveDigits)
{
    const struct {
        float KeV;
        const char* Text;
    } cases[] = {
        {12.5F, "13"},
        {12.49F, "12"},
        {0.0F, "0"},
        {-0.4F, "0"},
        {-12.5F, "-13"},
        {1460.4F, "1460"},
        {99999.4F, "99999"},
        {99999.5F, "1E5"},
        {100000.0F, "1E5"},
        {123456.0F, "1.2346E5"},
        {-250000.0F, "-2.5E5"},
        {1.5e20F, "1.5E20"},
        {std::numeric_limits<float>::infinity(), "INF"},
        {std::numeric_limits<float>::quiet_NaN(), "NAN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(FormatTextEnergy(c.KeV), QLatin1String(c.Text));
    }
}

// This function shows no dialog of its own; the reason travels in the result and the caller
// decides how to report it.
TEST_F(TextSpectrumFileTest, AFileThatCannotBeWrittenTellsWhyAndLeavesNoFile)
{
    test::FillWindow(window, 256);
    const TFileResult written = WriteTextSpectrumFile(window, Path("no/such/folder/x.MVA"));
    ASSERT_FALSE(written.IsDone());
    EXPECT_TRUE(
        written.Reason().startsWith(QStringLiteral("Cannot write file \"%1\".").arg(Path("no/such/folder/x.MVA"))))
        << written.Reason().toStdString();
    EXPECT_TRUE(Files().isEmpty());
}

} // namespace
} // namespace morvane
