/*
 * Checks the texts shown for a failed start or a bad bus: the result code selects the wording, the
 * language manager supplies the language, and Hex adds the number. The language is read when a
 * text is built, so it must be selected first.
 */
#include "can/connectortexts.h"
#include "texts/languagemanager.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using namespace std::chrono_literals;

constexpr uint8_t German = 0;
constexpr uint8_t English = 1;
constexpr uint8_t French = 2;

TEST(Hex, UpperCaseWithAtLeastFourDigits)
{
    // Four digits are a minimum, not a limit: 0x12345 keeps all five.
    const struct {
        uint32_t value;
        const char16_t* text;
    } cases[] = {{0x0, u"0000"},    {0x10, u"0010"},     {0xabc, u"0ABC"},
                 {0x9991, u"9991"}, {0x12345, u"12345"}, {0xFFFFFFFF, u"FFFFFFFF"}};
    for (const auto& c : cases)
        EXPECT_EQ(Hex(c.value), c.text) << c.value;
}

TEST(InitFailureText, ChosenByResultInTheCurrentLanguage)
{
    // 0x2000 has a wording of its own, while 0x0400 and 0x2002 fall to the one for undefined
    // errors.
    const struct {
        uint8_t language;
        uint32_t result;
        const char16_t* text;
    } cases[] = {
        {English, 0x1400, u"PCAN Hardware not located"},
        {English, 0x0200, u"PCAN Driver not located"},
        {German, 0x0200, u"PCAN Treiber nicht gefunden"},
        {English, 0x2000, u"ERROR on Init() PCAN: 2000H"},
        {French, 0x2000, u"ERREUR sur Init() USB PCAN2000H"},
        {English, 0x9991, u"UNDEFINED ERROR on Init() PCAN: 9991H"},
        {German, 0x0400, u"Unbekannter FEHLER bei Init() PCAN: 0400H"},
        {French, 0x2002, u"ERREUR NON DEFINIE sur Init() USB PCAN2002H"},
        // French has one text for a missing driver and missing hardware.
        {French, 0x0200, u"PCAN USB materiel pas localisé"},
        {French, 0x1400, u"PCAN USB materiel pas localisé"},
    };
    TLanguageManager language;
    for (const auto& c : cases) {
        language.SelectLanguage(c.language);
        EXPECT_EQ(InitFailureText(language, c.result), c.text) << c.result;
    }
}

TEST(BusErrorText, ShowsTheWaitAsPlainDecimalFields)
{
    TLanguageManager language;
    // No language has been selected yet, so this also shows that English is the default. The 900
    // microseconds are cut off, not rounded up.
    EXPECT_EQ(BusErrorText(language, 0x10, 2005ms + 900us), u"ERROR on PCAN Bus: 0010H \r\nhh:mm:sec:msec=0:0:2:5");
    language.SelectLanguage(German);
    // Hours are not carried into days, so 25 stays 25.
    EXPECT_EQ(BusErrorText(language, 0x8, 25h + 2min + 3s + 45ms),
              u"FEHLER auf PCAN Bus 0008H \r\nhh:mm:sec:msec=25:2:3:45");
}

} // namespace
} // namespace morvane
