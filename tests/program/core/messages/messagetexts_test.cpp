/*
 * Checks the table of message texts in German, English and French: that it fills completely, that
 * the language byte picks the right set and that a switch leaves nothing behind from the language
 * before. A table starts empty and is filled either by the routine of one language or by
 * SelectMessageTexts, which chooses by number. Tables filled directly serve as the reference for
 * tables filled by a switch. The last test compares chosen entries letter by letter, as messages
 * are built by joining them.
 */
#include "messages/messagetexts.h"

#include "settings/language.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// The literals hold umlauts and accents as UTF-8 bytes, so they have to be decoded as such before
// they are compared.
QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(MessageTexts, EmptyUntilFilledThenEveryEntryHoldsText)
{
    TMessageTexts texts;
    EXPECT_TRUE(texts[MsgConfirmClose].isEmpty());
    for (const uint8_t language : {LanguageGerman, LanguageEnglish, LanguageFrench}) {
        texts.SelectMessageTexts(language);
        // Walks the entries by number, which relies on them running from 0 to MessageTextCount
        // without gaps. An entry left out in one language shows up here as an empty text.
        for (int entry = 0; entry < MessageTextCount; ++entry) {
            EXPECT_FALSE(texts[static_cast<TMessageText>(entry)].isEmpty()) << int(language) << " " << entry;
        }
    }
}

struct TLanguageCase {
    uint8_t Language;
    const char* ConfirmClose;
};

// 3 lies just past the known languages and 255 is the largest value a byte can hold; both fall
// back to English instead of leaving the table empty or unchanged.
const TLanguageCase LanguageCases[] = {
    {0, "Soll MORVANE Control beendet werden?"},     {1, "Do you want to close MORVANE Control?"},
    {2, "Voulez-vous fermer le contrôle MORVANE ?"}, {3, "Do you want to close MORVANE Control?"},
    {255, "Do you want to close MORVANE Control?"},
};

TEST(MessageTexts, LanguageByteChoosesTheTableEnglishForUnknownValues)
{
    TMessageTexts texts;
    for (const TLanguageCase& c : LanguageCases) {
        texts.SelectMessageTexts(c.Language);
        EXPECT_EQ(texts[MsgConfirmClose], Utf8(c.ConfirmClose)) << int(c.Language);
    }
}

TEST(MessageTexts, SwitchingReplacesEveryEntry)
{
    // The two reference tables are filled once and never switched, so they can't carry leftovers
    // themselves.
    TMessageTexts french;
    french.FillMessageTextsFrench();
    TMessageTexts german;
    german.FillMessageTextsGerman();
    TMessageTexts texts;
    texts.FillMessageTextsFrench();
    // The table is full of French texts at this point. An entry the German set failed to overwrite
    // would still be French and differ from the reference.
    texts.SelectMessageTexts(LanguageGerman);
    for (int entry = 0; entry < MessageTextCount; ++entry) {
        const auto id = static_cast<TMessageText>(entry);
        EXPECT_EQ(texts[id], german[id]) << entry;
    }
    texts.SelectMessageTexts(LanguageFrench);
    // Selecting the same language twice must give the same texts as selecting it once; texts
    // appended instead of replaced would be doubled here.
    texts.SelectMessageTexts(LanguageFrench);
    for (int entry = 0; entry < MessageTextCount; ++entry) {
        const auto id = static_cast<TMessageText>(entry);
        EXPECT_EQ(texts[id], french[id]) << entry;
    }
}

struct TTextCase {
    TMessageText Entry;
    const char* German;
    const char* English;
    const char* French;
};

// Texts whose blanks, line breaks or letters are easy to get wrong, and the
// entries that repeat others.
const TTextCase TextCases[] = {
    {MsgErrorOnDevice, "Fehler bei Gerät ", "Error on device  ", "Erreur appareil "},
    {MsgErrorCodeLine, "\r\nFehlercode: ", "\r\nErrorcode: ", "\r\nCode erreur: "},
    {MsgCalibrationInvalid, "Die Kalibrierung ist nicht korrekt.\r\nÜberprüfen Sie die Einträge.",
     "The calibration is not correct.\r\nCheck your entries.", "Etalonnage incorrect.\r\nVérifiez vos données."},
    {MsgPathsFrom, " von:   ", " from:   ", " de:   "},
    {MsgPathsTo, " nach:  ", " to:     ", " vers:  "},
    {MsgConvertFrom, " von:   ", " from:   ", " de:   "},
    {MsgConvertTo, " nach:  ", " to:     ", " vers:  "},
    {MsgConversionImpossible, "Konvertierung nicht möglich.", "Conversion impossible.", "Conversion impossible."},
    {MsgConversionNotPossible, "Konvertierung nicht möglich.", "Conversion not possible.", "Conversion impossible."},
    {MsgParameterFaulty, "Parameter fehlerhaft", "Parameter faulty", "Paramètres par défaut"},
    {MsgInitWaitNotApplied, "aber nicht eingestellt. Tatsächlich beenden?", "but not applied. Really finish?",
     "pas appliqué. Reellement terminé ?"},
    {MsgReadTimeoutNotApplied, "aber nicht eingestellt. Tatsächlich beenden?", "but not applied. Really finish?",
     "pas appliqué. Reellement terminé ?"},
    {MsgCalibrationOfDevice, "die Kalibrierung für Gerät #", "the calibration of device #", "etalonnage appareil #"},
    {MsgCanHardwareMissing, "Die CAN-USB-Hardware steht nicht zur Verfügung.", "The CAN-USB-Hardware is not available.",
     "Le port USB-CAN n'est pas disponible."},
};

TEST(MessageTexts, TextsAreExactToTheBlank)
{
    TMessageTexts german;
    german.FillMessageTextsGerman();
    TMessageTexts english;
    english.FillMessageTextsEnglish();
    TMessageTexts french;
    french.FillMessageTextsFrench();
    for (const TTextCase& c : TextCases) {
        // The English text labels a failure in any of the three languages.
        SCOPED_TRACE(c.English);
        EXPECT_EQ(german[c.Entry], Utf8(c.German));
        EXPECT_EQ(english[c.Entry], Utf8(c.English));
        EXPECT_EQ(french[c.Entry], Utf8(c.French));
    }
}

} // namespace
} // namespace morvane
