/*
 * Drives the TOptParameter dialog through its real widgets and follows a value through the places
 * that can hold it: the control, context->Settings in memory, the ini file and the library. Open()
 * writes a settings file, starts the core and shows a fresh dialog, so a test that loops over a
 * table of cases opens one per row. Answers are queued in dialogs.Answers before the button that
 * asks is pressed, and the boxes shown are read back from dialogs.Shown in order. Opening already
 * marks the entries as changed, so tests that need an unmarked dialog press Save first.
 */
#include "dialogs/optparameter.h"

#include "MorvaneAPI32.h"
#include "dialogs/changedirectory.h"
#include "program/support/modaldialog.h"
#include "program/support/qtprinters.h"
#include "program/windows/dialogfixture.h"
#include "program/windows/dialogs/directorylist.h"
#include "program/windows/typing.h"
#include "settings/inikeys.h"
#include "settings/inivalues.h"
#include "widgets/elidedlabel.h"
#include "widgets/rangespinbox.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace morvane {
namespace {

using test::Child;

constexpr TModalResult Yes = TModalResult::Yes;
constexpr TModalResult No = TModalResult::No;
constexpr uint16_t UnknownGroup = 17; // its name is in the library's language

// The program's core started on a settings file of the test's, and the
// dialog opened on it, shown and active, as the main window opens it.
class OptParameter : public test::DialogFixture {
protected:
    // Each opening starts with a record of its own message boxes.
    TOptParameter& Open(const QByteArray& ini = {}, const TBusTimeLibrary& library = {})
    {
        // The previous dialog was built on *context, so it is destroyed before the settings file
        // is replaced and the core is started again.
        dialog.reset();
        dialogs.Shown.clear();
        PutIni(ini);
        Start();
        // Set to true on purpose: the constructor or the showing has to clear it, which a flag
        // that was false from the start could not prove.
        context->System.DirectoryChosen = true;
        dialog = std::make_unique<TOptParameter>(*context, nullptr, library);
        EXPECT_TRUE(test::ShowActive(*dialog));
        return *dialog;
    }

    // Finds a control by its object name and type. The reference belongs to the current dialog and
    // dangles after the next Open().
    template <typename T>
    T& W(const char* name)
    {
        return Child<T>(*dialog, name);
    }

    // Uses click(), which does nothing on a disabled button and does not move the keyboard focus.
    // A test that depends on a field losing the focus must move it itself.
    void Press(const char* button) { W<QPushButton>(button).click(); }
    bool Enabled(const char* button) { return W<QPushButton>(button).isEnabled(); }
    // A closed dialog is only hidden, not destroyed, so its controls can still be read until the
    // next Open().
    bool Closed() const { return dialog->isHidden(); }

    QString Text(TMessageText text) const { return context->Texts[text]; }
    QString SaveQuestion() const { return Text(MsgConfirmSaveChanges); }
    // Builds the expected text from context->Texts at the moment of the call, so it follows the
    // language stored by then, not the one merely selected in the dialog.
    QString Question(TMessageText changed, TMessageText notApplied) const
    {
        return Text(changed) + "\r\n" + Text(notApplied);
    }
    QString InitWaitQuestion() const { return Question(MsgInitWaitChanged, MsgInitWaitNotApplied); }
    QString ReadTimeoutQuestion() const { return Question(MsgReadTimeoutChanged, MsgReadTimeoutNotApplied); }

    // The texts in the order shown. Comparing the whole vector checks the number and the order of
    // the questions as well as their wording.
    std::vector<QString> Asked() const
    {
        std::vector<QString> texts;
        for (const test::TShownDialog& shown : dialogs.Shown) {
            texts.push_back(shown.Text);
        }
        return texts;
    }

    // Reads the file afresh on every call, so it sees what has really been written. -1 means that
    // the key is absent, which is how tests prove that nothing was written.
    int32_t IniInteger(const char* section, const char* key) const
    {
        return TIniValues(IniFileName()).ReadInteger(section, key, -1);
    }
    QString IniString(const char* section, const char* key) const
    {
        return TIniValues(IniFileName()).ReadString(section, key, QStringLiteral("(none)"));
    }

