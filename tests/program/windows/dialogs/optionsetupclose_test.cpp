// Closing the setup dialogs: when the save question comes, and what Yes, No
// and the store button leave in the settings file and in memory.
#include "program/support/modaldialog.h"
#include "program/windows/dialogs/setupdialogs.h"
#include "program/windows/typing.h"

#include <QDialog>

#include <functional>

namespace morvane {
namespace {

using namespace test;

// Drives the setup dialogs through edits, stores, sends and the different ways of closing, and
// checks whether the save question appears and what remains in memory and in the file. Small
// actions are held as function objects and strung together in tables, so a case reads as a
// sequence of user steps. A derived fixture adds the other half: it opens a dialog on a known
// settings file, edits it, answers the question, and reads the file again through a second program
// context. Counts of questions are taken per case, which relies on the list of shown boxes being
// empty after each restart.
class SetupDialogClose : public DialogFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the scan works on what it sets up. Without the scan a
        // send would be refused with -1 and leave the dialog unchanged, and the cases with an
        // accepted send would fail.
        DialogFixture::SetUp();
        Scan();
    }

    // Counts by the Yes and No buttons, so the result box of a send is left out: "accepted send,
    // Close" shows two boxes but counts 1.
    size_t Questions() const
    {
        size_t count = 0;
        for (const TShownDialog& box : dialogs.Shown) {
            count += box.Buttons == TDialogButtons::YesNo ? 1 : 0;
        }
        return count;
    }
};

using TAct = std::function<void(TOptionSetup&)>;

// These function objects are built in the order of their definition and copied into the tables
// below, so they must stay above them.
const TAct Edit = [](TOptionSetup& d) { Click(d, "RaBtRes11"); };
const TAct CloseButton = [](TOptionSetup& d) { Click(d, "BitBtnClose"); };
// Goes through QWidget::close() and thus the close event, the route a window's close box takes,
// without touching a button of the dialog.
const TAct CloseBox = [](TOptionSetup& d) { d.close(); };
const TAct Cancel = [](TOptionSetup& d) { Click(d, "BitBtnCancel"); };
const TAct Escape = [](TOptionSetup& d) { QTest::keyClick(&d, Qt::Key_Escape); };
const TAct Store = [](TOptionSetup& d) { Click(d, "BitBtnSave"); };
const TAct Send = [](TOptionSetup& d) { Click(d, "BitBtnDevice"); };

struct TCloseCase {
    const char* Name;
    std::vector<TAct> Acts;
    bool Asks;
};

// What counts is the last change that was not stored. A store after the edit silences the
// question, but an accepted send after that store is a new unsaved change and brings it back.
// Cancel and Escape drop the changes and do not ask, even after a send.
const TCloseCase CloseCases[] = {
    {"edit, Close", {Edit, CloseButton}, true},
    {"edit, close box", {Edit, CloseBox}, true},
    {"edit, Cancel", {Edit, Cancel}, false},
    {"edit, Escape", {Edit, Escape}, false},
    {"edit, store, Close", {Edit, Store, CloseButton}, false},
    {"store, edit, close box", {Store, Edit, CloseBox}, true},
    {"accepted send, Close", {Send, CloseButton}, true},
    {"accepted send, Cancel", {Send, Cancel}, false},
    {"edit, store, accepted send, Close", {Edit, Store, Send, CloseButton}, true},
    {"nothing, Close", {CloseButton}, false},
};

TEST_F(SetupDialogClose, AsksOnlyWhenChangedAndNotStored)
{
    for (TVariant variant : {TVariant::Narrow, TVariant::Wide}) {
        for (const TCloseCase& c : CloseCases) {
            SCOPED_TRACE(std::string(VariantName(variant)) + ": " + c.Name);
            // Each case starts from an empty file. Otherwise resolution 11, stored by one case,
            // could already be selected in the next, where clicking it would be no edit.
            PutIni({});
            TProgramContext& context = StartIn(LanguageEnglish);
            // With No as the answer the dialog can close without writing the file.
            dialogs.DefaultAnswer = TModalResult::No;
            // The node fits the variant, so that the sends in the table are accepted.
            auto dialog = OpenForDevice(variant, context, variant == TVariant::Narrow ? NarrowNode : WideNode);
            for (const TAct& act : c.Acts) {
                act(*dialog);
            }
            EXPECT_FALSE(dialog->isVisible());
            // Has to stop the test on a mismatch, because back() below needs at least one box in
            // the list.
            ASSERT_EQ(Questions(), c.Asks ? 1U : 0U);
            if (c.Asks) {
                // The question is the newest box; the result box of a send would stand before it.
                EXPECT_EQ(dialogs.Shown.back().Type, TDialogType::Confirmation);
                EXPECT_EQ(dialogs.Shown.back().Text, "Some entries are changed but not saved. Save now?");
            }
        }
    }
}

// The two sections differ in resolution, delay and width, so a dialog that read or wrote the other
// one's section would be noticed.
const char* const StoredIni = "[SetupDef]\r\nResolution=9\r\nDelayTime=2\r\nChannelWidth=16\r\nOffset=12\r\n"
                              "[SetupDef1]\r\nResolution=10\r\nDelayTime=3\r\nChannelWidth=32\r\n";

