/*
 * Checks the message boxes of the program from the call to what the operator would see: text, box
 * type, buttons, beep and answer. The dialogs object takes its wording from a text table and its
 * beeps from the settings, and hands the finished box to a scripted service that records it and
 * plays back prepared answers. Tables list the calls with their expected boxes, and the tests run
 * through them under different languages and beep settings. Each check reads the box recorded
 * last, so it has to follow the call it is about. The hexadecimal format used for CAN codes is
 * tested on its own at the end.
 */
#include "messages/messagedialogs.h"

#include "messages/hexcode.h"
#include "program/support/scripteddialogservice.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvane {
namespace {

using test::TScriptedDialogService;
using TRoutine = std::function<void(TMessageDialogs&)>;

// Holds one dialogs object together with the three objects it works on. Tests change the settings,
// the language or the answers on these members between calls, and the dialogs object follows
// without being built again.
class MessageDialogsTest : public ::testing::Test {
protected:
    MessageDialogsTest() : dialogs(service, settings, texts)
    {
        // English and all beeps on are the starting state of every test here; a test that needs
        // another language or a silent class sets it itself.
        texts.SelectMessageTexts(LanguageEnglish);
        SetBeeps(true, true, true);
    }

    void SetBeeps(bool message, bool warning, bool error)
    {
        settings.BeepOnMessage = message;
        settings.BeepOnWarning = warning;
        settings.BeepOnError = error;
    }

    // Needs at least one box shown before, since back() on an empty list is undefined.
    const test::TShownDialog& Last() const { return service.Shown.back(); }

