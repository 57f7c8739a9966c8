// The lines of the device information, in each language, without a window.
#include "dialogs/deviceinfotext.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace morvane {
namespace {

// The first name fills the group line and the second the type line. Both are data, not text to
// translate, so they read the same in all three languages.
const TDeviceNames Names{QStringLiteral("MORVANE 73xx-Serie"), QStringLiteral("MORVANE 7321-0")};
// The rule under each section heading is 41 dashes long.
const QString Dashes(41, QLatin1Char('-'));

// Builds the expected list from plain literals. They are decoded as UTF-8, which keeps the umlauts
// and accents, and their TABs stay as they are, because the number of TABs in a line is part of
// what is compared.
QStringList Expected(std::initializer_list<const char*> lines)
{
    QStringList result;
    for (const char* line : lines) {
        result << QString::fromUtf8(line);
    }
    // Works in place on every entry; an entry without the mark stays unchanged.
    result.replaceInStrings(QStringLiteral("<dashes>"), Dashes);
    return result;
}

TEST(DeviceInfoLines, GermanWithEveryFlagSet)
{
    // Of these three numbers only the last is printed, as the serial number. The channel width of
    // 16 Bit comes from the setup, as the English case shows: there the description still has 16
    // but the line reads 32 Bit.
    const TDeviceDescription description{16, 1, 42};
    // Four flags, then year, month, day, hour, minute and second, then the recording time in
    // seconds. The line turns the date round and pads to two digits: 2015, 3, 5, 9, 7, 45 becomes
    // 05.03.2015 - 09:07:45.
    const TDeviceState state{1, 1, 1, 1, 2015, 3, 5, 9, 7, 45, 3600};
    // In the order of the lines under PARAMETER: resolution, delay, channel width, offset,
    // automode flag, preset time.
    const TDeviceSetup setup{10, 2, 16, 224, 1, 600};
    // The sections are parted by a line holding one space, while the last entry is an empty
    // string. It counts as a line too and brings the list to 24.
    EXPECT_EQ(DeviceInfoLines(DeviceInfoGerman, Names, {description, state, setup}),
              Expected({"BEZEICHNUNG",
                        "<dashes>",
                        " Gruppe: \t\tMORVANE 73xx-Serie",
                        " Typ: \t\tMORVANE 7321-0",
                        " Seriennummer: \t42",
                        " ",
                        "STATUS",
                        "<dashes>",
                        " Zustand: \t\tEIN",
                        " Gültige Daten: \tJA",
                        " Überlauf: \t\tJA",
                        " Batterie leer: \tJA",
                        " Startzeit: \t\t05.03.2015 - 09:07:45",
                        " Aufnahmezeit: \t3600 sec",
                        " ",
                        "PARAMETER",
                        "<dashes>",
                        " Auflösung: \t10 Bit",
                        " Verzögerung: \t2",
                        " Kanalweite: \t16 Bit",
                        " Offset: \t\t224",
                        " Automode: \tEIN",
                        " Voreinstellzeit: \t600 sec",
                        ""}));
}

TEST(DeviceInfoLines, EnglishWithEveryFlagClear)
{
    const TDeviceDescription description{16, 5, 1201};
    // A second of 0 must still print as 00, whereas the recording time of 0 prints as a single
    // digit.
    const TDeviceState state{0, 0, 0, 0, 1998, 12, 31, 23, 59, 0, 0};
    // Zeros are printed as values and do not drop their line: offset 0 gives "0" and preset time 0
    // gives "0 sec".
    const TDeviceSetup setup{12, 4, 32, 0, 0, 0};
    EXPECT_EQ(DeviceInfoLines(DeviceInfoEnglish, Names, {description, state, setup}),
              Expected({"NAME",
                        "<dashes>",
                        " Group: \t\tMORVANE 73xx-Serie",
                        " Type: \t\tMORVANE 7321-0",
                        " Serial number: \t1201",
                        " ",
                        "STATUS",
                        "<dashes>",
                        " State: \t\tOFF",
                        " Data valid: \tNO",
                        " Overflow: \t\tNO",
                        " Battery empty: \tNO",
                        " Starting time: \t\t31.12.1998 - 23:59:00",
                        " Recording time: \t0 sec",
                        " ",
                        "PARAMETER",
                        "<dashes>",
                        " Resolution: \t12 Bit",
                        " Delay: \t4",
                        " Channel width: \t32 Bit",
                        " Offset: \t\t0",
                        " Automode: \tOFF",
                        " Preset time: \t0 sec",
                        ""}));
}

TEST(DeviceInfoLines, FrenchSaysOnAndOffAsEnglishDoes)
{
    const TDeviceDescription description{16, 1, 65535};
    // The overflow flag is 2 here and must read OUI, so anything other than 0 counts as set.
    // 4294967295 is the largest unsigned 32-bit number; handled as signed it would print as -1.
    const TDeviceState state{1, 0, 2, 0, 2024, 1, 2, 3, 4, 5, 4294967295U};
    // 65535 and 16777215 are the largest values of 16 and 24 bits. They must come out as plain
    // digits, with no sign and no group separators.
    const TDeviceSetup setup{8, 1, 8, 65535, 1, 16777215};
    EXPECT_EQ(DeviceInfoLines(DeviceInfoFrench, Names, {description, state, setup}),
              Expected({"NOM",
                        "<dashes>",
                        " Groupe: \t\tMORVANE 73xx-Serie",
                        " Type: \t\tMORVANE 7321-0",
                        " Numéro de série: \t65535",
                        " ",
                        "STATUT",
                        "<dashes>",
                        " Etat: \t\tON",
                        " Données valides: \tNON",
                        " Surcharge: \t\tOUI",
                        " Batterie vide: \tNON",
                        " Heure départ: \t\t02.01.2024 - 03:04:05",
                        " Temps d'enregistrement: \t4294967295 sec",
                        " ",
                        "PARAMETRES",
                        "<dashes>",
                        " Résolution: \t8 Bit",
                        " Délai: \t1",
                        " Largeur voie: \t8 Bit",
                        " Derive: \t\t65535",
                        " Mode automatique: \tON",
                        " Temps préétabli: \t16777215 sec",
                        ""}));
}

// Where left tab stops take the text after a label of this width and tabs TABs.
qreal ValueStart(qreal labelWidth, int tabs, const QList<QTextOption::Tab>& stops)
{
    qreal x = labelWidth;
    for (int tab = 0; tab < tabs; ++tab) {
        // A stop exactly at x does not count, so each TAB moves the text forward. The first match
        // in list order is taken, which needs stops in rising order: a label 50 wide with stops at
        // 30, 60 and 90 goes to 60 with one TAB and to 90 with two.
        const auto next =
            std::find_if(stops.begin(), stops.end(), [x](const QTextOption::Tab& stop) { return stop.position > x; });
        if (next == stops.end()) {
            // No stop is left for this TAB. -1 can never pass for a column, because the column
            // must lie to the right of the widest label.
            return -1;
        }
        x = next->position;
    }
    return x;
}

TEST(DeviceInfoLines, TheTabStopsTakeEveryValueOfALanguageToOneColumn)
{
    // The stops and the label widths below must be measured with the same font, or the columns
    // would not meet.
    const QFontMetricsF metrics(QApplication::font());
    for (const TDeviceInfoTexts* texts : {&DeviceInfoGerman, &DeviceInfoEnglish, &DeviceInfoFrench}) {
        SCOPED_TRACE(texts->Caption.toStdString());
        const TDeviceInfoTabStops stops = DeviceInfoTabStops(*texts, metrics);
        qreal widestLabel = 0;
        // The set compares exactly, so even a rounding difference between two lines would show up
        // as a second column.
        std::set<qreal> columns;
        for (int line = 0; line < DeviceInfoLineCount; ++line) {
            const int tabs = TabsBeforeValue[line];
            // Each TAB in a line needs its own stop. A line without TABs has no value to line up
            // and is left out of the columns.
            EXPECT_EQ(stops[line].size(), tabs) << line;
            if (tabs == 0) {
                continue;
            }
            const qreal labelWidth = metrics.horizontalAdvance(texts->Lines[line]);
            widestLabel = std::max(widestLabel, labelWidth);
            columns.insert(ValueStart(labelWidth, tabs, stops[line]));
        }
        // Stops the test here if the set is empty, since the next checks read its first element.
        ASSERT_EQ(columns.size(), 1U);
        EXPECT_GT(*columns.begin(), widestLabel);
        // The gap after the widest label stays narrow: with a label 120 wide and an average
        // character of 7, the column must lie between 120 and 141.
        EXPECT_LT(*columns.begin(), widestLabel + 3 * metrics.averageCharWidth());
    }
}

TEST(DeviceInfoLines, EveryLanguageHasTheCaptionWordsAndTwentyFourLines)
{
    struct TCase {
        const TDeviceInfoTexts& Texts;
        const char* Caption;
        const char* Words[4]; // yes, no, on, off
    };
    const TCase cases[] = {
        {DeviceInfoGerman, "Geräteinformation", {"JA", "NEIN", "EIN", "AUS"}},
        {DeviceInfoEnglish, "Device information", {"YES", "NO", "ON", "OFF"}},
        {DeviceInfoFrench, "Information appareil", {"OUI", "NON", "ON", "OFF"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(c.Texts.Caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(c.Texts.YesWord, QString::fromUtf8(c.Words[0]));
        EXPECT_EQ(c.Texts.NoWord, QString::fromUtf8(c.Words[1]));
        EXPECT_EQ(c.Texts.OnWord, QString::fromUtf8(c.Words[2]));
        EXPECT_EQ(c.Texts.OffWord, QString::fromUtf8(c.Words[3]));
        // Empty device data must still give the full number of lines; none is dropped for lack of
        // a value.
        EXPECT_EQ(DeviceInfoLines(c.Texts, Names, {{}, {}, {}}).size(), DeviceInfoLineCount);
    }
}

} // namespace
} // namespace morvane
