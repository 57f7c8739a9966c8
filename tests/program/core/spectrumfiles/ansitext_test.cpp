#include "spectrumfiles/ansitext.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

struct TAnsiTextCase {
    const char* Text;
    int Length;
    const char* Expected;
};

// Characters the code page lacks become "?", one each, also those outside the
// basic plane (two UTF-16 units, one character).
const TAnsiTextCase AnsiTextCases[] = {
    {"", 40, ""},
    {"Labor Zürich", 40, "Labor Zürich"},
    {"Zürich ☃ Labor", 40, "Zürich ? Labor"},
    {"a😀b", 40, "a?b"},
    {"abcdefghij", 4, "abcd"},
    {"😀😀😀", 2, "??"},
    {"€uro", 40, "€uro"},
};

TEST(AnsiText, HoldsWhatTheCodePageHoldsCutToTheLength)
{
    for (const TAnsiTextCase& c : AnsiTextCases) {
        EXPECT_EQ(AnsiText(QString::fromUtf8(c.Text), c.Length), QString::fromUtf8(c.Expected)) << c.Text;
    }
}

// A byte-order mark decides first; without one, a text that is UTF-8
// throughout is read as UTF-8, any other as Windows-1252: one byte that is
// not part of well-formed UTF-8 anywhere makes the whole text Windows-1252.
TEST(DecodeTextFile, UnmarkedUtf8AsUtf8AnyOtherTextAsWindows1252)
{
    const struct {
        const char* Label;
        QByteArray Bytes;
        const char* Text; // in UTF-8
    } cases[] = {
        {"ASCII", "ADR\t1\r\n", "ADR\t1\r\n"},
        {"UTF-8",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         "Grüße"},
        {"UTF-8 of three and four bytes", "\xE2\x82\xAC \xF0\x9F\x91\x8B", "€ 👋"},
        {"Windows-1252", "INFO\tM\xFCller \xB5s \x80", "INFO\tMüller µs €"},
        {"UTF-8, then one byte of Windows-1252",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xFC",
         "GrÃ¼ÃŸe ü"},
        {"cut off in a character", "Gr\xC3", "GrÃ"},
        {"an overlong form", "\xC0\xAF", "À¯"},
        {"a surrogate", "\xED\xA0\x80", "í\xC2\xA0€"},
        {"beyond U+10FFFF", "\xF4\xA0\x80\x80", "ô\xC2\xA0€€"},
        {"a lone continuation byte", "a\xA9", "a©"},
        {"a mark of UTF-8", "\xEF\xBB\xBFM\xC3\xBCller", "Müller"},
        {"a mark of UTF-16", QByteArray("\xFF\xFEG\0\xFC\0", 6), "Gü"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeTextFile(c.Bytes), QString::fromUtf8(c.Text)) << c.Label;
    }
}

} // namespace
} // namespace morvane
