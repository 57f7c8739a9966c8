/*
 * Builds the device information as parallel arrays indexed by line number, 0 to 23. The three
 * value functions fill one array from the instrument's records, DeviceInfoLines joins it to a
 * language's labels with the TABs that TabsBeforeValue prescribes, and DeviceInfoTabStops measures
 * the same labels to place those TABs. Labels, values and TAB counts meet only through the index,
 * so a line that moves must move in all of them and in every language.
 */
#include "dialogs/deviceinfotext.h"

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

// The text tables below copy DashLine and Blank during static initialisation, which runs from top
// to bottom within a file, so both must stay above the tables.
const QString DashLine(41, QLatin1Char('-'));
const QString Blank = QStringLiteral(" ");
constexpr QChar Tab = QLatin1Char('\t');
const QString SecondsSuffix = QStringLiteral(" sec");
const QString BitSuffix = QStringLiteral(" Bit");
const QString DateTimeSeparator = QStringLiteral(" - ");
constexpr int LastLine = DeviceInfoLineCount - 1;

// Any non-zero byte counts as yes, not just 1. The result refers into texts and lives as long as
// that does.
const QString& YesNo(const TDeviceInfoTexts& texts, uint8_t flag)
{
    return flag != 0 ? texts.YesWord : texts.NoWord;
}

const QString& OnOff(const TDeviceInfoTexts& texts, uint8_t flag)
{
    return flag != 0 ? texts.OnWord : texts.OffWord;
}

using TValues = std::array<QString, DeviceInfoLineCount>;

// The indexes are line numbers of the text tables: 2 is the group, 3 the type, 4 the serial
// number. Entries that none of the three functions sets stay empty, which suits headings, dash
// lines and blank lines.
void DescriptionValues(TValues& values, const TDeviceNames& names, const TDeviceDescription& description)
{
    const uint16_t serialNumber = description.SerialNumber;
    values[2] = names.Group;
    values[3] = names.Type;
    values[4] = QString::number(serialNumber);
}

void StateValues(TValues& values, const TDeviceInfoTexts& texts, const TDeviceState& state)
{
    const uint32_t recordingTime = state.RecordingTime;
    values[8] = OnOff(texts, state.Running);
    values[9] = YesNo(texts, state.DataValid);
    values[10] = YesNo(texts, state.Overflow);
    values[11] = YesNo(texts, state.BatteryLow);
    values[12] = StartDateText(state) + DateTimeSeparator + StartTimeText(state);
    values[13] = QString::number(recordingTime) + SecondsSuffix;
}

void SetupValues(TValues& values, const TDeviceInfoTexts& texts, const TDeviceSetup& setup)
{
    const uint16_t offset = setup.Offset;
    const uint32_t presetTime = setup.PresetTime;
    values[17] = QString::number(setup.Resolution) + BitSuffix;
    values[18] = QString::number(setup.DelayTime);
    values[19] = QString::number(setup.ChannelWidth) + BitSuffix;
    values[20] = QString::number(offset);
    values[21] = OnOff(texts, setup.AutoMode);
    values[22] = QString::number(presetTime) + SecondsSuffix;
}

} // namespace

const TDeviceInfoTexts DeviceInfoGerman = {
    QStringLiteral("Geräteinformation"),
    QStringLiteral("JA"),
    QStringLiteral("NEIN"),
    QStringLiteral("EIN"),
    QStringLiteral("AUS"),
    {QStringLiteral("BEZEICHNUNG"),
     DashLine,
     QStringLiteral(" Gruppe: "),
     QStringLiteral(" Typ: "),
     QStringLiteral(" Seriennummer: "),
     Blank,
     QStringLiteral("STATUS"),
     DashLine,
     QStringLiteral(" Zustand: "),
     QStringLiteral(" Gültige Daten: "),
     QStringLiteral(" Überlauf: "),
     QStringLiteral(" Batterie leer: "),
     QStringLiteral(" Startzeit: "),
     QStringLiteral(" Aufnahmezeit: "),
     Blank,
     QStringLiteral("PARAMETER"),
     DashLine,
     QStringLiteral(" Auflösung: "),
     QStringLiteral(" Verzögerung: "),
     QStringLiteral(" Kanalweite: "),
     QStringLiteral(" Offset: "),
     QStringLiteral(" Automode: "),
     QStringLiteral(" Voreinstellzeit: "),
     Blank},
};

