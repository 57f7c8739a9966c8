// A setup sent from the dialogs to the simulated instruments: what reaches
// the instrument, and the result message, accepted and refused.
#include "program/windows/dialogs/setupdialogs.h"
#include "program/windows/typing.h"

#include <QCheckBox>

#include <functional>
#include <optional>

namespace morvane {
namespace {

using namespace test;

// Sends setups from the dialogs to simulated instruments on a bus and compares three things: the
// message shown, the state the instrument reports, and the defaults kept in memory. The usual path
// is start, scan, open for a node, edit, send; the scan matters, because a node that is not in the
// device list is refused with -1. Tables cover the languages, the refusals and numbers typed by
// key. The last test leaves the scan out on purpose.
class SetupDialogSend : public DialogFixture {
protected:
    TProgramContext& StartAndScan(uint8_t language)
    {
        TProgramContext& context = StartIn(language);
        Scan();
        return context;
    }

    const TShownDialog& OnlyBox() const
    {
        // Exactly one box also proves that the send raised no second message or question. The
        // reference points into the recorded list, so it is to be read before another box is
        // shown.
        EXPECT_EQ(dialogs.Shown.size(), 1U);
        return dialogs.Shown.front();
    }

    // The one box shown: the send's result, an information box without beep.
    void ExpectResult(const char* text) const
    {
        const TShownDialog& box = OnlyBox();
        EXPECT_EQ(box.Type, TDialogType::Information);
        EXPECT_EQ(box.Buttons, TDialogButtons::Ok);
        EXPECT_EQ(box.Text, QString::fromUtf8(text));
        EXPECT_FALSE(box.Beeped);
    }