    // The order of these members matters: they are built from top to bottom, so the service,
    // settings and texts exist before the dialogs object that is given them, and they are
    // destroyed after it.
    TScriptedDialogService service;
    TSettings settings;
    TMessageTexts texts;
    TMessageDialogs dialogs;
};

// One call with fixed arguments and the box it must produce. The call is wrapped in a function
// taking the dialogs object because the routines differ in their parameters and return types; an
// answer returned by a question is dropped here.
struct TRoutineCase {
    const char* Name;
    TRoutine Call;
    TDialogType Type;
    TDialogButtons Buttons;
    const char* English;
};

const TDialogButtons Ok = TDialogButtons::Ok;
const TDialogButtons YesNo = TDialogButtons::YesNo;

// The arguments are chosen so that each inserted value can be recognised in the text. A device
// number is put behind a "#", error codes are decimal with their sign, and CAN codes are
// hexadecimal, so 32 appears as 0020H. The text of ShowCanError begins with a line break because
// the error code line brings its own break and no heading stands before it.
// AskOverwriteCalibration and the two questions about settings not applied are warnings with Yes
// and No, so the buttons can't be derived from the type. The message about a file that can't be
// written is German in every language.
const TRoutineCase RoutineCases[] = {
    {"AskCloseProgram", [](TMessageDialogs& d) { d.AskCloseProgram(); }, TDialogType::Confirmation, YesNo,
     "Do you want to close MORVANE Control?"},
    {"AskSaveChanges", [](TMessageDialogs& d) { d.AskSaveChanges(); }, TDialogType::Confirmation, YesNo,
     "Some entries are changed but not saved. Save now?"},
    {"ShowDeviceError", [](TMessageDialogs& d) { d.ShowDeviceError(3, -5); }, TDialogType::Error, Ok,
     "Error on device  #3\r\nErrorcode: -5"},
    {"ShowDeviceErrorDetailed", [](TMessageDialogs& d) { d.ShowDeviceErrorDetailed(3, -2, 104); }, TDialogType::Error,
     Ok, "Error on device  #3\r\nErrorcode: -2\r\nDevice error: 104"},
    {"ShowCanError", [](TMessageDialogs& d) { d.ShowCanError(-1, 32); }, TDialogType::Error, Ok,
     "\r\nErrorcode: -1\r\nPCAN error: 0020H"},
    {"ShowCanBusDisconnected", [](TMessageDialogs& d) { d.ShowCanBusDisconnected(); }, TDialogType::Information, Ok,
     "CAN bus disconnected."},
    {"ShowWrongDeviceType", [](TMessageDialogs& d) { d.ShowWrongDeviceType(); }, TDialogType::Warning, Ok,
     "This device is not of type MORVANE"},
    {"ShowFileNotSaved", [](TMessageDialogs& d) { d.ShowFileNotSaved(QStringLiteral("/Data/Spek1.mvb"), -3); },
     TDialogType::Error, Ok, "File /Data/Spek1.mvb\r\nnot saved.\r\nErrorcode: -3"},
    {"ShowCannotSave", [](TMessageDialogs& d) { d.ShowCannotSave(); }, TDialogType::Warning, Ok,
     "These data can not be saved."},
    {"ShowFileTypeUnsupported", [](TMessageDialogs& d) { d.ShowFileTypeUnsupported(QStringLiteral("/data/a.xyz")); },
     TDialogType::Warning, Ok, "This filetype is not supported.\r\n/data/a.xyz"},
    {"ShowFileSelectionInvalid", [](TMessageDialogs& d) { d.ShowFileSelectionInvalid(QStringLiteral("/data/b.mvb")); },
     TDialogType::Warning, Ok, "This file selection is invalid.\r\n/data/b.mvb"},
    {"ShowRoiBordersEqual", [](TMessageDialogs& d) { d.ShowRoiBordersEqual(); }, TDialogType::Warning, Ok,
     "The ROI border entries are equal."},
    {"ShowCalibrationInvalid", [](TMessageDialogs& d) { d.ShowCalibrationInvalid(); }, TDialogType::Warning, Ok,
     "The calibration is not correct.\r\nCheck your entries."},
    {"ShowNotConvertible", [](TMessageDialogs& d) { d.ShowNotConvertible(); }, TDialogType::Warning, Ok,
     "This filetype is not to convert."},
    {"ShowConvertPathsEqual",
     [](TMessageDialogs& d) { d.ShowConvertPathsEqual(QStringLiteral("/a/"), QStringLiteral("/A")); },
     TDialogType::Warning, Ok,
     "Source and destination path are equal.\r\n from:   /a/\r\n to:     /A\r\nConversion impossible."},
    {"AskConvert",
     [](TMessageDialogs& d) { d.AskConvert(QStringLiteral("/old/x.dat"), QStringLiteral("/new/x.mvb"), 1024); },
     TDialogType::Confirmation, YesNo, "Conversion\r\n from:   /old/x.dat\r\n to:     /new/x.mvb\r\nFormat: 1024"},
    {"ShowNoConversion", [](TMessageDialogs& d) { d.ShowNoConversion(); }, TDialogType::Plain, Ok, "No conversion."},
    {"ShowConversionNotPossible", [](TMessageDialogs& d) { d.ShowConversionNotPossible(); }, TDialogType::Plain, Ok,
     "Conversion not possible."},
    {"ShowDataSaved", [](TMessageDialogs& d) { d.ShowDataSaved(QStringLiteral("/Data/Spek.MVB")); },
     TDialogType::Information, Ok, "Data saved as /Data/Spek.MVB"},
    {"ShowNoDataAccess", [](TMessageDialogs& d) { d.ShowNoDataAccess(-2, 123); }, TDialogType::Error, Ok,
     "No data access.\r\nErrorcode: -2\r\nRead bytes: 123"},
    {"ShowParameterFaulty", [](TMessageDialogs& d) { d.ShowParameterFaulty(); }, TDialogType::Warning, Ok,
     "Parameter faulty"},
    {"ShowCalibrationNotRegenerated", [](TMessageDialogs& d) { d.ShowCalibrationNotRegenerated(); },
     TDialogType::Information, Ok, "The calibration could not regenerated."},
    {"ShowCannotPrint", [](TMessageDialogs& d) { d.ShowCannotPrint(); }, TDialogType::Warning, Ok,
     "The data can not be printed."},
    {"ShowCannotSaveAsGraphic", [](TMessageDialogs& d) { d.ShowCannotSaveAsGraphic(QStringLiteral("/x/Bild.png")); },
     TDialogType::Warning, Ok, "The file can not be saved as graphic.\r\n/x/Bild.png"},
    {"ShowFormatSelectionInvalid", [](TMessageDialogs& d) { d.ShowFormatSelectionInvalid(); }, TDialogType::Warning, Ok,
     "The format selection is invalid."},
    {"AskOverwriteCalibration", [](TMessageDialogs& d) { d.AskOverwriteCalibration(7); }, TDialogType::Warning, YesNo,
     "The calibration from this file overwrites \r\nthe calibration of device #7.\r\nContinue?"},
    {"ShowNoCalibrationForView", [](TMessageDialogs& d) { d.ShowNoCalibrationForView(); }, TDialogType::Information, Ok,
     "For this view a calibration function is not to do."},
    {"AskInitWaitNotApplied", [](TMessageDialogs& d) { d.AskInitWaitNotApplied(); }, TDialogType::Warning, YesNo,
     "The parameter bus error wait time was changed,\r\nbut not applied. Really finish?"},
    {"AskReadTimeoutNotApplied", [](TMessageDialogs& d) { d.AskReadTimeoutNotApplied(); }, TDialogType::Warning, YesNo,
     "The parameter bus response time was changed,\r\nbut not applied. Really finish?"},
    {"ShowCanHardwareMissing", [](TMessageDialogs& d) { d.ShowCanHardwareMissing(-100, 0x1400); }, TDialogType::Warning,
     Ok, "The CAN-USB-Hardware is not available.\r\nErrorcode: -100\r\nPCAN error: 1400H"},
    {"ShowCannotWriteFile", [](TMessageDialogs& d) { d.ShowCannotWriteFile(QStringLiteral("/x/m.INI")); },
     TDialogType::Warning, Ok, "In /x/m.INI kann nicht geschrieben werden"},
};

TEST_F(MessageDialogsTest, EveryRoutineShowsItsTextTypeAndButtonsInEnglish)
{
    for (const TRoutineCase& c : RoutineCases) {
        SCOPED_TRACE(c.Name);
        c.Call(dialogs);
        EXPECT_EQ(Last().Type, c.Type);
        EXPECT_EQ(Last().Buttons, c.Buttons);
        EXPECT_EQ(Last().Text, QString::fromUtf8(c.English));
    }
    // Each routine shows exactly one box, so a second box raised by any of them would make this
    // count too high even if the last box were right.
    EXPECT_EQ(service.Shown.size(), std::size(RoutineCases));
}

// Gives the expected beep for a box type under the three settings. Warnings and errors have a
// setting of their own, while confirmations, information boxes and plain boxes all follow the
// message setting. It holds for the routines in the table above; ShowSetupResult and
// ShowPlainMessage stay silent whatever the message setting says and are tested separately.
bool BeepsFor(TDialogType type, bool message, bool warning, bool error)
{
    return type == TDialogType::Warning ? warning : type == TDialogType::Error ? error : message;
}

TEST_F(MessageDialogsTest, EveryRoutineBeepsByTheSettingOfItsClassOnly)
{
    // Each row but the last turns on a single setting, so a routine that looks at the wrong one is
    // caught either by a beep too many or by one missing. The last row shows that nothing beeps
    // when all are off.
    const bool flags[][3] = {{true, false, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (const auto& f : flags) {
        SetBeeps(f[0], f[1], f[2]);
        for (const TRoutineCase& c : RoutineCases) {
            SCOPED_TRACE(c.Name);
            c.Call(dialogs);
            EXPECT_EQ(Last().Beeped, BeepsFor(c.Type, f[0], f[1], f[2]));
        }
    }
}

TEST_F(MessageDialogsTest, HardwareMissingStaysSilentWhileNoConversionBeeps)
{
    // Only the warning setting is off. The missing hardware box is a warning and has to obey it
    // even though it reports an error code, while the plain box about no conversion follows the
    // message setting, which is still on.
    SetBeeps(true, false, true);
    dialogs.ShowCanHardwareMissing(-1, 0);
    EXPECT_FALSE(Last().Beeped);
    dialogs.ShowNoConversion();
    EXPECT_TRUE(Last().Beeped);
}

// The text is passed through as it is, line break included, with nothing added from the text
// table. The box has the type of the other information boxes but not their beep, so the second
// call proves that the silence belongs to this routine and not to the settings.
TEST_F(MessageDialogsTest, SetupResultIsAnInformationBoxOfTheGivenTextThatNeverBeeps)
{
    const QString text = QStringLiteral("Setup for device #3 done.\r\nState: 0");
    dialogs.ShowSetupResult(text);
    EXPECT_EQ(Last().Type, TDialogType::Information);
    EXPECT_EQ(Last().Buttons, TDialogButtons::Ok);
    EXPECT_EQ(Last().Text, text);
    EXPECT_FALSE(Last().Beeped);
    dialogs.ShowCanBusDisconnected();
    EXPECT_TRUE(Last().Beeped) << "BeepOnMessage is on for the other information boxes";
}

// A routine called in a given language, with the full text expected from it. Type and buttons are
// left out because the English table covers them.
struct TSpotCase {
    uint8_t Language;
    TRoutine Call;
    const char* Expected;
};

// The rows pick messages put together from several pieces: numbers, paths, line breaks and
// accented letters. The paths "/q" and "/z" differ although the message calls them equal, which
// shows that ShowConvertPathsEqual only words the message and leaves the comparison to its caller.
const TSpotCase SpotCases[] = {
    {LanguageGerman, [](TMessageDialogs& d) { d.ShowDeviceError(3, -5); }, "Fehler bei Gerät #3\r\nFehlercode: -5"},
    {LanguageGerman, [](TMessageDialogs& d) { d.ShowFileNotSaved(QStringLiteral("mess.mvb"), -1); },
     "Datei mess.mvb\r\nnicht gespeichert.\r\nFehlercode: -1"},
    {LanguageGerman, [](TMessageDialogs& d) { d.AskReadTimeoutNotApplied(); },
     "Der Parameter Bus-Antwortzeit wurde geändert,\r\naber nicht eingestellt. Tatsächlich beenden?"},
    {LanguageGerman, [](TMessageDialogs& d) { d.ShowConvertPathsEqual(QStringLiteral("/q"), QStringLiteral("/z")); },
     "Quell- und Zielpfad sind gleich.\r\n von:   /q\r\n nach:  /z\r\nKonvertierung nicht möglich."},
    {LanguageFrench, [](TMessageDialogs& d) { d.AskOverwriteCalibration(2); },
     "La calibration de ce fichier est ecrase \r\netalonnage appareil #2.\r\nPoursuivre?"},
    {LanguageFrench, [](TMessageDialogs& d) { d.ShowCanError(-1, 0x9991); },
     "\r\nCode erreur: -1\r\nErreur PCAN: 9991H"},
    {LanguageFrench, [](TMessageDialogs& d) { d.ShowNoDataAccess(-1, 0); },
     "Aucun accès aux données.\r\nCode erreur: -1\r\nLire bytes: 0"},
    {LanguageFrench, [](TMessageDialogs& d) { d.ShowDataSaved(QStringLiteral("données.mvb")); },
     "Données enregistrées sous données.mvb"},
};

TEST_F(MessageDialogsTest, GermanAndFrenchMessagesAreComposedTheSameWay)
{
    for (const TSpotCase& c : SpotCases) {
        // The expected text serves as the label of a failure, since these rows carry no name.
        SCOPED_TRACE(c.Expected);
        texts.SelectMessageTexts(c.Language);
        c.Call(dialogs);
        EXPECT_EQ(Last().Text, QString::fromUtf8(c.Expected));
    }
}

// A file is named as it is given, in its letter cases: on a file system that
// tells them apart, the name in capitals is another file, or none.
using TPathRoutine = std::function<void(TMessageDialogs&, const QString&, const QString&)>;

struct TPathCase {
    const char* Name;
    TPathRoutine Call;
    // The order must match the numeric values of the languages, because the test uses the language
    // itself as the index: 0 German, 1 English, 2 French.
    const char* Texts[3]; // German, English, French; %1 the first path, %2 the second
};

// Covers the routines of the table above that put a path into their text. A new routine that names
// a file needs a row here as well, or a change of its letter case would go unnoticed wherever the
// English table uses only a lower case path.
const TPathCase PathCases[] = {
    {"ShowFileNotSaved",
     [](TMessageDialogs& d, const QString& path, const QString&) { d.ShowFileNotSaved(path, -1); },
     {"Datei %1\r\nnicht gespeichert.\r\nFehlercode: -1", "File %1\r\nnot saved.\r\nErrorcode: -1",
      "Fichier %1\r\nnon sauvegardé.\r\nCode erreur: -1"}},
    {"ShowDataSaved",
     [](TMessageDialogs& d, const QString& path, const QString&) { d.ShowDataSaved(path); },
     {"Daten gespeichert als %1", "Data saved as %1", "Données enregistrées sous %1"}},
    {"ShowFileTypeUnsupported",
     [](TMessageDialogs& d, const QString& path, const QString&) { d.ShowFileTypeUnsupported(path); },
     {"Dieser Dateityp wird nicht unterstützt.\r\n%1", "This filetype is not supported.\r\n%1",
      "Type de fichier non supporté.\r\n%1"}},
    {"ShowFileSelectionInvalid",
     [](TMessageDialogs& d, const QString& path, const QString&) { d.ShowFileSelectionInvalid(path); },
     {"Diese Dateiauswahl ist ungültig.\r\n%1", "This file selection is invalid.\r\n%1",
      "Sélection fichier invalide.\r\n%1"}},
    {"ShowCannotSaveAsGraphic",
     [](TMessageDialogs& d, const QString& path, const QString&) { d.ShowCannotSaveAsGraphic(path); },
     {"Die Datei kann nicht als Grafik gespeichert werden.\r\n%1", "The file can not be saved as graphic.\r\n%1",
      "Impossible de sauvegarder le fichier comme graphique.\r\n%1"}},
    {"ShowConvertPathsEqual",
     [](TMessageDialogs& d, const QString& path, const QString& other) { d.ShowConvertPathsEqual(path, other); },
     {"Quell- und Zielpfad sind gleich.\r\n von:   %1\r\n nach:  %2\r\nKonvertierung nicht möglich.",
      "Source and destination path are equal.\r\n from:   %1\r\n to:     %2\r\nConversion impossible.",
      "Chemin source et destination identiques.\r\n de:   %1\r\n vers:  %2\r\nConversion impossible."}},
    {"AskConvert",
     [](TMessageDialogs& d, const QString& path, const QString& other) { d.AskConvert(path, other, 1024); },
     {"Konvertierung\r\n von:   %1\r\n nach:  %2\r\nFormat: 1024",
      "Conversion\r\n from:   %1\r\n to:     %2\r\nFormat: 1024",
      "Conversion\r\n de:   %1\r\n vers:  %2\r\nFormat: 1024"}},
    {"ShowCannotWriteFile",
     [](TMessageDialogs& d, const QString& path, const QString&) { d.ShowCannotWriteFile(path); },
     {"In %1 kann nicht geschrieben werden", "In %1 kann nicht geschrieben werden",
      "In %1 kann nicht geschrieben werden"}},
};

TEST_F(MessageDialogsTest, EveryMessageNamesAFileInItsOwnLetterCases)
{
    // Both paths mix capitals and small letters, and the two file names differ only in the case of
    // the extension. Converting a path to either case, or swapping the two, would therefore change
    // the text.
    const QString path = QStringLiteral("/home/Op/Data/Run1.MVB");
    const QString other = QStringLiteral("/home/Op/Neu/Run1.mvb");
    for (const uint8_t language : {LanguageGerman, LanguageEnglish, LanguageFrench}) {
        texts.SelectMessageTexts(language);
        for (const TPathCase& c : PathCases) {
            SCOPED_TRACE(std::string(c.Name) + " in language " + std::to_string(language));
            c.Call(dialogs, path, other);
            // The placeholders exist only in this table and are filled in here, not by the dialogs
            // object. The first path is inserted before "%2" is searched for, so a test path must
            // not contain "%2" itself.
            const QString expected = QString::fromUtf8(c.Texts[language])
                                         .replace(QStringLiteral("%1"), path)
                                         .replace(QStringLiteral("%2"), other);
            EXPECT_EQ(Last().Text, expected);
        }
    }
}

TEST_F(MessageDialogsTest, NextMessageAfterALanguageChangeIsInTheNewLanguage)
{
    // The first box is shown before the switch and must keep its English text in the record, while
    // the second call must look its text up again. A text stored in the dialogs object when it was
    // built would fail the second check.
    dialogs.ShowCanBusDisconnected();
    texts.SelectMessageTexts(LanguageFrench);
    dialogs.ShowCanBusDisconnected();
    EXPECT_EQ(service.Shown[0].Text, QStringLiteral("CAN bus disconnected."));
    EXPECT_EQ(service.Shown[1].Text, QString::fromUtf8("Bus CAN déconnecté."));
}

TEST_F(MessageDialogsTest, QuestionsAreTrueOnlyForYes)
{
    // The answers are used up in order, one for each question below, so adding or moving a
    // question means changing this list too. Cancel counts as a refusal, just like No.
    service.Answers = {TModalResult::Yes, TModalResult::No, TModalResult::Cancel, TModalResult::Yes, TModalResult::No};
    EXPECT_TRUE(dialogs.AskSaveChanges());
    EXPECT_FALSE(dialogs.AskConvert({}, {}, 0));
    EXPECT_FALSE(dialogs.AskOverwriteCalibration(1));
    // This question returns the number of the button instead of a bool: 6 for Yes and 7 for No. A
    // caller that tests the result as a truth value would take No for agreement, since both are
    // non-zero.
    EXPECT_EQ(dialogs.AskCloseProgram(), 6);
    EXPECT_EQ(dialogs.AskCloseProgram(), 7);
}

TEST_F(MessageDialogsTest, CanResultWithTheSignBitShowsAllEightDigits)
{
    // The cast turns -1 into 0xFFFFFFFF, so all eight digits must appear without a minus sign.
    // Zero is the opposite end and is filled up to four digits.
    dialogs.ShowCanHardwareMissing(-1, static_cast<uint32_t>(-1));
    EXPECT_TRUE(Last().Text.endsWith(QStringLiteral("PCAN error: FFFFFFFFH")));
    dialogs.ShowCanHardwareMissing(-1, 0);
    EXPECT_TRUE(Last().Text.endsWith(QStringLiteral("PCAN error: 0000H")));
}

// The library's start failures reach 201 and more, and a CAN result may be
// negative or wider than 16 bits: every code shows whole.
TEST_F(MessageDialogsTest, CodesShowAtFullWidth)
{
    dialogs.ShowDeviceError(3, 201);
    EXPECT_EQ(Last().Text, QStringLiteral("Error on device  #3\r\nErrorcode: 201"));
    dialogs.ShowDeviceErrorDetailed(3, -300, 104);
    EXPECT_TRUE(Last().Text.contains(QStringLiteral("Errorcode: -300\r\n")));
    // 0x12345 needs five digits; cutting it to 16 bits would show 2345H and hide the leading
    // digit.
    dialogs.ShowCanError(-1000, 0x12345);
    EXPECT_EQ(Last().Text, QStringLiteral("\r\nErrorcode: -1000\r\nPCAN error: 12345H"));
}

TEST_F(MessageDialogsTest, IsShowingWhileABoxWaitsForTheOperator)
{
    std::vector<bool> seen;
    // The service runs this function while a box is open, which is the only moment at which the
    // flag can be seen set. It refers to the local list, so no box may be shown after the list is
    // gone.
    service.WhileShowing = [&] { seen.push_back(dialogs.IsShowing()); };
    EXPECT_FALSE(dialogs.IsShowing());
    dialogs.ShowCannotPrint();
    dialogs.ShowPlainMessage(QStringLiteral("x"));
    // Two entries show that the flag is set again for the second box and not just for the first;
    // the check after it shows that it is cleared once the boxes are closed.
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(dialogs.IsShowing());
    EXPECT_EQ(Last().Type, TDialogType::Plain);
    EXPECT_FALSE(Last().Beeped); // a plain box never beeps
}

struct THexCase {
    uint32_t Code;
    const char* Text;
};

// Four digits are a minimum and not a fixed width: 10 is padded to 000AH, 4660 fits exactly as
// 1234H, and 0xABCDE keeps its five digits. The letters are capitals, and the H at the end marks
// the number as hexadecimal.
const THexCase HexCases[] = {
    {0, "0000H"},
    {10, "000AH"},
    {32, "0020H"},
    {4660, "1234H"},
    {0x9991, "9991H"},
    {0xABCDE, "ABCDEH"},
    {0xFFFFFFFF, "FFFFFFFFH"},
};

TEST(HexCode, UpperCaseAtLeastFourDigitsAndH)
{
    for (const THexCase& c : HexCases) {
        EXPECT_EQ(FormatHexCode(c.Code), QString::fromLatin1(c.Text));
    }
}

} // namespace
} // namespace morvane
