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

} // namespace
} // namespace morvane
