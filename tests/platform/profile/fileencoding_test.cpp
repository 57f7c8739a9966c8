/*
 * Checks that lines are cut, decoded and encoded in the form a file's first bytes announce: plain
 * bytes, or UTF-16 in either byte order. Each test first gets a TFileEncoding from Of, which needs
 * no more than the mark, and then puts its questions to that object. SplitLines walks a whole file
 * that way, skipping the mark once and then feeding the rest of each split back in until no text
 * is left.
 */
#include "profile/fileencoding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;
using morvane::profile::TFileEncoding;

using TLines = std::vector<std::pair<std::string, std::string>>; // body and end, as the file holds them

TLines SplitLines(const std::string& content)
{
    const TFileEncoding encoding = TFileEncoding::Of(content);
    std::string_view text = std::string_view(content).substr(encoding.MarkSize());
    TLines lines;
    // FirstLine must take something off the text on each pass, or this would not end. A last line
    // without a line feed comes back with Rest empty, as "b" does in "a\r\nb".
    while (!text.empty()) {
        const TFileEncoding::TLineSplit split = encoding.FirstLine(text);
        lines.emplace_back(split.Body, split.End);
        text = split.Rest;
    }
    return lines;
}

TEST(FileEncoding, SplitsLinesAtTheirLineFeedsWithTheCarriageReturnsBeforeThem)
{
    const struct {
        const char* Name;
        // Content with zero bytes needs the s suffix in the table, as a plain literal would end at
        // the first zero.
        std::string Content;
        TLines Lines;
    } cases[] = {
        {"LF", "a\nb\n", {{"a", "\n"}, {"b", "\n"}}},
        {"CRLF, last line without one", "a\r\nb", {{"a", "\r\n"}, {"b", ""}}},
        {"CR CR LF", "a=1\r\r\nb\r\r\n", {{"a=1", "\r\r\n"}, {"b", "\r\r\n"}}},
        {"carriage returns at the end of the file", "a\nb\r\r", {{"a", "\n"}, {"b", "\r\r"}}},
        {"carriage return inside a line", "a\rb\n", {{"a\rb", "\n"}}},
        {"empty lines", "\r\n\n", {{"", "\r\n"}, {"", "\n"}}},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[S]\n", {{"[S]", "\n"}}},
        {"UTF-16 little endian", "\xFF\xFE[\0\r\0\n\0b\0"s, {{"[\0"s, "\r\0\n\0"s}, {"b\0"s, ""}}},
        {"UTF-16 big endian, CR CR LF", "\xFE\xFF\0a\0\r\0\r\0\n"s, {{"\0a"s, "\0\r\0\r\0\n"s}}},
        {"UTF-16: bytes of a line feed and a carriage return inside characters",
         "\xFF\xFE\x0A\x01\x0D\x0D\n\0"s,
         {{"\x0A\x01\x0D\x0D", "\n\0"s}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SplitLines(c.Content), c.Lines);
    }
}

TEST(FileEncoding, TellsALineEndWithItsLineFeed)
{
    const TFileEncoding bytes = TFileEncoding::Of("");
    EXPECT_TRUE(bytes.EndsWithLineFeed("\r\r\n"));
    EXPECT_FALSE(bytes.EndsWithLineFeed("\r"));
    EXPECT_FALSE(bytes.EndsWithLineFeed(""));
    const TFileEncoding bigEndian = TFileEncoding::Of("\xFE\xFF");
    EXPECT_TRUE(bigEndian.EndsWithLineFeed("\0\r\0\n"s));
    // In big endian these two bytes are the one unit 0A00, not a line feed, so the order of the
    // bytes counts.
    EXPECT_FALSE(bigEndian.EndsWithLineFeed("\n\0"s));
}

TEST(FileEncoding, ReadsAndWritesLinesInTheFilesOwnForm)
{
    const struct {
        const char* Name;
        std::string Start;
        // The last character is U+1F600, in UTF-16 the pair D83D DE00, so it takes four bytes
        // there.
        std::string Bytes; // "Zähler 😀" as the file holds it
    } cases[] = {
        {"bytes", "", "Zähler 😀"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF", "Zähler 😀"},
        {"UTF-16 little endian", "\xFF\xFE", "Z\0\xE4\0h\0l\0e\0r\0 \0\x3D\xD8\x00\xDE"s},
        {"UTF-16 big endian", "\xFE\xFF", "\0Z\0\xE4\0h\0l\0e\0r\0 \xD8\x3D\xDE\x00"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFileEncoding encoding = TFileEncoding::Of(c.Start);
        EXPECT_EQ(encoding.MarkSize(), c.Start.size());
        EXPECT_EQ(encoding.Bytes("Zähler 😀"), c.Bytes);
        EXPECT_EQ(encoding.Text(c.Bytes), "Zähler 😀");
    }
    // E4 followed by "h" is no valid UTF-8, so the line is read in the Windows code page, where E4
    // is "ä".
    EXPECT_EQ(TFileEncoding::Of("").Text("Z\xE4hler"), "Zähler") << "a line that is not UTF-8";
}

} // namespace