    // As a member of the derived fixture it is destroyed before the members inherited from the
    // base.
    std::unique_ptr<TOptParameter> dialog;
};

// Shows which language the library itself is set to, using the name it returns for a group it does
// not know: "Unknown device group" in English, "Groupe inconnu de appareil" in French.
QString LibraryLanguageText()
{
    return QString::fromUtf16(MorvaneGetGroupName(UnknownGroup));
}

// ---- opening

const QByteArray FullIni = "[System]\r\nBeepOnMessage=1\r\nBeepOnWarning=0\r\nBeepOnError=1\r\n"
                           "MeasureDataPath=/lab/measure\r\nConvertDataPath=/lab/convert\r\n"
                           "Organisation=Lab\r\nOrgAddon=Dept\r\nUserName=Ann\r\nLanguage=1\r\n"
                           "[Control]\r\nAutoScan=1\r\nAutoScanTime=7\r\nRefreshTime=20\r\n"
                           "CanBusInitWS=1500\r\nCanBusReadTO=300\r\n";

// The bus times 1500 and 300 differ from the defaults 2000 and 200 in BusTimeCases, so a field
// left at its default would fail here.
TEST_F(OptParameter, OpensWithTheSettingsInItsControls)
{
    Open(FullIni);
    EXPECT_TRUE(W<QCheckBox>("CheckBoxAutoScan").isChecked());
    EXPECT_TRUE(W<QWidget>("PanelScanTime").isEnabled());
    EXPECT_EQ(W<TRangeSpinBox>("SpinAutoScan").value(), 7);
    EXPECT_EQ(W<TRangeSpinBox>("SpinRefresh").value(), 20);
    EXPECT_EQ(W<TRangeSpinBox>("SpinEdInitWS").value(), 1500);
    EXPECT_EQ(W<TRangeSpinBox>("SpinEDReadTO").value(), 300);
    EXPECT_EQ(W<QLineEdit>("EditMsrPath").text(), QStringLiteral("/lab/measure"));
    EXPECT_EQ(W<QLineEdit>("EditCnvPath").text(), QStringLiteral("/lab/convert"));
    EXPECT_TRUE(W<QLineEdit>("EditMsrPath").isReadOnly());
    EXPECT_EQ(W<QLineEdit>("EdUser").text(), QStringLiteral("Lab"));
    EXPECT_EQ(W<QLineEdit>("EdUserAddon").text(), QStringLiteral("Dept"));
    EXPECT_EQ(W<QLineEdit>("EdName").text(), QStringLiteral("Ann"));
    EXPECT_TRUE(W<QRadioButton>("RadioBtnEnglish").isChecked());
    EXPECT_TRUE(W<QCheckBox>("ChkBoxMsgBeep").isChecked());
    EXPECT_FALSE(W<QCheckBox>("ChkBoxWarning").isChecked());
    EXPECT_TRUE(W<QCheckBox>("ChkBoxErrBeep").isChecked());
}

// Filling the controls runs their handlers: the entries count as changed and
// the language as chosen; only the bus times start as sent.
TEST_F(OptParameter, OpensChangedWithTheLanguageChosenAndTheBusTimesSent)
{
    Open(FullIni);
    EXPECT_EQ(W<QTabWidget>("ParameterPgCtrl").currentWidget(), &W<QWidget>("PageCanBus"));
    EXPECT_TRUE(Enabled("BitBtnSave"));
    EXPECT_FALSE(Enabled("BtnAdjustInitWS"));
    EXPECT_FALSE(Enabled("BtnAdjustReadTO"));
    EXPECT_TRUE(W<QPushButton>("BitBtnHelp").isHidden());
    EXPECT_TRUE(context->System.LanguageChanged);
    // Open() had set this flag, so false here shows that opening the dialog cleared it.
    EXPECT_FALSE(context->System.DirectoryChosen);
    // isHidden() reports an explicit hide. isVisible() would also be false for a box that merely
    // lies on a tab page behind the current one.
    EXPECT_TRUE(W<QGroupBox>("GrpBoxCnvDir").isHidden());
    EXPECT_FALSE(W<QGroupBox>("GrpBoxCnvDir").isEnabled());
    EXPECT_TRUE(dialogs.Shown.empty());
}

// Save is enabled although the box stays clear: the change mark after opening does not depend on
// automatic scan being on. One click on the box then enables the minutes.
TEST_F(OptParameter, OpensWithTheMinutesDisabledWithoutAutomaticScan)
{
    Open("[Control]\r\nAutoScan=0\r\n");
    EXPECT_FALSE(W<QCheckBox>("CheckBoxAutoScan").isChecked());
    EXPECT_FALSE(W<QWidget>("PanelScanTime").isEnabled());
    EXPECT_TRUE(Enabled("BitBtnSave"));
    W<QCheckBox>("CheckBoxAutoScan").click();
    EXPECT_TRUE(W<QWidget>("PanelScanTime").isEnabled());
}

// Language is spliced into the ini text as it stands; the captions are UTF-8 and go through
// fromUtf8() before they are compared.
struct TCaptionCase {
    const char* Language;
    const char* Radio;
    const char* Caption;
    const char* Save;
    const char* InitWait;
    const char* PageDataDir;
    const char* UserHint;
};

// 0, 1 and 2 select German, English and French. The last row holds a number outside that range: 7
// must select the English button and bring the English captions.
const TCaptionCase CaptionCases[] = {
    {"0", "RadioBtnGerman", "Parameter einstellen", "&Speichern", "Warten nach Fehler [msec]", "Datenablage",
     "Bezeichnung Ihrer Einrichtung"},
    {"1", "RadioBtnEnglish", "Parameter adjust", "&Save", "Wait after error [msec]", "Datafile",
     "Name of your organization"},
    {"2", "RadioBtnFrench", "Régler les paramètres", "&Enregistrer", "Attendre après erreur [msec]",
     "Fichier de données", "Nom du service"},
    {"7", "RadioBtnEnglish", "Parameter adjust", "&Save", "Wait after error [msec]", "Datafile",
     "Name of your organization"},
};

TEST_F(OptParameter, CaptionsItselfInTheLanguageOfTheSettings)
{
    for (const TCaptionCase& c : CaptionCases) {
        TOptParameter& d = Open(QByteArray("[System]\r\nLanguage=") + c.Language + "\r\n");
        const QTabWidget& pages = W<QTabWidget>("ParameterPgCtrl");
        EXPECT_TRUE(W<QRadioButton>(c.Radio).isChecked()) << c.Language;
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(W<QPushButton>("BitBtnSave").text(), QString::fromUtf8(c.Save));
        EXPECT_EQ(W<QLabel>("LabelInitWS").text(), QString::fromUtf8(c.InitWait));
        EXPECT_EQ(pages.tabText(pages.indexOf(&W<QWidget>("PageDataDir"))), QString::fromUtf8(c.PageDataDir));
        EXPECT_EQ(W<QLineEdit>("EdUser").toolTip(), QString::fromUtf8(c.UserHint));
        EXPECT_TRUE(W<QLineEdit>("EdUser").statusTip().isEmpty());
        // The units are expected to be the same in all the languages, so they are no columns of
        // the table.
        EXPECT_EQ(W<QLabel>("LblUnitNet").text(), QStringLiteral("min"));
        EXPECT_EQ(W<QLabel>("LblUnitDvc").text(), QStringLiteral("sec"));
    }
}

// Above the fields' ranges: the fields show the limit; the read time-out is
// stored as shown, the init wait keeps its value unless its button sends it.
TEST_F(OptParameter, ShowsBusTimesAboveTheRangeAtTheLimit)
{
    Open("[Control]\r\nCanBusInitWS=5000\r\nCanBusReadTO=5000\r\n");
    EXPECT_EQ(W<TRangeSpinBox>("SpinEdInitWS").value(), 4000);
    EXPECT_EQ(W<TRangeSpinBox>("SpinEDReadTO").value(), 4000);
    Press("BitBtnClose");
    EXPECT_TRUE(Closed());
    // Bringing 5000 down to 4000 while opening does not count as an unsent entry: only the save
    // question appears, none about a bus time.
    EXPECT_EQ(Asked(), std::vector<QString>{SaveQuestion()});
    EXPECT_EQ(context->Settings.CanBusReadTO, 4000);
    EXPECT_EQ(context->Settings.CanBusInitWS, 5000);
    EXPECT_EQ(IniInteger(inikey::Control, inikey::CanBusReadTO), 4000);
    EXPECT_EQ(IniInteger(inikey::Control, inikey::CanBusInitWS), 5000);
}

// ---- closing

TEST_F(OptParameter, CloseAtOnceStoresAsksAndWritesOnYes)
{
    // No answer is queued, and the settings are written all the same: a question without a queued
    // answer is taken as Yes. Other tests rely on this too.
    Open(FullIni);
    Press("BitBtnClose");
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Asked(), std::vector<QString>{SaveQuestion()});
    EXPECT_TRUE(context->System.LanguageChanged);
    EXPECT_EQ(LibraryLanguageText(), QStringLiteral("Unknown device group"));
    EXPECT_EQ(IniInteger(inikey::Control, inikey::RefreshTime), 20);
    EXPECT_EQ(IniString(inikey::System, inikey::UserName), QStringLiteral("Ann"));
}

