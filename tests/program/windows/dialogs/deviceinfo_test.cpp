// The device information dialog on the records of simulated instruments.
#include "dialogs/deviceinfo.h"
#include "program/support/modaldialog.h"
#include "program/windows/dialogfixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <chrono>

namespace morvane {
namespace {

using namespace test;

// A device window's three records.
struct TWindowRecords {
    // The empty braces set each record to zero. They also allow the tests to declare a const
    // TWindowRecords without an initialiser.
    TDeviceDescription Description{};
    TDeviceState State{};
    TDeviceSetup Setup{};
};

class DeviceInfoDialog : public DialogFixture {
protected:
    static TWindowRecords Fetched(int32_t node)
    {
        TWindowRecords records;
        // The library returns 0 for success. After a failure the caller gets the records as they
        // were left, normally zeros, and the test goes on with a recorded error.
        EXPECT_EQ(MorvaneGetDescription(node, &records.Description, &records.State, &records.Setup), 0);
        return records;
    }

    static QStringList Shown(const TDeviceInfo& dialog)
    {
        // The text ends with a line feed, so the list has an empty last entry; the expected lists
        // end with an empty string for that reason.
        return Child<QTextEdit>(dialog, "InfoText").toPlainText().split(QLatin1Char('\n'));
    }
};

QString StartText(const TDeviceState& state)
{
    // Widened to int because the format below expects int for each value.
    const int fields[6] = {state.StartDay,  state.StartMonth,  state.StartYear,
                           state.StartHour, state.StartMinute, state.StartSecond};
    // The year is not padded: a device that was never started gives "00.00.0 - 00:00:00".
    return QString::asprintf("%02d.%02d.%d - %02d:%02d:%02d", fields[0], fields[1], fields[2], fields[3], fields[4],
                             fields[5]);
}

TEST_F(DeviceInfoDialog, NarrowInstrumentAsFoundByTheScan)
{
    TProgramContext& context = StartIn(LanguageGerman);
    Scan();
    // Read after the scan, which has to find the instrument before its records can be asked for.
    const TWindowRecords records = Fetched(NarrowNode);
    TDeviceInfo dialog(context, nullptr, records.Description, records.State, records.Setup);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Geräteinformation"));
    const QString dashes(41, QLatin1Char('-'));
    // The lines between the sections hold one blank and are not empty. Labels are followed by one
    // or two tabs depending on their width, so that the values line up; the tabs are part of the
    // comparison.
    const QStringList expected{QStringLiteral("BEZEICHNUNG"),
                               dashes,
                               QStringLiteral(" Gruppe: \t\tMORVANE 73xx-Serie"),
                               QStringLiteral(" Typ: \t\tMORVANE 7321-0"),
                               QStringLiteral(" Seriennummer: \t1202"),
                               QStringLiteral(" "),
                               QStringLiteral("STATUS"),
                               dashes,
                               QStringLiteral(" Zustand: \t\tAUS"),
                               QString::fromUtf8(" Gültige Daten: \tNEIN"),
                               QString::fromUtf8(" Überlauf: \t\tNEIN"),
                               QStringLiteral(" Batterie leer: \tNEIN"),
                               QStringLiteral(" Startzeit: \t\t00.00.0 - 00:00:00"),
                               QStringLiteral(" Aufnahmezeit: \t0 sec"),
                               QStringLiteral(" "),
                               QStringLiteral("PARAMETER"),
                               dashes,
                               QString::fromUtf8(" Auflösung: \t10 Bit"),
                               QString::fromUtf8(" Verzögerung: \t1"),
                               QStringLiteral(" Kanalweite: \t8 Bit"),
                               QStringLiteral(" Offset: \t\t0"),
                               QStringLiteral(" Automode: \tAUS"),
                               QStringLiteral(" Voreinstellzeit: \t0 sec"),
                               QString()};
    EXPECT_EQ(Shown(dialog), expected);
}

TEST_F(DeviceInfoDialog, WideInstrumentAfterARunEndedByItsPresetTime)
{
    TProgramContext& context = StartIn(LanguageEnglish);
    Scan();
    // Each value comes back in the expected text: 11 Bit resolution, delay 3, channel width 32
    // Bit, offset 0, automode ON and a preset time of 30 sec.
    ASSERT_EQ(MorvaneDeviceSetup(WideNode, TDeviceSetup{11, 3, 32, 0, 1, 30}), 0);
    ASSERT_EQ(MorvaneDeviceStart(WideNode), 0);
    // Moves the simulated bus 45 seconds on, past the preset 30. The run has therefore ended by
    // itself: the state is OFF and the recording time is 30 sec, not 45.
    bus->advance(std::chrono::seconds(45));
    TSpectrumBuffer* spectrum = nullptr;
    ASSERT_EQ(MorvaneGetSpectrum(WideNode, 1, &spectrum), 0) << "as the window's Recall does";
    // Fetched after the run and the recall, so the records hold the finished state.
    const TWindowRecords records = Fetched(WideNode);
    TDeviceInfo dialog(context, nullptr, records.Description, records.State, records.Setup);
    dialog.show();
    const QString dashes(41, QLatin1Char('-'));
    // The start time cannot be written down in advance, so its line is put together from the same
    // record the dialog gets.
    const QStringList expected{QStringLiteral("NAME"),
                               dashes,
                               QStringLiteral(" Group: \t\tMORVANE 73xx-Serie"),
                               QStringLiteral(" Type: \t\tMORVANE 7331-1"),
                               QStringLiteral(" Serial number: \t1201"),
                               QStringLiteral(" "),
                               QStringLiteral("STATUS"),
                               dashes,
                               QStringLiteral(" State: \t\tOFF"),
                               QStringLiteral(" Data valid: \tYES"),
                               QStringLiteral(" Overflow: \t\tNO"),
                               QStringLiteral(" Battery empty: \tNO"),
                               QStringLiteral(" Starting time: \t\t") + StartText(records.State),
                               QStringLiteral(" Recording time: \t30 sec"),
                               QStringLiteral(" "),
                               QStringLiteral("PARAMETER"),
                               dashes,
                               QStringLiteral(" Resolution: \t11 Bit"),
                               QStringLiteral(" Delay: \t3"),
                               QStringLiteral(" Channel width: \t32 Bit"),
                               QStringLiteral(" Offset: \t\t0"),
                               QStringLiteral(" Automode: \tON"),
                               QStringLiteral(" Preset time: \t30 sec"),
                               QString()};
    EXPECT_EQ(Shown(dialog), expected);
    // Needed because StartText() would also turn an unset start time into matching text, and the
    // comparison above would then pass.
    EXPECT_NE(records.State.StartYear, 0) << "the start time is the computer's clock at the start";
}

TEST_F(DeviceInfoDialog, ShowsTheWindowsRecordsAsTheyAreWhenShown)
{
    TProgramContext& context = StartIn(LanguageFrench);
    TWindowRecords records;
    // The dialog goes on looking at the caller's records after construction, as the changes below
    // must appear in it. The records therefore have to outlive the dialog.
    TDeviceInfo dialog(context, nullptr, records.Description, records.State, records.Setup);
    EXPECT_EQ(Shown(dialog)[4], QString::fromUtf8(" Numéro de série: ")) << "labels only until shown";
    // Changed after construction but before show(), which is the moment the values are filled in.
    records.Description = {16, 3, 42};
    records.State.Running = 1;
    records.Setup.AutoMode = 1;
    dialog.show();
    const QStringList lines = Shown(dialog);
    EXPECT_EQ(lines[3], " Type: \t\tMORVANE 7311-1");
    EXPECT_EQ(lines[4], QString::fromUtf8(" Numéro de série: \t42"));
    EXPECT_EQ(lines[8], " Etat: \t\tON");
    EXPECT_EQ(lines[21], " Mode automatique: \tON");
}

TEST_F(DeviceInfoDialog, AnyLanguageButGermanAndFrenchIsEnglish)
{
    // Neither German nor French, so the title must be the English one.
    TProgramContext& context = StartIn(7);
    const TWindowRecords records;
    TDeviceInfo dialog(context, nullptr, records.Description, records.State, records.Setup);
    EXPECT_EQ(dialog.windowTitle(), "Device information");
    EXPECT_EQ(dialog.objectName(), "DeviceInfo");
}

TEST_F(DeviceInfoDialog, EveryLineIsVisibleInEachLanguageAndTheWindowKeepsItsSize)
{
    TWindowRecords records;
    // Large values make the lines as long as they can get, such as 65535 for the serial number and
    // 4294967295 for the last state field.
    records.Description = {17, 200, 65535};
    records.State = {1, 1, 1, 1, 65535, 12, 31, 23, 59, 59, 4294967295U};
    records.Setup = {12, 4, 32, 65535, 1, 16777215};
    for (uint8_t language : {LanguageGerman, LanguageEnglish, LanguageFrench}) {
        // Converted to int because a uint8_t would be printed as a character.
        SCOPED_TRACE(int{language});
        TProgramContext& context = StartIn(language);
        TDeviceInfo dialog(context, nullptr, records.Description, records.State, records.Setup);
        dialog.show();
        // Lets pending layout events run; before that the scroll bars may not have their final
        // range.
        QApplication::processEvents();
        const auto& text = Child<QTextEdit>(dialog, "InfoText");
        EXPECT_TRUE(text.isReadOnly());
        // A maximum of 0 means there is nothing to scroll, so the whole text fits into the view.
        EXPECT_EQ(text.horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(text.verticalScrollBar()->maximum(), 0);
        EXPECT_GE(text.width(), 316 - 4);
        // Equal smallest and largest sizes mean that the user cannot resize the window.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    }
}

// Where the text shows each value: its x in the laid-out line, against where
// the dialog's font metrics end its label.
struct TValuePlace {
    qreal LabelEnd;
    qreal ValueStart;
};

TValuePlace PlaceOfValue(const QTextEdit& text, int line)
{
    const QTextBlock block = text.document()->findBlockByNumber(line);
    const QString shown = block.text();
    const qsizetype tab = shown.indexOf(QLatin1Char('\t'));
    // Takes the first laid-out line of the block, which is the whole text only as long as the line
    // is not wrapped.
    const QTextLine laidOut = block.layout()->lineAt(0);
    return {laidOut.cursorToX(0) + QFontMetricsF(text.font()).horizontalAdvance(shown.left(tab)),
            laidOut.cursorToX(static_cast<int>(tab + TabsBeforeValue[line]))};
}

TEST_F(DeviceInfoDialog, EveryValueStartsInOneColumnInEachLanguageAndFont)
{
    TWindowRecords records;
    records.Description = {16, 5, 1201};
    records.State = {1, 1, 0, 0, 2024, 1, 2, 3, 4, 5, 3600};
    records.Setup = {12, 4, 32, 224, 1, 600};
    // The fonts differ in width, size and weight, so fixed tab positions that suit one of them
    // would fail with another. Each font is tried in three languages, which makes twelve rounds.
    QFont serif(QStringLiteral("Liberation Serif"));
    serif.setPixelSize(17);
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setPixelSize(11);
    QFont bold = QApplication::font();
    bold.setBold(true);
    bold.setPixelSize(20);
    for (const QFont& font : {QApplication::font(), serif, mono, bold}) {
        for (uint8_t language : {LanguageGerman, LanguageEnglish, LanguageFrench}) {
            SCOPED_TRACE(font.toString().toStdString() + " language " + std::to_string(language));
            TProgramContext& context = StartIn(language);
            TDeviceInfo dialog(context, nullptr, records.Description, records.State, records.Setup);
            // Set after construction and before show(), so the columns must follow the dialog's
            // font and not the one it was created with.
            dialog.setFont(font);
            dialog.show();
            QApplication::processEvents();
            const auto& text = Child<QTextEdit>(dialog, "InfoText");
            // The first line with a value gives the column that the others are compared with.
            const qreal column = PlaceOfValue(text, 2).ValueStart;
            for (int line = 0; line < DeviceInfoLineCount; ++line) {
                // Headings, dashes and separating lines have no value, so there is no place to
                // measure.
                if (TabsBeforeValue[line] == 0) {
                    continue;
                }
                const TValuePlace place = PlaceOfValue(text, line);
                EXPECT_EQ(place.ValueStart, column) << "line " << line;
                // Keeps at least two pixels between label and value. If a label ran past its tab
                // stop, the value would move to the next one and fail the comparison above.
                EXPECT_GE(place.ValueStart, place.LabelEnd + 2) << "line " << line;
            }
            EXPECT_EQ(text.horizontalScrollBar()->maximum(), 0);
        }
    }
}

TEST_F(DeviceInfoDialog, EscapeClosesItWhicheverControlHasTheFocus)
{
    TProgramContext& context = StartIn(LanguageEnglish);
    const TWindowRecords records;
    TDeviceInfo dialog(context, nullptr, records.Description, records.State, records.Setup);
    bool escaped = false;
    WhenModal<TDeviceInfo>([&escaped](TDeviceInfo& shown) {
        auto& text = Child<QTextEdit>(shown, "InfoText");
        // The text field takes the focus and gets the key first, so the test covers the case where
        // Escape has to pass through a child to reach the dialog.
        text.setFocus();
        QTest::keyClick(&text, Qt::Key_Escape);
        escaped = true;
    });
    dialog.exec();
    // Proves that the hook ran, because a dialog that had never opened would be invisible as well.
    EXPECT_TRUE(escaped);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace morvane
