#include "profile/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using morvane::profile::IsUtf8;
using morvane::profile::ProfileText;
using morvane::profile::Utf8FromWindows1252;

TEST(CodePage, TellsUtf8FromOtherBytes)
{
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
    EXPECT_EQ(Utf8FromWindows1252("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
    std::string every;
    for (int byte = 0; byte < 256; ++byte) {
        every += static_cast<char>(byte);
    }
    const std::string converted = Utf8FromWindows1252(every);
    EXPECT_TRUE(IsUtf8(converted));
    EXPECT_EQ(converted.substr(0, 128), every.substr(0, 128));
}

TEST(CodePage, KeepsUtf8AndConvertsTheRest)
{
    EXPECT_EQ(ProfileText("K=M\xC3\xBCller"), "K=M\xC3\xBCller");
    EXPECT_EQ(ProfileText("K=M\xFCller\r\nL=\xC3\xBC"), "K=Müller\r\nL=Ã¼") << "one code page for the whole file";
}

} // namespace
