/*
 * Checks the two functions that turn CAN values into text, and then the diagnosis window that
 * shows such values. The window is built on a started program, and its read-only fields are
 * gathered into one TDiagnosisValues, so that a single comparison covers the whole window. One
 * fixture starts the program on a simulated bus and the other without an adapter, which gives the
 * failed picture. The window reports the last CAN call made before it, so whatever a test does
 * between Start() and the construction changes what is expected.
 */
#include "dialogs/candiagnosis.h"
#include "dialogs/candiagnosisformat.h"

#include "program/support/modaldialog.h"
#include "program/windows/dialogfixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <ostream>

namespace morvane {
namespace {

TEST(BaudRateText, NamesTheKnownCodesAndShowsOthersInHexadecimal)
{
    struct TCase {
        uint16_t Code;
        const char* Shown;
    };
    // A code must match exactly to get a name: 0x001C gives "500 kBit/s", but its neighbour 0x001D
    // gives "001DH". Other codes are written with four upper-case digits, padded with zeros, as
    // 0x0005 gives "0005H".
    const TCase cases[] = {
        {0x0014, "1 MBit/s"},   {0x001C, "500 kBit/s"}, {0x011C, "250 kBit/s"}, {0x031C, "125 kBit/s"},
        {0x432F, "100 kBit/s"}, {0x472F, "50 kBit/s"},  {0x532F, "20 kBit/s"},  {0x672F, "10 kBit/s"},
        {0x7F7F, "5 kBit/s"},   {0x1234, "1234H"},      {0x0005, "0005H"},      {0x0000, "0000H"},
        {0xFFFF, "FFFFH"},      {0x001D, "001DH"},
    };
    for (const TCase& c : cases) {
        // The code is added to the message because several cases could otherwise not be told
        // apart; it is printed in decimal.
        EXPECT_EQ(BaudRateText(c.Code), QLatin1String(c.Shown)) << c.Code;
    }
}

TEST(VersionInfoLines, OneTrimmedLinePerLineFeedThenTheRest)
{
    // The trailing blank is deliberate in the comparison: this text is handed back as it is,
    // without the trimming that lines of the version text get.
    const QString missing = QStringLiteral("nicht verfügbar ");
    struct TCase {
        QString Text;
        QStringList Lines;
    };
    // A rest behind the last line feed makes a line if it holds any character before trimming.
    // "A\nB\n" has an empty rest and gives two lines, while "A\n  " has a rest of two blanks and
    // gives "A" and an empty line. Empty lines in front are kept, control characters are trimmed
    // like blanks, and the replacement text appears only for an empty input.
    const TCase cases[] = {
        {QStringLiteral("A\nB\n"), {QStringLiteral("A"), QStringLiteral("B")}},
        {QStringLiteral("A\n B "), {QStringLiteral("A"), QStringLiteral("B")}},
        {QString(), {missing}},
        {QStringLiteral("A\r\nB\r\n"), {QStringLiteral("A"), QStringLiteral("B")}},
        {QStringLiteral("\n\nA"), {QString(), QString(), QStringLiteral("A")}},
        {QStringLiteral("\t x \x01"), {QStringLiteral("x")}},
        {QStringLiteral("A\n  "), {QStringLiteral("A"), QString()}},
        {QStringLiteral("\n"), {QString()}},
        {QStringLiteral("PCAN-USB \u00e9 v2 \n"), {QStringLiteral("PCAN-USB \u00e9 v2")}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(VersionInfoLines(c.Text, missing), c.Lines) << c.Text.toStdString();
    }
}

// Everything the diagnosis window shows, field by field.
struct TDiagnosisValues {
    // The order of the members matters: Shown() and the expected values fill them by position, and
    // nearly all are plain strings, so two swapped entries would still compile.
    QString Driver;
    QStringList Version;
    QString NetName;
    QString BaudRate;
    QString InitWS;
    QString ReadTO;
    QString CanFunction;
    QString CanError;
    QString CanStatus;

    // Compares member by member, which lets one EXPECT_EQ check the window as a whole.
    bool operator==(const TDiagnosisValues&) const = default;
};

// GoogleTest finds this function by the namespace of its argument, so it has to stay in the same
// namespace as the type. Without it a failed comparison would print raw bytes. The version lines
// are joined with "|" to keep them apart from the commas between fields.
void PrintTo(const TDiagnosisValues& v, std::ostream* out)
{
    *out << QStringList({v.Driver, v.Version.join(QLatin1Char('|')), v.NetName, v.BaudRate, v.InitWS, v.ReadTO,
                         v.CanFunction, v.CanError, v.CanStatus})
                .join(QStringLiteral(", "))
                .toStdString();
}

QString Value(TCANDiagnosis& dialog, const char* name)
{
    // The check for read-only is part of reading, so each field a test looks at is also proved to
    // be closed to input.
    const auto& edit = test::Child<QLineEdit>(dialog, name);
    EXPECT_TRUE(edit.isReadOnly()) << name;
    return edit.text();
}

QStringList VersionLines(TCANDiagnosis& dialog)
{
    const auto& memo = test::Child<QPlainTextEdit>(dialog, "MemoVersionInfo");
    EXPECT_TRUE(memo.isReadOnly());
    // An empty memo gives a list with one empty string, not an empty list.
    return memo.toPlainText().split(QLatin1Char('\n'));
}

TDiagnosisValues Shown(TCANDiagnosis& dialog)
{
    // Must follow the member order of TDiagnosisValues.
    return {Value(dialog, "EdDrivername"),  VersionLines(dialog),        Value(dialog, "EdNetName"),
            Value(dialog, "EdNetBaudrate"), Value(dialog, "EdInitWS"),   Value(dialog, "EdReadTO"),
            Value(dialog, "EdCanFunction"), Value(dialog, "EdCanError"), Value(dialog, "EdCanStatus")};
}

// Adds nothing to its base; the separate name groups the tests whose program finds the simulated
// adapter.
class CanDiagnosisOnSimulatedBus : public test::DialogFixture {};

// Built on StartupFixture instead of DialogFixture, so the CAN initialisation fails at the start.
class CanDiagnosisWithoutAdapter : public test::StartupFixture {};

TEST_F(CanDiagnosisOnSimulatedBus, ShowsTheAdapterTheBusAndTheLastCanCall)
{
    TProgramContext& context = Start();
    TCANDiagnosis dialog(context, nullptr);
    const QString version = QStringLiteral("Simulated CAN bus, instruments 1=7331-1 2=7321-0 5=7311-1");
    // No scan has run, so the last CAN call is the one for the version text, and its error and
    // status are both zero.
    EXPECT_EQ(Shown(dialog), (TDiagnosisValues{QStringLiteral("PCAN_USB.SYS"),
                                               {version},
                                               QStringLiteral("MorvaneCANUSB"),
                                               QStringLiteral("500 kBit/s"),
                                               QStringLiteral("2000"),
                                               QStringLiteral("200"),
                                               QStringLiteral("versioninfo()"),
                                               QStringLiteral("0000H"),
                                               QStringLiteral("0000H")}));
}

// The library keeps the bus times the settings hand it, raised to at least
// 10 ms and clamped to 4000 ms.
TEST_F(CanDiagnosisOnSimulatedBus, ShowsTheBusTimesTheLibraryHolds)
{
    // The values lie on either side of the allowed range: 0 becomes 10 and 5000 becomes 4000.
    PutIni("[Control]\r\nCanBusInitWS=0\r\nCanBusReadTO=5000\r\n");
    TProgramContext& context = Start();
    TCANDiagnosis dialog(context, nullptr);
    EXPECT_EQ(Value(dialog, "EdInitWS"), QStringLiteral("10"));
    EXPECT_EQ(Value(dialog, "EdReadTO"), QStringLiteral("4000"));
}

TEST_F(CanDiagnosisOnSimulatedBus, AScanLeavesItsLastCanCallToShow)
{
    TProgramContext& context = Start();
    // The scan has to come before the window is built. It replaces "versioninfo()" as the last
    // call with "read()", and building the window must not put another call in its place.
    Scan();
    TCANDiagnosis dialog(context, nullptr);
    EXPECT_EQ(Value(dialog, "EdCanFunction"), QStringLiteral("read()"));
    EXPECT_EQ(Value(dialog, "EdCanError"), QStringLiteral("0000H"));
}

TEST_F(CanDiagnosisOnSimulatedBus, CaptionsFollowTheLanguage)
{
    struct TCase {
        uint8_t Language;
        const char* Form;
        const char* Hardware;
        const char* Manufacturer;
        const char* Net;
        const char* DelayTimes;
        const char* Connector;
        const char* CanState;
    };
    // The trailing blanks in the window titles are part of the comparison. Value 200 has no texts
    // of its own and must give the English ones.
    const TCase cases[] = {
        {0, "Diagnose CAN-Bus ", "Hardware", "Hersteller", "Netzwerk", "Verzögerungszeiten", "Connector",
         "Letzter CAN-Status"},
        {1, "Diagnosis CAN-Bus ", "Hardware", "Manufacturer", "Network", "Delay times", "Connector", "Last CAN status"},
        {2, "Diagnosis CAN-bus ", "Materiel", "Manufacture", "Réseau", "Temps délai", "Connexion",
         "Ultimate CAN statut"},
        {200, "Diagnosis CAN-Bus ", "Hardware", "Manufacturer", "Network", "Delay times", "Connector",
         "Last CAN status"},
    };
    TProgramContext& context = Start();
    for (const TCase& c : cases) {
        context.Settings.Language = c.Language;
        TCANDiagnosis dialog(context, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.Form));
        EXPECT_EQ(test::Child<QGroupBox>(dialog, "GrpBoxHardware").title(), QString::fromUtf8(c.Hardware));
        EXPECT_EQ(test::Child<QLabel>(dialog, "LabelManufacturer").text(), QString::fromUtf8(c.Manufacturer));
        EXPECT_EQ(test::Child<QGroupBox>(dialog, "GrpBoxNet").title(), QString::fromUtf8(c.Net));
        EXPECT_EQ(test::Child<QLabel>(dialog, "LabelDelaytimes").text(), QString::fromUtf8(c.DelayTimes));
        EXPECT_EQ(test::Child<QGroupBox>(dialog, "GrpBoxConnector").title(), QString::fromUtf8(c.Connector));
        EXPECT_EQ(test::Child<QLabel>(dialog, "LabelCANState").text(), QString::fromUtf8(c.CanState));
        // These three labels are the same in each language, so they are compared with fixed texts
        // and are not in the table.
        EXPECT_EQ(test::Child<QLabel>(dialog, "LabelInitWS").text(), QStringLiteral("InitWS"));
        EXPECT_EQ(test::Child<QLabel>(dialog, "LabelReadTO").text(), QStringLiteral("ReadTO"));
        EXPECT_EQ(test::Child<QLabel>(dialog, "LabelMsec").text(), QStringLiteral("[msec]"));
    }
}

TEST_F(CanDiagnosisOnSimulatedBus, ClosesByItsCloseBox)
{
    TProgramContext& context = Start();
    bool closed = false;
    // close() returns true only if the window accepted the request, so the flag covers both that
    // the hook ran and that closing was not refused.
    test::WhenModal<TCANDiagnosis>([&closed](TCANDiagnosis& dialog) { closed = dialog.close(); });
    TCANDiagnosis dialog(context, nullptr);
    dialog.exec();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(CanDiagnosisWithoutAdapter, ShowsTheFailedInitialisation)
{
    TProgramContext& context = Start();
    TCANDiagnosis dialog(context, nullptr);
    // The baud rate and both times are the same as on the simulated bus, since they do not depend
    // on an adapter. The net name, the version text and the last call show the failure: the error
    // has four digits, the status eight.
    EXPECT_EQ(Shown(dialog), (TDiagnosisValues{QStringLiteral("PCAN_USB.SYS"),
                                               {QStringLiteral("PCAN Hardware not located")},
                                               QStringLiteral("NET INVALID"),
                                               QStringLiteral("500 kBit/s"),
                                               QStringLiteral("2000"),
                                               QStringLiteral("200"),
                                               QStringLiteral("init()"),
                                               QStringLiteral("1400H"),
                                               QStringLiteral("FFFFFFFFH")}));
}

} // namespace
} // namespace morvane