// The settings file as a new run of the program reads it.
struct TStored {
    TSetupFields SetupDef;
    TSetupFields SetupDef1;
};

class SetupDialogAnswer : public SetupDialogClose {
protected:
    // Uses a dialog service of its own, so boxes shown while the second context starts do not
    // enter the list the tests count. The fields are copied into the result before that context
    // ends.
    TStored Reread()
    {
        TScriptedDialogService quiet;
        TProgramContext fresh(quiet);
        InitializeSystem(fresh, programPath);
        return {Fields(fresh.Settings.SetupDef), Fields(fresh.Settings.SetupDef1)};
    }

    // Opens from the main menu on StoredIni, changes resolution and offset
    // or auto mode and preset time, and closes, answering the question.
    TOptionSetup& EditAndClose(TVariant variant, TModalResult answer)
    {
        PutIni(StoredIni);
        // This reference hides the fixture's pointer of the same name, which the tests use after
        // the helper has returned.
        TProgramContext& context = StartIn(LanguageGerman);
        dialogs.Answers = {answer};
        // Kept in the member so that the dialog outlives this call; the next call replaces it and
        // ends the reference returned before.
        dialog = OpenForDefaults(variant, context);
        Click(*dialog, "RaBtRes12");
        if (variant == TVariant::Narrow) {
            Enter(*dialog, "SpinOffset", 350);
        } else {
            Click(*dialog, "CheckBoxAuto");
            Enter(*dialog, "SpinPresetTime", 90);
        }
        // Taken after the edits and just before closing, so a later comparison shows what the
        // answer did to the file.
        fileBefore = IniContent();
        Click(*dialog, "BitBtnClose");
        EXPECT_EQ(Questions(), 1U);
        return *dialog;
    }

    std::unique_ptr<TOptionSetup> dialog;
    QByteArray fileBefore;
};

// The order is resolution, delay, width, offset, auto mode, preset time. From the stored 9, 2, 16,
// 12 the edits make 12, 2, 16, 350; delay and width are carried over untouched.
const TSetupFields NarrowEdited{12, 2, 16, 350, 0, 0};
const TSetupFields WideEdited{12, 3, 32, 0, 1, 90};
const TSetupFields NarrowStored{9, 2, 16, 12, 0, 0};
const TSetupFields WideStored{10, 3, 32, 0, 0, 0};

TEST_F(SetupDialogAnswer, YesWritesTheChangedValuesOfItsOwnSection)
{
    EditAndClose(TVariant::Narrow, TModalResult::Yes);
    EXPECT_EQ(Fields(context->Settings.SetupDef), NarrowEdited);
    // The file is checked apart from memory, since No leaves the two different.
    TStored stored = Reread();
    EXPECT_EQ(stored.SetupDef, NarrowEdited);
    EXPECT_EQ(stored.SetupDef1, WideStored);

    EditAndClose(TVariant::Wide, TModalResult::Yes);
    EXPECT_EQ(Fields(context->Settings.SetupDef1), WideEdited);
    stored = Reread();
    // Back to the stored values, although the first half saved others: the helper rewrites the
    // whole file before it opens the second dialog.
    EXPECT_EQ(stored.SetupDef, NarrowStored);
    EXPECT_EQ(stored.SetupDef1, WideEdited);
}

// No declines the writing, not the edit: afterwards offset is 350 in memory and still 12 in the
// file. To go back to the old defaults the user has to cancel.
TEST_F(SetupDialogAnswer, NoLeavesTheFileButTheDefaultsInMemoryKeepTheDialogsValues)
{
    EditAndClose(TVariant::Narrow, TModalResult::No);
    EXPECT_EQ(IniContent(), fileBefore);
    EXPECT_EQ(Fields(context->Settings.SetupDef), NarrowEdited);

    EditAndClose(TVariant::Wide, TModalResult::No);
    EXPECT_EQ(IniContent(), fileBefore);
    EXPECT_EQ(Fields(context->Settings.SetupDef1), WideEdited);
}

