/*
 * Checks the conversions between UTF-8, Windows-1252 and UTF-16 with tables of short strings.
 * Well-formed text has to survive the way there and back, while malformed input has to be either
 * recognised, reread as Windows-1252 or replaced by U+FFFD. The tests share no state, and
 * SCOPED_TRACE names the table row that failed.
 */
#include "profile/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using morvane::profile::IsUtf8;
using morvane::profile::LineText;
using morvane::profile::Utf16FromUtf8;
using morvane::profile::Utf8FromUtf16;
using morvane::profile::Utf8FromWindows1252;

TEST(CodePage, TellsUtf8FromOtherBytes)
{
    // The rejected rows include sequences with well-placed bits but forbidden values: C0 AF and E0
    // 80 AF both spell 2F in too many bytes, ED A0 80 gives the surrogate D800, and F4 90 80 80
    // gives 110000, one past the largest code point.
    const struct {
        const char* Name;
        std::string Bytes;
        bool Utf8;
    } cases[] = {
        {"empty", "", true},
        {"ASCII", "[System]\r\nK=v\r\n", true},
        {"two, three and four bytes", "\xC3\xBC \xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"largest code point", "\xF4\x8F\xBF\xBF", true},
        {"Windows-1252 umlaut", "M\xFCller", false},
        {"continuation byte alone", "\x80", false},
        {"sequence cut at the end", "a\xC3", false},
        {"sequence cut by ASCII",
         "\xE2\x82"
         "a",
         false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsUtf8(c.Bytes), c.Utf8);
    }
}

TEST(CodePage, ReadsEveryWindows1252ByteAsItsCharacter)
{
    EXPECT_EQ(Utf8FromWindows1252("M\xFCller \x80 \x8A\x9F \xA0\xFF"), "Müller € Š\u0178 \u00A0ÿ");
    // Windows-1252 assigns no character to these five bytes; they are expected as the control
    // characters of the same number, not as U+FFFD.
    EXPECT_EQ(Utf8FromWindows1252("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
    std::string every;
    for (int byte = 0; byte < 256; ++byte) {
        every += static_cast<char>(byte);
    }
    const std::string converted = Utf8FromWindows1252(every);
    EXPECT_TRUE(IsUtf8(converted));
    // ASCII bytes stay single bytes, so the first 128 of input and output line up; later
    // characters take two or three bytes each.
    EXPECT_EQ(converted.substr(0, 128), every.substr(0, 128));
}

TEST(CodePage, KeepsUtf8AndConvertsTheRest)
{
    EXPECT_EQ(LineText("K=M\xC3\xBCller"), "K=M\xC3\xBCller");
    // The lone FC makes the line invalid as UTF-8, so the valid pair C3 BC is also read as two
    // Windows-1252 characters.
    EXPECT_EQ(LineText("K=M\xFCller L=\xC3\xBC"), "K=Müller L=Ã¼") << "one code page for the whole line";
}

TEST(CodePage, ReadsUtf16AndWritesItBack)
{
    // U+1F600 becomes the units D83D DE00. U+010A and U+0D0D contain the bytes 0A and 0D, which
    // must not be taken for line ends. The null character needs a counted string, since a plain
    // literal would end at it.
    const struct {
        const char* Name;
        std::u16string Units;
        std::string Text;
    } cases[] = {
        {"empty", u"", ""},
        {"ASCII", u"[System]", "[System]"},
        {"two and three bytes", u"Zähler €", "Zähler €"},
        {"a pair of surrogates", u"a\U0001F600b", "a😀b"},
        {"the largest code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"a line feed byte inside a character", u"\u010A\u0D0D", "\u010A\u0D0D"},
        {"the null character", std::u16string(1, u'\0'), std::string(1, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Utf8FromUtf16(c.Units), c.Text);
        EXPECT_EQ(Utf16FromUtf8(c.Text), c.Units);
    }
}

TEST(CodePage, ReadsASurrogateWithoutItsPairAsTheReplacementCharacter)
{
    // These rows go one way only, because U+FFFD no longer tells which surrogate it replaced. In
    // D83D D83D DE00 the first unit is replaced alone and the second still pairs with DE00.
    const struct {
        const char* Name;
        std::u16string Units;
        std::string Text;
    } cases[] = {
        {"high surrogate at the end", u"a\xD83D", "a\uFFFD"},
        {"high surrogate before a letter",
         u"\xD83D"
         u"b",
         "\uFFFDb"},
        {"low surrogate alone",
         u"\xDE00"
         u"b",
         "\uFFFDb"},
        {"two high surrogates, then the low one", u"\xD83D\xD83D\xDE00", "\uFFFD😀"},
        {"pair in the wrong order", u"\xDE00\xD83D", "\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string text = Utf8FromUtf16(c.Units);
        EXPECT_EQ(text, c.Text);
        EXPECT_TRUE(IsUtf8(text));
    }
}

TEST(CodePage, WritesBytesThatAreNotUtf8AsTheReplacementCharacter)
{
    // FC cannot start a sequence and C3 lacks its second byte, so each gives one U+FFFD.
    EXPECT_EQ(Utf16FromUtf8("a\xFC\xC3"), u"a\uFFFD\uFFFD");
}

} // namespace