TEST_F(OptParameter, ClosingAnsweredNoKeepsTheEntriesInMemoryOnly)
{
    Open("[System]\r\nUserName=Ann\r\n");
    W<QLineEdit>("EdName").setText(QStringLiteral("Bob"));
    dialogs.Answers = {No};
    Press("BitBtnClose");
    EXPECT_TRUE(Closed());
    EXPECT_EQ(context->Settings.UserName, QStringLiteral("Bob"));
    EXPECT_EQ(IniString(inikey::System, inikey::UserName), QStringLiteral("Ann"));
    // RefreshTime was not in the file at opening, so -1 shows that the No prevented the write as a
    // whole and not just the change of the name.
    EXPECT_EQ(IniInteger(inikey::Control, inikey::RefreshTime), -1);
}

// close() takes the path of the window's close box instead of the Close button. The same question
// must appear and the same write must follow.
TEST_F(OptParameter, TheCloseBoxClosesAsCloseDoes)
{
    Open();
    W<QLineEdit>("EdName").setText(QStringLiteral("Bob"));
    dialog->close();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Asked(), std::vector<QString>{SaveQuestion()});
    EXPECT_EQ(IniString(inikey::System, inikey::UserName), QStringLiteral("Bob"));
}

struct TCancelCase {
    const char* Way;
    void (*Cancel)(TOptParameter&);
};