TEST_F(SetupDialogAnswer, StoreWritesAtOnceAndClosingAsksNothing)
{
    PutIni(StoredIni);
    TProgramContext& context = StartIn(LanguageEnglish);
    auto narrow = OpenForDefaults(TVariant::Narrow, context);
    Click(*narrow, "RaBtRes10");
    EXPECT_TRUE(Enabled(*narrow, "BitBtnSave"));
    Click(*narrow, "BitBtnSave");
    EXPECT_FALSE(Enabled(*narrow, "BitBtnSave"));
    // Read while the dialog is still open, which shows that the store button writes by itself and
    // does not wait for closing.
    EXPECT_EQ(Reread().SetupDef, (TSetupFields{10, 2, 16, 12, 0, 0}));
    Click(*narrow, "BitBtnClose");
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(SetupDialogAnswer, CancelKeepsTheDefaultsAsTheyWere)
{
    PutIni(StoredIni);
    TProgramContext& context = StartIn(LanguageEnglish);
    const QByteArray before = IniContent();
    auto narrow = OpenForDefaults(TVariant::Narrow, context);
    Click(*narrow, "RaBtRes11");
    Click(*narrow, "BitBtnCancel");
    // Here lies the difference from answering No: memory still holds resolution 9, not the 11 that
    // was clicked.
    EXPECT_EQ(Fields(context.Settings.SetupDef), NarrowStored);
    EXPECT_EQ(IniContent(), before);
}

// Keys typed into a number field, into the emptied field or after the 0 it
// shows: its digits are taken up to the field's length, and the value is in
// range once the field is left or its value used.
struct TTypedCase {
    TVariant Variant;
    const char* Field;
    void (*Type)(QAbstractSpinBox&, const QString&);
    const char* Typed;
    int Value;
};

// Two rules act in turn. Digits beyond the field's length are dropped, then the number is brought
// into range: "4567" is cut to 456 and becomes 400, "123456789" is cut to 12345678 and stays.
// Other characters are skipped, so "x3y" gives 3. Typing after the shown 0 must not cost a digit,
// or "12345678" would end as 1234567.
const TTypedCase TypedCases[] = {
    {TVariant::Narrow, "SpinOffset", TypeInto, "450", 400},
    {TVariant::Narrow, "SpinOffset", TypeInto, "4567", 400},
    {TVariant::Narrow, "SpinOffset", TypeInto, "399", 399},
    {TVariant::Narrow, "SpinOffset", TypeInto, "x3y", 3},
    {TVariant::Narrow, "SpinOffset", TypeAfter, "450", 400},
    {TVariant::Wide, "SpinPresetTime", TypeInto, "20000000", 16777216},
    {TVariant::Wide, "SpinPresetTime", TypeInto, "99999999", 16777216},
    {TVariant::Wide, "SpinPresetTime", TypeInto, "123456789", 12345678},
    {TVariant::Wide, "SpinPresetTime", TypeInto, "16777215", 16777215},
    {TVariant::Wide, "SpinPresetTime", TypeInto, "7x", 7},
    {TVariant::Wide, "SpinPresetTime", TypeAfter, "20000000", 16777216},
    {TVariant::Wide, "SpinPresetTime", TypeAfter, "12345678", 12345678},
};

int TypedField(const TSetupFields& setup, TVariant variant)
{
    // The cast loses nothing, as the largest preset time, 16777216, fits an int.
    return variant == TVariant::Narrow ? setup.Offset : static_cast<int>(setup.PresetTime);
}

TEST_F(SetupDialogAnswer, ATypedNumberIsStoredInRangeWithNoDigitLost)
{
    for (const TTypedCase& c : TypedCases) {
        SCOPED_TRACE(std::string(VariantName(c.Variant)) + ", typed " + c.Typed);
        PutIni({});
        TProgramContext& context = StartIn(LanguageEnglish);
        dialog = OpenForDefaults(c.Variant, context);
        ASSERT_TRUE(ShowActive(*dialog));
        QSpinBox& field = Child<QSpinBox>(*dialog, c.Field);
        // The cases that type after the existing text depend on this 0 being there.
        ASSERT_EQ(field.text(), QStringLiteral("0"));
        c.Type(field, QString::fromLatin1(c.Typed));
        // The store is clicked without leaving the field first, so it must take in the number
        // still being typed.
        Click(*dialog, "BitBtnSave");
        // The field has to show what was stored: "20000000" is replaced by 16777216 and does not
        // remain on screen.
        EXPECT_EQ(field.text(), QString::number(c.Value));
        const TSetupFields& inMemory =
            c.Variant == TVariant::Narrow ? Fields(context.Settings.SetupDef) : Fields(context.Settings.SetupDef1);
        EXPECT_EQ(TypedField(inMemory, c.Variant), c.Value);
        const TStored stored = Reread();
        EXPECT_EQ(TypedField(c.Variant == TVariant::Narrow ? stored.SetupDef : stored.SetupDef1, c.Variant), c.Value);
    }
}

struct TModalCase {
    const char* Name;
    TAct End;
    size_t Questions;
};

const TModalCase ModalCases[] = {
    {"Close", CloseButton, 1},
    {"Escape", Escape, 0},
    {"Cancel", Cancel, 0},
};

TEST_F(SetupDialogClose, EachWayOfClosingEndsTheModalLoop)
{
    for (const TModalCase& c : ModalCases) {
        SCOPED_TRACE(c.Name);
        TProgramContext& context = StartIn(LanguageEnglish);
        TOptionSetup1 dialog(context, nullptr, WideNode);
        dialog.SetMode(TOptionSetup::DeviceMode);
        // Registered before exec(), which does not return until the dialog is closed. The steps
        // run inside that modal loop, and a way of closing that failed to end it would hang the
        // test here. Capturing the case by reference is fine, since exec() returns within the same
        // round.
        WhenModal<TOptionSetup>([&c](TOptionSetup& shown) {
            Edit(shown);
            c.End(shown);
        });
        dialog.exec();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(Questions(), c.Questions);
    }
}

} // namespace
} // namespace morvane