const TDeviceInfoTexts DeviceInfoEnglish = {
    QStringLiteral("Device information"),
    QStringLiteral("YES"),
    QStringLiteral("NO"),
    QStringLiteral("ON"),
    QStringLiteral("OFF"),
    {QStringLiteral("NAME"),
     DashLine,
     QStringLiteral(" Group: "),
     QStringLiteral(" Type: "),
     QStringLiteral(" Serial number: "),
     Blank,
     QStringLiteral("STATUS"),
     DashLine,
     QStringLiteral(" State: "),
     QStringLiteral(" Data valid: "),
     QStringLiteral(" Overflow: "),
     QStringLiteral(" Battery empty: "),
     QStringLiteral(" Starting time: "),
     QStringLiteral(" Recording time: "),
     Blank,
     QStringLiteral("PARAMETER"),
     DashLine,
     QStringLiteral(" Resolution: "),
     QStringLiteral(" Delay: "),
     QStringLiteral(" Channel width: "),
     QStringLiteral(" Offset: "),
     QStringLiteral(" Automode: "),
     QStringLiteral(" Preset time: "),
     Blank},
};

const TDeviceInfoTexts DeviceInfoFrench = {
    QStringLiteral("Information appareil"),
    QStringLiteral("OUI"),
    QStringLiteral("NON"),
    QStringLiteral("ON"),
    QStringLiteral("OFF"),
    {QStringLiteral("NOM"),
     DashLine,
     QStringLiteral(" Groupe: "),
     QStringLiteral(" Type: "),
     QStringLiteral(" Numéro de série: "),
     Blank,
     QStringLiteral("STATUT"),
     DashLine,
     QStringLiteral(" Etat: "),
     QStringLiteral(" Données valides: "),
     QStringLiteral(" Surcharge: "),
     QStringLiteral(" Batterie vide: "),
     QStringLiteral(" Heure départ: "),
     QStringLiteral(" Temps d'enregistrement: "),
     Blank,
     QStringLiteral("PARAMETRES"),
     DashLine,
     QStringLiteral(" Résolution: "),
     QStringLiteral(" Délai: "),
     QStringLiteral(" Largeur voie: "),
     QStringLiteral(" Derive: "),
     QStringLiteral(" Mode automatique: "),
     QStringLiteral(" Temps préétabli: "),
     Blank},
};

// The values are collected first and joined afterwards, so the order of the three calls does not
// matter; each writes its own range of lines.
QStringList DeviceInfoLines(const TDeviceInfoTexts& texts, const TDeviceNames& names, const TDeviceInfoRecords& records)
{
    TValues values;
    DescriptionValues(values, names, records.Description);
    StateValues(values, texts, records.State);
    SetupValues(values, texts, records.Setup);
    QStringList lines;
    for (int line = 0; line < DeviceInfoLineCount; ++line) {
        const int tabs = TabsBeforeValue[line];
        lines << (tabs == 0 ? texts.Lines[line] : texts.Lines[line] + QString(tabs, Tab) + values[line]);
    }
    lines[LastLine].clear();
    return lines;
}

// The metrics must belong to the font the text is drawn in, or long labels may run past the stops.
// With a widest label of 100 and an average character width of 6, the column lies at 106 and the
// stop before it at 103.
TDeviceInfoTabStops DeviceInfoTabStops(const TDeviceInfoTexts& texts, const QFontMetricsF& metrics)
{
    qreal widestLabel = 0;
    for (int line = 0; line < DeviceInfoLineCount; ++line) {
        // Headings and dash lines have no value beside them, so a long dash line does not push the
        // column to the right.
        if (TabsBeforeValue[line] > 0) {
            widestLabel = std::max(widestLabel, metrics.horizontalAdvance(texts.Lines[line]));
        }
    }
    const qreal gap = metrics.averageCharWidth();
    const QTextOption::Tab column(std::ceil(widestLabel + gap), QTextOption::LeftTab);
    // Half a gap before the column is still past the widest label. The first TAB of any label
    // therefore lands here and the second in the column; were this stop left of a label's end, the
    // first TAB would skip it and the second overshoot the column.
    const QTextOption::Tab beforeColumn(column.position - gap / 2, QTextOption::LeftTab);
    TDeviceInfoTabStops stops;
    for (int line = 0; line < DeviceInfoLineCount; ++line) {
        if (TabsBeforeValue[line] == 2) {
            stops[line] = {beforeColumn, column};
        } else if (TabsBeforeValue[line] == 1) {
            stops[line] = {column};
        }
    }
    return stops;
}

} // namespace morvane
