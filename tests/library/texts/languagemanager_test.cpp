/*
 * Checks that the language manager fills its ten texts as a set for each language, and how the
 * language byte relates to them. TextsOf copies the texts into an array in a fixed order, and the
 * expected tables follow the same order, so one comparison covers a whole language. Choosing by
 * byte sets both byte and texts, while the direct setters change the texts only.
 */
#include "texts/languagemanager.h"

#include <gtest/gtest.h>

#include <array>

namespace morvane {
namespace {

using Texts = std::array<std::u16string, 10>;

// The order here must match that of the three tables below; a text moved in one place only would
// be compared with the wrong entry.
Texts TextsOf(const TLanguageManager& m)
{
    return {m.TextUnknownGroup,     m.TextUnknownDevice,  m.TextListCloseError, m.TextIndexSearchError,
            m.TextHardwareNotFound, m.TextDriverNotFound, m.TextInitError,      m.TextUndefinedInitError,
            m.TextBusError,         m.TextDriverLost};
}

// The comparison is exact, so the blanks at the end of some texts count as well.
const Texts German = {
    u"Unbekannte Gerätegruppe",
    u"Unbekanntes Gerät",
    u"FEHLER bei Abbau Geräteliste - Index",
    u"FEHLER bei Indexsuche",
    u"PCAN Hardware nicht gefunden",
    u"PCAN Treiber nicht gefunden",
    u"FEHLER bei Init() PCAN: ",
    u"Unbekannter FEHLER bei Init() PCAN: ",
    u"FEHLER auf PCAN Bus ",
    u"PCAN Treiber fehlt",
};
const Texts English = {
    u"Unknown device group",
    u"Unknown device",
    u"ERROR on closing device list - Index",
    u"ERROR on searching index",
    u"PCAN Hardware not located",
    u"PCAN Driver not located",
    u"ERROR on Init() PCAN: ",
    u"UNDEFINED ERROR on Init() PCAN: ",
    u"ERROR on PCAN Bus: ",
    u"PCAN Driver lost",
};
const Texts French = {
    u"Groupe inconnu de appareil",
    u"Appareil inconnu",
    u"ERREUR fermeture liste appareil - index",
    u"ERREUR recherche index",
    u"PCAN USB materiel pas localisé",
    u"PCAN USB materiel pas localisé",
    u"ERREUR sur Init() USB PCAN",
    u"ERREUR NON DEFINIE sur Init() USB PCAN",
    u"ERREUR sur Bus USB PCAN",
    u"PCAN USR driver perdu",
};

TEST(LanguageManager, StartsInEnglish)
{
    const TLanguageManager manager;
    EXPECT_EQ(manager.Language, 1);
    EXPECT_EQ(TextsOf(manager), English);
}

TEST(LanguageManager, SelectsByLanguageByteAndKeepsTheByte)
{
    const struct {
        uint8_t language;
        // Bytes other than 0 and 2 give the English texts, yet the byte is kept as given: 255
        // stays 255 and is not turned into 1.
        const Texts& texts;
    } cases[] = {{0, German}, {2, French}, {1, English}, {3, English}, {255, English}};
    TLanguageManager manager;
    for (const auto& c : cases) {
        manager.SelectLanguage(c.language);
        EXPECT_EQ(manager.Language, c.language);
        EXPECT_EQ(TextsOf(manager), c.texts) << int(c.language);
    }
}

TEST(LanguageManager, SettersFillTheTextsAndLeaveTheByte)
{
    TLanguageManager manager;
    // The value 7 is none of the three language numbers, so a setter that stored its own number
    // would be noticed at the end.
    manager.SelectLanguage(7);
    manager.SetGerman();
    EXPECT_EQ(TextsOf(manager), German);
    manager.SetFrench();
    EXPECT_EQ(TextsOf(manager), French);
    manager.SetEnglish();
    EXPECT_EQ(TextsOf(manager), English);
    EXPECT_EQ(manager.Language, 7);
}

} // namespace
} // namespace morvane
