/*
 * Copies one of three fixed text tables into the public strings of a TLanguageManager. The
 * constructor and each way of choosing a language end in Assign, which replaces the whole set of
 * strings, so nothing of the previous language is left over.
 */
#include "texts/languagemanager.h"

#include <array>

namespace morvane {
namespace {

// The tables below fill these pointers by position, and all have the same type, so two swapped
// entries still compile and show up only as wrong texts. A new field needs an entry at the same
// place in each table and a line in Assign; an entry left out at the end would be a null pointer,
// which a string must not be assigned from.
struct LanguageTexts {
    const char16_t* unknownGroup;
    const char16_t* unknownDevice;
    const char16_t* listCloseError;
    const char16_t* indexSearchError;
    const char16_t* hardwareNotFound;
    const char16_t* driverNotFound;
    const char16_t* initError;
    const char16_t* undefinedInitError;
    const char16_t* busError;
    const char16_t* driverLost;
};

// The German and English prefixes end in a blank; the French ones are followed
// directly by the code.
constexpr LanguageTexts GermanTexts = {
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

// Also the fallback for a language byte without a table, and the set a new manager starts with.
constexpr LanguageTexts EnglishTexts = {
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

constexpr LanguageTexts FrenchTexts = {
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

// By language byte: 0 German, 1 English, 2 French.
constexpr std::array<const LanguageTexts*, 3> TextsByLanguage = {&GermanTexts, &EnglishTexts, &FrenchTexts};

// The strings are copies, so changing a text in one manager touches neither the tables nor another
// manager.
void Assign(TLanguageManager& manager, const LanguageTexts& texts)
{
    manager.TextUnknownGroup = texts.unknownGroup;
    manager.TextUnknownDevice = texts.unknownDevice;
    manager.TextListCloseError = texts.listCloseError;
    manager.TextIndexSearchError = texts.indexSearchError;
    manager.TextHardwareNotFound = texts.hardwareNotFound;
    manager.TextDriverNotFound = texts.driverNotFound;
    manager.TextInitError = texts.initError;
    manager.TextUndefinedInitError = texts.undefinedInitError;
    manager.TextBusError = texts.busError;
    manager.TextDriverLost = texts.driverLost;
}

} // namespace

TLanguageManager::TLanguageManager()
{
    // Without this call the strings would start empty, since only Language has a default value in
    // the class.
    SelectLanguage(1);
}

void TLanguageManager::SelectLanguage(uint8_t language)
{
    Language = language;
    // Guards the array index: 2 is below the size of 3 and picks French, while 3 or 255 is not and
    // gets English.
    const bool known = language < TextsByLanguage.size();
    Assign(*this, known ? *TextsByLanguage[language] : EnglishTexts);
}

// Changes the texts only, as SetEnglish and SetFrench do: after SelectLanguage(2) and SetGerman()
// the texts are German and Language still reads 2.
void TLanguageManager::SetGerman()
{
    Assign(*this, GermanTexts);
}

void TLanguageManager::SetEnglish()
{
    Assign(*this, EnglishTexts);
}

void TLanguageManager::SetFrench()
{
    Assign(*this, FrenchTexts);
}

} // namespace morvane