// Escape is sent to the dialog itself, not to a button, so it tests the dialog's own key handling.
// The lambdas capture nothing, which lets them convert to the plain function pointer in
// TCancelCase.
const TCancelCase CancelCases[] = {
    {"Cancel", [](TOptParameter& d) { Child<QPushButton>(d, "BitBtnBreak").click(); }},
    {"Escape", [](TOptParameter& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
};

TEST_F(OptParameter, CancelStoresNothingAsksNothingAndLeavesTheLanguageAlone)
{
    for (const TCancelCase& c : CancelCases) {
        Open("[System]\r\nUserName=Ann\r\nLanguage=0\r\n");
        W<QLineEdit>("EdName").setText(QStringLiteral("Bob"));
        W<QRadioButton>("RadioBtnFrench").click();
        c.Cancel(*dialog);
        EXPECT_TRUE(Closed()) << c.Way;
        EXPECT_TRUE(dialogs.Shown.empty()) << c.Way;
        // Opening had marked the language as changed, and the click on French did not store
        // anything. Cancel therefore has to take the mark back, or the main window would follow a
        // change that never happened.
        EXPECT_FALSE(context->System.LanguageChanged) << c.Way;
        EXPECT_EQ(context->Settings.UserName, QStringLiteral("Ann")) << c.Way;
        EXPECT_EQ(context->Settings.Language, LanguageGerman) << c.Way;
    }
}

TEST_F(OptParameter, SaveWritesAndStaysOpenUnchanged)
{
    Open();
    W<QLineEdit>("EdName").setText(QStringLiteral("Bob"));
    Press("BitBtnSave");
    EXPECT_FALSE(Closed());
    EXPECT_FALSE(Enabled("BitBtnSave"));
    EXPECT_TRUE(context->System.LanguageChanged);
    EXPECT_EQ(IniString(inikey::System, inikey::UserName), QStringLiteral("Bob"));
    Press("BitBtnClose");
    EXPECT_TRUE(Closed());
    // Covers both buttons: Save asks nothing, and Close has no question left because Save cleared
    // the change mark.
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(OptParameter, MinutesChangedAloneAfterSaveAreNotStored)
{
    Open("[Control]\r\nAutoScan=1\r\nAutoScanTime=5\r\n");
    Press("BitBtnSave");
    // Changing the minutes does not set the change mark. Close then finds nothing to store, so the
    // 9 in the field is dropped and the setting stays at 5.
    W<TRangeSpinBox>("SpinAutoScan").setValue(9);
    EXPECT_FALSE(Enabled("BitBtnSave"));
    Press("BitBtnClose");
    EXPECT_TRUE(dialogs.Shown.empty());
    EXPECT_EQ(context->Settings.AutoScanTime, 5);
}

// Here the mark set by opening is still there, so Close does store. With the box clear the 9 is
// ignored and memory and file keep 5; with it checked both receive 9.
TEST_F(OptParameter, MinutesAreStoredOnlyWithAutomaticScan)
{
    for (const bool autoScan : {false, true}) {
        Open("[Control]\r\nAutoScan=0\r\nAutoScanTime=5\r\n");
        W<QCheckBox>("CheckBoxAutoScan").setChecked(autoScan);
        W<TRangeSpinBox>("SpinAutoScan").setValue(9);
        Press("BitBtnClose");
        EXPECT_EQ(context->Settings.AutoScan, autoScan);
        EXPECT_EQ(context->Settings.AutoScanTime, autoScan ? 9 : 5);
        EXPECT_EQ(IniInteger(inikey::Control, inikey::AutoScanTime), autoScan ? 9 : 5);
    }
}

// Minutes outside the field's range: shown in range, but with the box clear
// never stored, so the file keeps what it held through Close and Save alike.
struct TMinutesCase {
    const char* Stored;
    int Shown;
    const char* Store;
};

// The field shows 1 to 60: 77 appears as 60, while 0 and -5 appear as 1. The row with 60 is the
// upper limit itself, which passes unaltered.
const TMinutesCase MinutesCases[] = {
    {"77", 60, "BitBtnClose"}, {"77", 60, "BitBtnSave"},  {"0", 1, "BitBtnClose"},
    {"-5", 1, "BitBtnSave"},   {"60", 60, "BitBtnClose"},
};

TEST_F(OptParameter, MinutesBeyondTheRangeAreKeptWhileAutomaticScanIsOff)
{
    for (const TMinutesCase& c : MinutesCases) {
        SCOPED_TRACE(std::string(c.Stored) + ", " + c.Store);
        Open(QByteArray("[Control]\r\nAutoScan=0\r\nAutoScanTime=") + c.Stored + "\r\n");
        EXPECT_EQ(W<TRangeSpinBox>("SpinAutoScan").value(), c.Shown);
        Press(c.Store);
        // The vector is built from a count and a value: one save question for Close, an empty list
        // for Save, which never asks.
        EXPECT_EQ(Asked(), std::vector<QString>(QByteArray(c.Store) == "BitBtnClose" ? 1 : 0, SaveQuestion()));
        EXPECT_EQ(context->Settings.AutoScanTime, QByteArray(c.Stored).toInt());
        EXPECT_EQ(IniString(inikey::Control, inikey::AutoScanTime), QString::fromLatin1(c.Stored));
        EXPECT_EQ(IniInteger(inikey::Control, inikey::AutoScan), 0);
    }
}

// One switch goes from on to off, one from off to on and the third is left alone, so a mix-up
// between the three would show. 600 is the upper limit of the refresh field.
TEST_F(OptParameter, StoresTheBeepSwitchesAndTheRefreshTime)
{
    Open(FullIni);
    W<QCheckBox>("ChkBoxMsgBeep").click();
    W<QCheckBox>("ChkBoxWarning").click();
    W<TRangeSpinBox>("SpinRefresh").setValue(600);
    Press("BitBtnClose");
    EXPECT_FALSE(context->Settings.BeepOnMessage);
    EXPECT_TRUE(context->Settings.BeepOnWarning);
    EXPECT_TRUE(context->Settings.BeepOnError);
    EXPECT_EQ(context->Settings.RefreshTime, 600);
    EXPECT_EQ(IniInteger(inikey::System, inikey::BeepOnMessage), 0);
    EXPECT_EQ(IniInteger(inikey::System, inikey::BeepOnWarning), 1);
}

// In a QDialog, Return normally presses the default button. Here it may only take over the typed
// 30, so that an operator finishing an entry does not close the dialog or set off a question.
TEST_F(OptParameter, EnterInAFieldClosesNothing)
{
    Open();
    TRangeSpinBox& refresh = W<TRangeSpinBox>("SpinRefresh");
    test::TypeInto(refresh, QStringLiteral("30"));
    QTest::keyClick(&refresh, Qt::Key_Return);
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(dialogs.Shown.empty());
    EXPECT_EQ(refresh.value(), 30);
}

// ---- bus times

struct TBusTimeCase {
    const char* Field;
    const char* Button;
    const char* Key;
    // A pointer to member, applied as context->Settings.*c.Setting, so that one loop can check
    // either bus time.
    int32_t TSettings::*Setting;
    // Reads the value the library holds now, to be compared with the one in Setting.
    int32_t (*Held)();
    // The value in force after opening on an empty settings file.
    int32_t Default;
    TMessageText Changed; // the closing question when left unsent
    TMessageText NotApplied;
    int32_t UnsentInFile; // 700 left unsent, then Yes to both questions
};

const TBusTimeCase BusTimeCases[] = {
    {"SpinEdInitWS", "BtnAdjustInitWS", inikey::CanBusInitWS, &TSettings::CanBusInitWS, MorvaneGetCanBusInitWS, 2000,
     MsgInitWaitChanged, MsgInitWaitNotApplied, 2000},
    {"SpinEDReadTO", "BtnAdjustReadTO", inikey::CanBusReadTO, &TSettings::CanBusReadTO, MorvaneGetCanBusReadTO, 200,
     MsgReadTimeoutChanged, MsgReadTimeoutNotApplied, 700},
};

// Sent at once; the file receives it with the next write of the settings.
TEST_F(OptParameter, AdjustSendsABusTimeAtOnce)
{
    for (const TBusTimeCase& c : BusTimeCases) {
        Open();
        W<TRangeSpinBox>(c.Field).setValue(1234);
        EXPECT_TRUE(Enabled(c.Button)) << c.Field;
        Press(c.Button);
        EXPECT_FALSE(Enabled(c.Button)) << c.Field;
        EXPECT_EQ(c.Held(), 1234) << c.Field;
        EXPECT_EQ(context->Settings.*c.Setting, 1234) << c.Field;
        // The key was not in the file at opening. -1 shows that the button reached memory and
        // library but wrote nothing to disk.
        EXPECT_EQ(IniInteger(inikey::Control, c.Key), -1) << c.Field;
        Press("BitBtnClose");
        EXPECT_TRUE(Closed()) << c.Field;
        EXPECT_EQ(Asked(), std::vector<QString>{SaveQuestion()}) << c.Field;
        EXPECT_EQ(IniInteger(inikey::Control, c.Key), 1234) << c.Field;
    }
}

// Leaving a bus time unsent: memory and library keep the old value. The file
// receives the reply time-out as stored before the write, while the init wait
// is never stored but by its button.
TEST_F(OptParameter, AnUnsentBusTimeStaysOutOfMemoryAndLibrary)
{
    for (const TBusTimeCase& c : BusTimeCases) {
        Open();
        W<TRangeSpinBox>(c.Field).setValue(700);
        Press("BitBtnClose");
        EXPECT_TRUE(Closed()) << c.Field;
        EXPECT_EQ(Asked(), (std::vector<QString>{SaveQuestion(), Question(c.Changed, c.NotApplied)})) << c.Field;
        // For the reply time-out, file and memory differ at the end: 700 is stored and written on
        // the first Yes, then the second Yes puts the 200 in force back into memory. The init wait
        // stays at 2000 in both.
        EXPECT_EQ(IniInteger(inikey::Control, c.Key), c.UnsentInFile) << c.Field;
        EXPECT_EQ(context->Settings.*c.Setting, c.Default) << c.Field;
        EXPECT_EQ(c.Held(), c.Default) << c.Field;
    }
}

TEST_F(OptParameter, NoToTheBusTimeQuestionKeepsTheDialogOpenWithItsMarks)
{
    Open();
    W<TRangeSpinBox>("SpinEdInitWS").setValue(700);
    // The Yes lets the settings be written, the No declines to leave with the init wait unsent.
    dialogs.Answers = {Yes, No};
    Press("BitBtnClose");
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(Enabled("BtnAdjustInitWS"));
    EXPECT_TRUE(Enabled("BitBtnSave"));
    dialogs.Shown.clear();
    Press("BitBtnClose");
    EXPECT_TRUE(Closed());
    // No answers are queued for the second attempt, so both questions count as Yes and the dialog
    // closes. That the save question comes again shows that the change mark survived the first
    // attempt, although the file had been written.
    EXPECT_EQ(Asked(), (std::vector<QString>{SaveQuestion(), InitWaitQuestion()}));
}

struct TBothPendingCase {
    TModalResult InitWaitAnswer;
    TModalResult ReadTimeoutAnswer;
    bool Closes;
};

// The first row stays open despite its Yes for the init wait, and the second closes despite its
// No: only the answer about the read time-out counts.
const TBothPendingCase BothPendingCases[] = {
    {Yes, No, false},
    {No, Yes, true},
    {Yes, Yes, true},
};

TEST_F(OptParameter, WithBothBusTimesUnsentBothAreAskedAndTheSecondDecides)
{
    for (const TBothPendingCase& c : BothPendingCases) {
        Open();
        W<TRangeSpinBox>("SpinEdInitWS").setValue(700);
        W<TRangeSpinBox>("SpinEDReadTO").setValue(800);
        // Answers are used in the order of the questions: saving first, then the init wait, then
        // the read time-out. The No to saving does not suppress the other two.
        dialogs.Answers = {No, c.InitWaitAnswer, c.ReadTimeoutAnswer};
        Press("BitBtnClose");
        EXPECT_EQ(Asked(), (std::vector<QString>{SaveQuestion(), InitWaitQuestion(), ReadTimeoutQuestion()}));
        EXPECT_EQ(Closed(), c.Closes);
    }
}

// The question puts back the value in force: after an Adjust that is the
// value sent, so memory and library agree.
TEST_F(OptParameter, LeavingABusTimeUnsentPutsBackTheLastValueSent)
{
    Open();
    TRangeSpinBox& field = W<TRangeSpinBox>("SpinEdInitWS");
    field.setValue(1000);
    Press("BtnAdjustInitWS");
    field.setValue(1500);
    Press("BitBtnClose");
    EXPECT_TRUE(Closed());
    // 1000 was sent, 1500 was not. The value put back is 1000, neither the default of 2000 nor the
    // one from the settings file.
    EXPECT_EQ(context->Settings.CanBusInitWS, 1000);
    EXPECT_EQ(MorvaneGetCanBusInitWS(), 1000);
}

// A setter that refuses every value: it returns -2 without calling the library, so the value held
// there does not move.
int32_t Refuse(int32_t /*milliseconds*/)
{
    return -2;
}

// A setter that accepts but limits: 300 reaches the library as 100, and the library's own result
// is returned, so the dialog has to read the value back to learn what is in force.
int32_t ReadTimeoutUpTo100(int32_t milliseconds)
{
    return MorvaneSetCanBusReadTO(std::min(milliseconds, 100));
}

// A refused bus time: the warning, and the field and the setting hold what the
// library holds, so the refused value never reaches the file.
TEST_F(OptParameter, ARefusedBusTimeNeverReachesTheSettingsFile)
{
    for (const TBusTimeCase& c : BusTimeCases) {
        // Only the setter refuses. The getter is still the library's own, so the dialog can read
        // back the 2000 or 200 that remained in force.
        const TBusTimeFunctions refusing{Refuse, c.Held};
        // Left at its defaults, as in the openings that pass no library; the next statement
        // replaces the pair of the bus time under test and leaves the other alone.
        TBusTimeLibrary library;
        (c.Setting == &TSettings::CanBusInitWS ? library.InitWait : library.ReadTimeout) = refusing;
        Open({}, library);
        W<TRangeSpinBox>(c.Field).setValue(700);
        Press(c.Button);
        EXPECT_EQ(Asked(), std::vector<QString>{Text(MsgParameterFaulty)}) << c.Field;
        EXPECT_EQ(dialogs.Shown.at(0).Type, TDialogType::Warning);
        EXPECT_EQ(W<TRangeSpinBox>(c.Field).value(), c.Default) << c.Field;
        EXPECT_EQ(context->Settings.*c.Setting, c.Default) << c.Field;
        // After a refusal the button stays enabled although the field shows the held value again,
        // so the entry still counts as unsent.
        EXPECT_TRUE(Enabled(c.Button)) << c.Field;
        Press("BitBtnSave");
        // Save writes the default held by the library; the refused 700 was replaced before it
        // could be stored.
        EXPECT_EQ(IniInteger(inikey::Control, c.Key), c.Default) << c.Field;
    }
}

// Limiting is not a refusal: 300 is sent, 100 is held, no warning appears, and the button is
// disabled because field and library agree.
TEST_F(OptParameter, ABusTimeTheLibraryLimitsShowsAsTheLibraryHoldsIt)
{
    TBusTimeLibrary library;
    library.ReadTimeout.Set = ReadTimeoutUpTo100;
    Open({}, library);
    W<TRangeSpinBox>("SpinEDReadTO").setValue(300);
    Press("BtnAdjustReadTO");
    EXPECT_TRUE(dialogs.Shown.empty());
    EXPECT_EQ(W<TRangeSpinBox>("SpinEDReadTO").value(), 100);
    EXPECT_EQ(context->Settings.CanBusReadTO, 100);
    EXPECT_FALSE(Enabled("BtnAdjustReadTO"));
}

struct TTypedBusTimeCase {
    const char* Typed;
    const char* Shown;
    int32_t Sent;
};

// The field runs from 10 to 4000: 5000 is brought down to 4000, while an empty field and a 7 both
// become 10.
const TTypedBusTimeCase TypedBusTimeCases[] = {
    {"5000", "4000", 4000},
    {"", "10", 10},
    {"7", "10", 10},
};

TEST_F(OptParameter, ATypedBusTimeIsBroughtIntoRangeWhenTheFieldLosesTheFocus)
{
    for (const TTypedBusTimeCase& c : TypedBusTimeCases) {
        Open();
        TRangeSpinBox& field = W<TRangeSpinBox>("SpinEdInitWS");
        test::TypeInto(field, QString::fromLatin1(c.Typed));
        // The correction happens when the field loses the focus, and click() would not take it
        // away, so the focus is moved explicitly before the text is checked.
        W<QPushButton>("BtnAdjustInitWS").setFocus();
        EXPECT_EQ(field.text(), QString::fromLatin1(c.Shown)) << c.Typed;
        Press("BtnAdjustInitWS");
        EXPECT_EQ(MorvaneGetCanBusInitWS(), c.Sent) << c.Typed;
    }
}

// Nothing moves the focus before Close here, yet the typed 999 must be stored as 600 and not as it
// was typed.
TEST_F(OptParameter, ATypedRefreshTimeIsStoredInRange)
{
    Open();
    test::TypeInto(W<TRangeSpinBox>("SpinRefresh"), QStringLiteral("999"));
    Press("BitBtnClose");
    EXPECT_EQ(context->Settings.RefreshTime, 600);
}

// ---- identity lines and language

TEST_F(OptParameter, IdentityLinesTakeFortyCharactersAndAreStoredInEightBits)
{
    Open();
    QLineEdit& user = W<QLineEdit>("EdUser");
    user.setFocus();
    // 45 characters are typed as key presses and the field stops taking them after 40.
    QTest::keyClicks(&user, QString(45, QLatin1Char('x')));
    EXPECT_EQ(user.text().size(), 40);
    // The field accepts the snowman; it turns into a question mark only on storing, because it
    // does not exist in the eight-bit character set, while ü does and survives.
    W<QLineEdit>("EdName").setText(QString::fromUtf8("Zürich ☃ Labor"));
    Press("BitBtnClose");
    EXPECT_EQ(context->Settings.Organisation, QString(40, QLatin1Char('x')));
    EXPECT_EQ(context->Settings.UserName, QString::fromUtf8("Zürich ? Labor"));
    EXPECT_EQ(IniString(inikey::System, inikey::UserName), QString::fromUtf8("Zürich ? Labor"));
}

TEST_F(OptParameter, ALanguageButtonCaptionsAtOnceAndTheLanguageFollowsOnSave)
{
    Open("[System]\r\nLanguage=0\r\n");
    W<QRadioButton>("RadioBtnFrench").click();
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Régler les paramètres"));
    EXPECT_EQ(context->Settings.Language, LanguageGerman);
    // This message serves as a probe for the language of context->Texts. It is still German after
    // the click: only the dialog's own captions change at once, the rest waits until the settings
    // are stored.
    EXPECT_EQ(Text(MsgConfirmClose), QString::fromUtf8("Soll MORVANE Control beendet werden?"));
    Press("BitBtnSave");
    EXPECT_EQ(context->Settings.Language, LanguageFrench);
    EXPECT_EQ(Text(MsgConfirmClose), QString::fromUtf8("Voulez-vous fermer le contrôle MORVANE ?"));
    EXPECT_EQ(LibraryLanguageText(), QStringLiteral("Groupe inconnu de appareil"));
    EXPECT_EQ(IniInteger(inikey::System, inikey::Language), 2);
    EXPECT_TRUE(context->System.LanguageChanged);
}

// Once a language is stored, Cancel leaves the change marked, so that the
// main window follows the message texts and the library.
TEST_F(OptParameter, CancelAfterTheLanguageWasStoredKeepsItMarked)
{
    Open("[System]\r\nLanguage=0\r\n");
    W<QRadioButton>("RadioBtnEnglish").click();
    Press("BitBtnSave");
    W<QRadioButton>("RadioBtnFrench").click();
    Press("BitBtnBreak");
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(context->System.LanguageChanged);
    // English was stored by Save and French was only clicked, so Cancel drops French and goes back
    // no further than English.
    EXPECT_EQ(context->Settings.Language, LanguageEnglish);
    EXPECT_EQ(Text(MsgConfirmClose), QStringLiteral("Do you want to close MORVANE Control?"));
    EXPECT_EQ(LibraryLanguageText(), QStringLiteral("Unknown device group"));
}

TEST_F(OptParameter, CancelAfterAClosingThatStayedOpenKeepsTheStoredLanguageMarked)
{
    Open("[System]\r\nLanguage=0\r\n");
    W<QRadioButton>("RadioBtnFrench").click();
    W<TRangeSpinBox>("SpinEdInitWS").setValue(700);
    // The first No refuses the write to the file, but French is stored in memory and passed to the
    // library all the same. The second No, about the unsent 700, keeps the dialog open, so Cancel
    // comes after the language has taken effect.
    dialogs.Answers = {No, No, Yes};
    Press("BitBtnClose");
    EXPECT_FALSE(Closed());
    Press("BitBtnBreak");
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(context->System.LanguageChanged);
    EXPECT_EQ(context->Settings.Language, LanguageFrench);
    EXPECT_EQ(LibraryLanguageText(), QStringLiteral("Groupe inconnu de appareil"));
}

// ---- data folders

class OptParameterFolders : public OptParameter {
protected:
    void SetUp() override
    {
        OptParameter::SetUp();
        // Creates data and run1 in one call. ASSERT ends the set-up here if that fails, since the
        // picker would have no run1 to choose.
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("data/run1")));
    }

    // Without an argument it gives the data folder with no trailing slash, so it can be compared
    // directly with the paths the dialog shows.
    QString Data(const char* below = "") const
    {
        const QString data = folder.filePath(QStringLiteral("data"));
        return *below == '\0' ? data : data + QLatin1Char('/') + QLatin1String(below);
    }

    // Both settings start at the same folder, so a choice made for one can be told from the other,
    // which must still be Data().
    QByteArray FoldersIni() const
    {
        return "[System]\r\nMeasureDataPath=" + Data().toUtf8() + "\r\nConvertDataPath=" + Data().toUtf8() + "\r\n";
    }

    // The picker, once up: shows the folder it started in, then the operator
    // double-clicks run1 (when choose is set) and closes it.
    void WhenPickerIsUp(bool choose, QString& startShown)
    {
        // Must be called before the button is pressed: the press does not return until the picker
        // closes, and this code runs in between. startShown is captured by reference, so the
        // caller's variable has to live that long.
        test::WhenModal<TChangeDirectory>([choose, &startShown](TChangeDirectory& picker) {
            // Reads the full text because an elided label may display a shortened path.
            startShown = Child<TElidedLabel>(picker, "Label2").FullText();
            if (choose) {
                test::DoubleClickEntry(Child<QListView>(picker, "DirectoryListBox1"), QStringLiteral("run1"));
            }
            // The picker has to be closed from here, otherwise the button press that opened it
            // would never return.
            Child<QPushButton>(picker, "BitBtnClose").click();
        });
    }
};

TEST_F(OptParameterFolders, AFolderChosenAfterSaveMarksTheEntriesAndIsStored)
{
    Open(FoldersIni());
    // Save clears the mark set by opening; only then does the enabled Save button further down
    // prove that choosing a folder marks the entries.
    Press("BitBtnSave");
    QString startShown;
    WhenPickerIsUp(true, startShown);
    Press("BtnChangeMsrDir");
    EXPECT_EQ(startShown, Data());
    EXPECT_EQ(W<QLineEdit>("EditMsrPath").text(), Data("run1"));
    EXPECT_TRUE(Enabled("BitBtnSave"));
    Press("BitBtnClose");
    EXPECT_EQ(context->Settings.MeasureDataPath, Data("run1"));
    EXPECT_EQ(IniString(inikey::System, inikey::MeasureDataPath), Data("run1"));
}

TEST_F(OptParameterFolders, APickerClosedWithoutChoiceChangesNothing)
{
    Open(FoldersIni());
    Press("BitBtnSave");
    QString startShown;
    WhenPickerIsUp(false, startShown);
    Press("BtnChangeMsrDir");
    EXPECT_EQ(W<QLineEdit>("EditMsrPath").text(), Data());
    EXPECT_FALSE(Enabled("BitBtnSave"));
}

// Does the steps of Open() by hand, because ConversionEnabled has to be set after Start() and
// before the dialog is built.
TEST_F(OptParameterFolders, TheConversionFolderIsOfferedOnlyWhileConversionIsEnabled)
{
    PutIni(FoldersIni());
    Start();
    context->System.ConversionEnabled = true;
    dialog = std::make_unique<TOptParameter>(*context);
    ASSERT_TRUE(test::ShowActive(*dialog));
    EXPECT_FALSE(W<QGroupBox>("GrpBoxCnvDir").isHidden());
    QString startShown;
    WhenPickerIsUp(true, startShown);
    Press("BtnChangeCnvDir");
    Press("BitBtnClose");
    EXPECT_EQ(context->Settings.ConvertDataPath, Data("run1"));
    // The picker opened from the conversion button must not touch the measurement folder, which
    // began with the same path.
    EXPECT_EQ(context->Settings.MeasureDataPath, Data());
}

// The conversion box is hidden and disabled here, but its path still goes through the store and
// must come out of it unaltered.
TEST_F(OptParameterFolders, WithoutConversionTheConversionFolderIsStoredUnchanged)
{
    Open(FoldersIni());
    Press("BitBtnClose");
    EXPECT_EQ(context->Settings.ConvertDataPath, Data());
    EXPECT_EQ(IniString(inikey::System, inikey::ConvertDataPath), Data());
}

} // namespace
} // namespace morvane