    // Returns a copy of the state at the time of the call, so it has to be asked again after a
    // send. An unknown node fails the test but yields a default status, which lets the remaining
    // checks run.
    sim::InstrumentStatus Instrument(int32_t node) const
    {
        const std::optional<sim::InstrumentStatus> status = bus->instrument(static_cast<uint8_t>(node));
        EXPECT_TRUE(status.has_value());
        return status.value_or(sim::InstrumentStatus{});
    }
};

TEST_F(SetupDialogSend, NarrowInstrumentTakesTheChosenSetup)
{
    TProgramContext& context = StartAndScan(LanguageEnglish);
    auto dialog = OpenForDevice(TVariant::Narrow, context, NarrowNode);
    Click(*dialog, "RaBtRes10");
    Click(*dialog, "RaBtDel2");
    Click(*dialog, "RaBtWid8");
    // Offset 224 is accepted with 10 bit resolution and width 8; the refused case further down
    // uses 300 with the same two settings.
    Enter(*dialog, "SpinOffset", 224);
    Click(*dialog, "BitBtnDevice");
    ExpectResult("Setup for device #2 done.\r\nState: 0");
    const sim::InstrumentStatus instrument = Instrument(NarrowNode);
    // Resolution sits in the low bits and delay 2 adds 0x10, giving 0x1A; width 8 adds nothing.
    EXPECT_EQ(instrument.deviceConfig, 10 | 0x10);
    EXPECT_EQ(instrument.offset, 224);
    EXPECT_EQ(Fields(context.Settings.SetupDef), Fields(TDeviceSetup{8, 1, 8, 0, 0, 0})) << "sending is no store";
}

TEST_F(SetupDialogSend, WideInstrumentTakesPresetTimeAndAutoMode)
{
    TProgramContext& context = StartAndScan(LanguageEnglish);
    auto dialog = OpenForDevice(TVariant::Wide, context, SmallWideNode);
    Click(*dialog, "RaBtRes11");
    Click(*dialog, "RaBtDel4");
    Click(*dialog, "CheckBoxAuto");
    Enter(*dialog, "SpinPresetTime", 3600);
    Click(*dialog, "BitBtnDevice");
    // German although the language is English: the 73xx-1 dialog words this message the same way
    // in all three languages.
    ExpectResult("Setup für Gerät #5 ausgeführt.\r\nStatus: 0");
    const sim::InstrumentStatus instrument = Instrument(SmallWideNode);
    // 11 is 0x0B, delay 4 adds 0x30 and width 32 adds 0xC0, together 0xFB.
    EXPECT_EQ(instrument.deviceConfig, 11 | 0x30 | 0xC0);
    EXPECT_EQ(instrument.presetSeconds, 3600U);
    EXPECT_NE(instrument.statusFlags & 0x10, 0) << "preset set";
    EXPECT_EQ(Fields(context.Settings.SetupDef1), Fields(TDeviceSetup{11, 4, 32, 0, 1, 3600}))
        << "the 73xx-1 dialog's send makes its values the defaults in memory";
}

TEST_F(SetupDialogSend, DelayThreeFromAHandEditedFileIsSentAsTenMicroseconds)
{
    PutIni("[SetupDef]\r\nResolution=9\r\nDelayTime=3\r\nChannelWidth=16\r\n");
    TProgramContext& context = StartAndScan(LanguageEnglish);
    auto dialog = OpenForDevice(TVariant::Narrow, context, NarrowNode);
    // The stored 3 has already become 1 when the dialog opens, so the send takes its value from
    // the buttons and not from the file.
    EXPECT_TRUE(Checked(*dialog, "RaBtDel1"));
    Click(*dialog, "BitBtnDevice");
    ExpectResult("Setup for device #2 done.\r\nState: 0");
    // Width 16 adds 0x40 to resolution 9, giving 0x49. The delay bits 0x30 must be clear; a delay
    // that slipped through would show there.
    EXPECT_EQ(Instrument(NarrowNode).deviceConfig, 9 | 0x40);
}

struct TSendCase {
    const char* Name;
    TVariant Variant;
    uint8_t Language;
    int32_t Node;
    std::function<void(QWidget&)> Edit;
    const char* Text;
};

// For sends of the values as opened; the send alone then has to enable the store button.
const auto NoEdit = [](QWidget&) {};

// The message says "done" for refused sends too, and the number after it carries the outcome: 0
// accepted, 4 for values that were refused, -1 for a node not in the list. The 73xx-0 German row
// expects two spaces before the node sign, the 73xx-1 rows one.
const TSendCase SendCases[] = {
    {"German", TVariant::Narrow, LanguageGerman, NarrowNode, NoEdit, "Setup für Gerät  #2 ausgeführt.\r\nStatus: 0"},
    {"English", TVariant::Narrow, LanguageEnglish, NarrowNode, NoEdit, "Setup for device #2 done.\r\nState: 0"},
    {"French", TVariant::Narrow, LanguageFrench, NarrowNode, NoEdit, "Regler pour appareil #2 Effectué.\r\nStatut: 0"},
    {"73xx-1 German", TVariant::Wide, LanguageGerman, WideNode, NoEdit, "Setup für Gerät #1 ausgeführt.\r\nStatus: 0"},
    {"73xx-1 English", TVariant::Wide, LanguageEnglish, SmallWideNode, NoEdit,
     "Setup für Gerät #5 ausgeführt.\r\nStatus: 0"},
    {"73xx-1 French", TVariant::Wide, LanguageFrench, WideNode, NoEdit, "Setup für Gerät #1 ausgeführt.\r\nStatus: 0"},
    {"refused: offset beyond the window", TVariant::Narrow, LanguageEnglish, NarrowNode,
     [](QWidget& d) {
         Click(d, "RaBtRes10");
         // Within the field's own limit of 400, so the dialog passes it on and the refusal comes
         // from behind it.
         Enter(d, "SpinOffset", 300);
     },
     "Setup for device #2 done.\r\nState: 4"},
    {"refused: preset time above the instrument's limit", TVariant::Wide, LanguageEnglish, WideNode,
     [](QWidget& d) {
         Click(d, "CheckBoxAuto");
         // The field allows this value, yet it is one more than 16777215, the largest preset the
         // instrument takes.
         Enter(d, "SpinPresetTime", 16777216);
     },
     "Setup für Gerät #1 ausgeführt.\r\nStatus: 4"},
    {"refused: node not in the device list", TVariant::Narrow, LanguageEnglish, AbsentNode,
     [](QWidget& d) { Click(d, "RaBtRes9"); }, "Setup for device #4 done.\r\nState: -1"},
};

// Accepted, the send counts as an unsaved change; refused, the edit before it
// is still unsaved: the store button is enabled after either.
TEST_F(SetupDialogSend, ResultIsAnInformationBoxWithoutBeepAndTheDialogStaysOpen)
{
    for (const TSendCase& c : SendCases) {
        SCOPED_TRACE(c.Name);
        TProgramContext& context = StartAndScan(c.Language);
        // If beeping were switched off, a box without a beep would prove nothing about the send.
        ASSERT_TRUE(context.Settings.BeepOnMessage) << "the other information boxes beep";
        auto dialog = OpenForDevice(c.Variant, context, c.Node);
        // The refused cases must change something here. A refused send is no change by itself, and
        // the store button would stay disabled.
        c.Edit(*dialog);
        Click(*dialog, "BitBtnDevice");
        ExpectResult(c.Text);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(Enabled(*dialog, "BitBtnSave"));
    }
}

// Typed digits reach the instrument up to the field's length, brought into
// the field's range: 450 is sent as the largest offset, 400, and 20000000 as
// the largest preset, 16777216, which the library refuses, so that the
// instrument keeps the preset it had.
struct TTypedSendCase {
    const char* Name;
    TVariant Variant;
    int32_t Node;
    std::function<void(QWidget&)> Prepare;
    const char* Field;
    const char* Typed;
    const char* Text;
    // Picks the value to compare from the instrument's state, so that one loop serves both offset
    // and preset time.
    uint32_t (*Sent)(const sim::InstrumentStatus&);
    std::optional<uint32_t> Taken; // nothing: refused
};

uint32_t SentOffset(const sim::InstrumentStatus& instrument)
{
    return instrument.offset;
}

uint32_t SentPreset(const sim::InstrumentStatus& instrument)
{
    return instrument.presetSeconds;
}

// With 12 bit and width 16 the instrument accepts offsets up to the field's limit of 400, so these
// cases test the typing and not the refusal seen with 10 bit and width 8.
const auto WideWindow = [](QWidget& d) {
    Click(d, "RaBtRes12");
    Click(d, "RaBtWid16");
};

const auto AutoMode = [](QWidget& d) { Click(d, "CheckBoxAuto"); };

// "3456" loses its fourth digit and is sent as 345, which is in range; "450" fits the length and
// is lowered to 400. The nine digit preset is cut to 12345678 in the same way.
const TTypedSendCase TypedSendCases[] = {
    {"offset above the range", TVariant::Narrow, NarrowNode, WideWindow, "SpinOffset", "450",
     "Setup for device #2 done.\r\nState: 0", SentOffset, 400},
    {"offset of four digits", TVariant::Narrow, NarrowNode, WideWindow, "SpinOffset", "3456",
     "Setup for device #2 done.\r\nState: 0", SentOffset, 345},
    {"the instrument's largest preset", TVariant::Wide, WideNode, AutoMode, "SpinPresetTime", "16777215",
     "Setup für Gerät #1 ausgeführt.\r\nStatus: 0", SentPreset, 16777215},
    {"preset of nine digits", TVariant::Wide, WideNode, AutoMode, "SpinPresetTime", "123456789",
     "Setup für Gerät #1 ausgeführt.\r\nStatus: 0", SentPreset, 12345678},
    {"preset above the range", TVariant::Wide, WideNode, AutoMode, "SpinPresetTime", "20000000",
     "Setup für Gerät #1 ausgeführt.\r\nStatus: 4", SentPreset, std::nullopt},
};

TEST_F(SetupDialogSend, TypedNumbersAreSentInRangeWithNoDigitLost)
{
    for (const TTypedSendCase& c : TypedSendCases) {
        SCOPED_TRACE(c.Name);
        TProgramContext& context = StartAndScan(LanguageEnglish);
        // Read before the send, because a refused preset is expected to leave this very value in
        // place, whatever it was.
        const uint32_t before = c.Sent(Instrument(c.Node));
        auto dialog = OpenForDevice(c.Variant, context, c.Node);
        // Typed keys need a shown and active window to reach the field, so the case cannot go on
        // without one.
        ASSERT_TRUE(ShowActive(*dialog));
        c.Prepare(*dialog);
        TypeInto(Child<QSpinBox>(*dialog, c.Field), QString::fromLatin1(c.Typed));
        // Clicked straight after typing, so the send itself has to take in the unfinished number.
        Click(*dialog, "BitBtnDevice");
        ExpectResult(c.Text);
        // An empty Taken stands for a refusal: "20000000" is lowered to 16777216, refused with 4,
        // and the comparison falls back to the earlier preset.
        EXPECT_EQ(c.Sent(Instrument(c.Node)), c.Taken.value_or(before));
    }
}

TEST_F(SetupDialogSend, RefusedSendLeavesAnUntouchedDialogUnchanged)
{
    // Starts without the scan, so the device list does not hold the node and the send fails with
    // -1.
    TProgramContext& context = StartIn(LanguageEnglish);
    auto dialog = OpenForDevice(TVariant::Narrow, context, NarrowNode);
    Click(*dialog, "BitBtnDevice");
    ExpectResult("Setup for device #2 done.\r\nState: -1"); // no scan yet
    EXPECT_FALSE(Enabled(*dialog, "BitBtnSave"));
    Click(*dialog, "BitBtnClose");
    // The one box is the send's result. An accepted send would have made the dialog unsaved, and
    // closing would have added a question as the second.
    EXPECT_EQ(dialogs.Shown.size(), 1U) << "no close question";
}

} // namespace
} // namespace morvane
