// The setup dialogs as they open: captions and texts by language and mode,
// the controls each variant restricts, and the stored defaults put right.
#include "program/windows/dialogs/setupdialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace morvane {
namespace {

using namespace test;

// Checks the state in which the setup dialogs open, before a user touches them. Tables at
// namespace level pair stored or chosen inputs with the expected texts, control states and values,
// and the tests walk them, building a dialog for the case at hand and reading its widgets back by
// object name. A restart of the program context stands between putting the settings file in place
// and opening a dialog, because the dialog shows what the context holds. The last test needs no
// dialog and calls the function that joins the result message directly.
class SetupDialogOpening : public DialogFixture {};

// Expected texts of one language, kept as UTF-8 literals and decoded when compared. The order of
// Groups must match GroupNames, since the two arrays are read with the same index.
struct TButtonTexts {
    const char* Close;
    const char* Cancel;
    const char* Help;
    const char* Save;
    const char* Device;
    const char* Groups[5]; // ResolutionGrp, DelayGrp, ChannelWGrp, AutoGrp, GroupBoxSaveas
};

// The ampersands belong to the expectation: Qt's text() returns them, so a moved shortcut letter
// fails the test as a changed word does.
const TButtonTexts German = {"S&chließen", "Ab&brechen",
                             "&Hilfe",     "&Standard",
                             "Set&up",     {"Auflösung", "Verzögerung", "Kanalweite", "Zeitvorwahl", "Speichern als"}};
const TButtonTexts English = {"&Close",   "C&ancel", "&Help",
                              "&Default", "Set&up",  {"Resolution", "Delay", "Chan.width", "Time preset", "Save as"}};
const TButtonTexts French = {
    "&Fermer",     "A&nnuler",      "&Aide",
    "&Par défaut", "&Installation", {"Résolution", "Délai", "Largeur voie", "Temps préétabli", "Enregistrer sous"}};

// Object names by which the group boxes are looked up; index 2, for example, pairs "ChannelWGrp"
// with "Kanalweite" in the German table.
const char* const GroupNames[5] = {"ResolutionGrp", "DelayGrp", "ChannelWGrp", "AutoGrp", "GroupBoxSaveas"};

struct TCaptionCase {
    TVariant Variant;
    uint8_t Language;
    int32_t Mode;
    const char* Caption;
    // A reference, so a row shares the language table instead of copying it; the tables have to be
    // defined above the rows.
    const TButtonTexts& Texts;
};

// Mode 0 shows the bare caption, mode 1 adds a colon and the words for device setup. An unlisted
// language such as 7 falls back to English. The 73xx-1 dialog has no French: its rows with
// LanguageFrench expect "Device setup" and the English buttons.
const TCaptionCase CaptionCases[] = {
    {TVariant::Narrow, LanguageGerman, 0, "Setup 73xx-0", German},
    {TVariant::Narrow, LanguageGerman, 1, "Setup 73xx-0:Geräte-Setup", German},
    {TVariant::Narrow, LanguageEnglish, 0, "Setup 73xx-0", English},
    {TVariant::Narrow, LanguageEnglish, 1, "Setup 73xx-0:Device setup", English},
    {TVariant::Narrow, LanguageFrench, 0, "Setup 73xx-0", French},
    {TVariant::Narrow, LanguageFrench, 1, "Setup 73xx-0:Installation appareil", French},
    {TVariant::Narrow, 7, 1, "Setup 73xx-0:Device setup", English},
    {TVariant::Wide, LanguageGerman, 0, "Setup 73xx-1", German},
    {TVariant::Wide, LanguageGerman, 1, "Setup 73xx-1:Geräte-Setup", German},
    {TVariant::Wide, LanguageEnglish, 1, "Setup 73xx-1:Device setup", English},
    {TVariant::Wide, LanguageFrench, 0, "Setup 73xx-1", English},
    {TVariant::Wide, LanguageFrench, 1, "Setup 73xx-1:Device setup", English},
};

// Decodes explicitly, because the expected texts hold letters such as ö and é that take two bytes
// each in UTF-8.
QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

TEST_F(SetupDialogOpening, CaptionTextsAndButtonsFollowLanguageAndMode)
{
    TProgramContext& context = Start();
    for (const TCaptionCase& c : CaptionCases) {
        SCOPED_TRACE(c.Caption);
        // Set before the dialog is built, so that the texts are right whether they are chosen in
        // the constructor or in SetMode.
        context.Settings.Language = c.Language;
        auto dialog = MakeSetup(c.Variant, context, NarrowNode);
        dialog->SetMode(c.Mode);
        EXPECT_EQ(dialog->windowTitle(), Utf8(c.Caption));
        EXPECT_EQ(Child<QPushButton>(*dialog, "BitBtnClose").text(), Utf8(c.Texts.Close));
        EXPECT_EQ(Child<QPushButton>(*dialog, "BitBtnCancel").text(), Utf8(c.Texts.Cancel));
        EXPECT_EQ(Child<QPushButton>(*dialog, "BitBtnHelp").text(), Utf8(c.Texts.Help));
        EXPECT_EQ(Child<QPushButton>(*dialog, "BitBtnSave").text(), Utf8(c.Texts.Save));
        EXPECT_EQ(Child<QPushButton>(*dialog, "BitBtnDevice").text(), Utf8(c.Texts.Device));
        for (int group = 0; group < 5; ++group) {
            EXPECT_EQ(Child<QGroupBox>(*dialog, GroupNames[group]).title(), Utf8(c.Texts.Groups[group]));
        }
        EXPECT_FALSE(Enabled(*dialog, "BitBtnSave"));
        // Sending is offered in mode 1 alone, while storing is off in both modes because nothing
        // has been edited yet.
        EXPECT_EQ(Enabled(*dialog, "BitBtnDevice"), c.Mode == 1);
        // isHidden() tells whether the button itself was hidden. A check with isVisible() would
        // also pass for an ordinary button whose dialog is not on screen.
        EXPECT_TRUE(Child<QPushButton>(*dialog, "BitBtnHelp").isHidden());
    }
}

TEST_F(SetupDialogOpening, FormCaptionsOfChoicesAndLabelsStayInEveryLanguage)
{
    TProgramContext& context = Start();
    // French is the telling choice: it translates the buttons and groups of the 73xx-0 dialog, so
    // a caption that wrongly followed the language would show here.
    context.Settings.Language = LanguageFrench;
    for (TVariant variant : {TVariant::Narrow, TVariant::Wide}) {
        auto dialog = OpenForDefaults(variant, context);
        EXPECT_EQ(dialog->objectName(), variant == TVariant::Narrow ? "OptionSetup" : "OptionSetup1");
        // Looked up through the base class, since text() is all that is needed and the test need
        // not depend on the concrete kind of button.
        EXPECT_EQ(Child<QAbstractButton>(*dialog, "RaBtRes8").text(), "8 Bit");
        EXPECT_EQ(Child<QAbstractButton>(*dialog, "RaBtRes12").text(), "12 Bit");
        EXPECT_EQ(Child<QAbstractButton>(*dialog, "RaBtDel1").text(), Utf8("10 µsec"));
        EXPECT_EQ(Child<QAbstractButton>(*dialog, "RaBtDel4").text(), Utf8("40 µsec"));
        EXPECT_EQ(Child<QAbstractButton>(*dialog, "RaBtWid32").text(), "32 Bit");
        EXPECT_EQ(Child<QCheckBox>(*dialog, "CheckBoxAuto").text(), "AUTO-Mode");
        EXPECT_EQ(Child<QLabel>(*dialog, "Label1").text(), "[sec]");
        EXPECT_EQ(Child<QLabel>(*dialog, "Label2").text(), "Offset");
    }
}

struct TEnabledCase {
    const char* Name;
    bool Narrow; // enabled in the 73xx-0 dialog
    bool Wide;   // and in the 73xx-1 dialog
};

// The 32 bit choice is disabled in both dialogs, for different reasons: the 73xx-0 dialog never
// selects it, and the 73xx-1 dialog has it checked as its fixed width, as the end of the test
// below shows.
const TEnabledCase EnabledCases[] = {
    {"RaBtRes8", true, true},    {"RaBtRes12", true, true},       {"RaBtDel1", true, true},
    {"RaBtDel2", true, true},    {"RaBtDel3", false, true},       {"RaBtDel4", false, true},
    {"RaBtWid8", true, false},   {"RaBtWid16", true, false},      {"RaBtWid32", false, false},
    {"SpinOffset", true, false}, {"SpinPresetTime", false, true}, {"CheckBoxAuto", false, true},
};

TEST_F(SetupDialogOpening, EachVariantOffersOnlyWhatItsInstrumentsTake)
{
    // Width 8 and offset 100 are values the 73xx-1 dialog does not take. They are stored in its
    // own section so that the last two checks can tell a forced value from a default.
    PutIni("[SetupDef1]\r\nChannelWidth=8\r\nOffset=100\r\n");
    TProgramContext& context = Start();
    for (TVariant variant : {TVariant::Narrow, TVariant::Wide}) {
        SCOPED_TRACE(VariantName(variant));
        // Both variants open on the same node, so a difference in enabled controls can come from
        // the variant alone.
        auto dialog = OpenForDevice(variant, context, NarrowNode);
        for (const TEnabledCase& c : EnabledCases) {
            SCOPED_TRACE(c.Name);
            EXPECT_EQ(Enabled(*dialog, c.Name), variant == TVariant::Narrow ? c.Narrow : c.Wide);
        }
    }
    auto wide = OpenForDevice(TVariant::Wide, context, WideNode);
    EXPECT_TRUE(Checked(*wide, "RaBtWid32")) << "whatever the settings file says";
    EXPECT_EQ(Child<QSpinBox>(*wide, "SpinOffset").value(), 0);
}

// Resolution, Delay and Width name the radio button expected to be checked, not a number; the
// remaining expectations are plain values.
struct TShownCase {
    const char* Name;
    TVariant Variant;
    const char* Ini;
    const char* Resolution;
    const char* Delay;
    const char* Width;
    int Offset;
    int PresetTime;
    bool Auto;
};

// A stored value out of range falls back to the default and is not moved to the nearest limit:
// offset 401 becomes 0, while 400 stays. Limits depend on the variant, so delay 3 turns into 1 in
// the 73xx-0 dialog, whereas the 73xx-1 dialog accepts 4 and corrects 5. Preset time 16777216 is
// the upper limit and is kept; the 73xx-0 dialog drops preset time and auto mode altogether.
const TShownCase ShownCases[] = {
    {"no file", TVariant::Narrow, "", "RaBtRes8", "RaBtDel1", "RaBtWid8", 0, 0, false},
    {"in range", TVariant::Narrow, "[SetupDef]\r\nResolution=10\r\nDelayTime=2\r\nChannelWidth=16\r\nOffset=224\r\n",
     "RaBtRes10", "RaBtDel2", "RaBtWid16", 224, 0, false},
    {"out of range", TVariant::Narrow,
     "[SetupDef]\r\nResolution=13\r\nDelayTime=0\r\nChannelWidth=24\r\nOffset=401\r\n", "RaBtRes8", "RaBtDel1",
     "RaBtWid8", 0, 0, false},
    {"delay 3, preset and auto", TVariant::Narrow,
     "[SetupDef]\r\nResolution=12\r\nDelayTime=3\r\nOffset=400\r\nAutoMode=1\r\nPresetTime=60\r\n", "RaBtRes12",
     "RaBtDel1", "RaBtWid8", 400, 0, false},
    {"width 32", TVariant::Narrow, "[SetupDef]\r\nChannelWidth=32\r\n", "RaBtRes8", "RaBtDel1", "RaBtWid8", 0, 0,
     false},
    {"wide in range", TVariant::Wide,
     "[SetupDef1]\r\nResolution=11\r\nDelayTime=4\r\nChannelWidth=32\r\nAutoMode=1\r\nPresetTime=3600\r\n", "RaBtRes11",
     "RaBtDel4", "RaBtWid32", 0, 3600, true},
    {"wide out of range", TVariant::Wide,
     "[SetupDef1]\r\nResolution=7\r\nDelayTime=5\r\nChannelWidth=8\r\nOffset=100\r\nPresetTime=16777216\r\n",
     "RaBtRes8", "RaBtDel1", "RaBtWid32", 0, 16777216, false},
    {"wide ignores the 73xx-0 defaults", TVariant::Wide, "[SetupDef]\r\nResolution=9\r\nDelayTime=2\r\n", "RaBtRes8",
     "RaBtDel1", "RaBtWid32", 0, 0, false},
};

TEST_F(SetupDialogOpening, StoredDefaultsAreShownPutRightAndTheDialogOpensUnchanged)
{
    for (const TShownCase& c : ShownCases) {
        SCOPED_TRACE(c.Name);
        PutIni(c.Ini);
        TProgramContext& context = Start();
        // Read after the start, so that anything the start itself writes is not blamed on the
        // dialog.
        const QByteArray before = IniContent();
        auto dialog = OpenForDevice(c.Variant, context, NarrowNode);
        EXPECT_TRUE(Checked(*dialog, c.Resolution));
        EXPECT_TRUE(Checked(*dialog, c.Delay));
        EXPECT_TRUE(Checked(*dialog, c.Width));
        EXPECT_EQ(Child<QSpinBox>(*dialog, "SpinOffset").value(), c.Offset);
        EXPECT_EQ(Child<QSpinBox>(*dialog, "SpinPresetTime").value(), c.PresetTime);
        EXPECT_EQ(Checked(*dialog, "CheckBoxAuto"), c.Auto);
        EXPECT_FALSE(Enabled(*dialog, "BitBtnSave"));
        // Closing with the Close button is the way that would ask about unsaved changes, so an
        // empty list of boxes afterwards proves that a corrected value does not count as one.
        Click(*dialog, "BitBtnClose");
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(dialogs.Shown.empty()) << "putting values right is no edit";
        // The correction stays out of the file as well: after offset 401 was shown as 0, the file
        // still says 401.
        EXPECT_EQ(IniContent(), before);
    }
}

struct TResultTextCase {
    const char* Start;
    const char* Done;
    const char* Status;
    int32_t Node;
    int32_t Result;
    const char* Text;
};

// The function puts its own space before the node sign, so a first word that ends in a space gives
// two: "Setup für Gerät " and node 2 become "Setup für Gerät  #2". The words are not trimmed, and
// a negative result is printed with its sign, as in "Statut: -1".
const TResultTextCase ResultTextCases[] = {
    {"Setup für Gerät ", "ausgeführt", "Status", 2, 0, "Setup für Gerät  #2 ausgeführt.\r\nStatus: 0"},
    {"Setup for device", "done", "State", 3, 0, "Setup for device #3 done.\r\nState: 0"},
    {"Regler pour appareil", "Effectué", "Statut", 15, -1, "Regler pour appareil #15 Effectué.\r\nStatut: -1"},
    {"Setup für Gerät", "ausgeführt", "Status", 1, 4, "Setup für Gerät #1 ausgeführt.\r\nStatus: 4"},
};

// A plain TEST without the fixture, as the result depends on nothing but the arguments.
TEST(SetupResultText, JoinsTheWordsNodeAndResult)
{
    for (const TResultTextCase& c : ResultTextCases) {
        const TSetupResultWords words{Utf8(c.Start), Utf8(c.Done), Utf8(c.Status)};
        EXPECT_EQ(SetupResultText(words, c.Node, c.Result), Utf8(c.Text));
    }
}

} // namespace
} // namespace morvane
