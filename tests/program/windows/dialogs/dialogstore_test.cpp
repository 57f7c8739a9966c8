// What the settings dialogs hand to the settings file: text fields that keep
// each value on one line, and a store that the file refused, which leaves the
// dialog's changes unsaved.
#include "dialogs/optcanadjust.h"
#include "dialogs/optparameter.h"
#include "program/windows/dialogfixture.h"
#include "program/windows/dialogs/setupdialogs.h"
#include "program/windows/typing.h"
#include "settings/inikeys.h"
#include "settings/inivalues.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace morvane {
namespace {

using namespace test;

struct TTextField {
    const char* Dialog;
    const char* Field;
    const char* Section;
    const char* Key;
};

const TTextField TextFields[] = {
    {"OptCanAdjust", "Edit3", inikey::CANDevices, "CAN03"},
    {"OptParameter", "EdUser", inikey::System, inikey::Organisation},
    {"OptParameter", "EdUserAddon", inikey::System, inikey::OrgAddon},
    {"OptParameter", "EdName", inikey::System, inikey::UserName},
};

// Pasted into "Probe" between "Pr" and "obe".
struct TPasteCase {
    const char* Pasted;
    const char* Kept;
    int Cursor; // after the paste
};

const TPasteCase PasteCases[] = {
    {"\n", "Probe", 2},
    {"X\r\nY", "PrXYobe", 4},
    {"\tA\a", "PrAobe", 3},
    {"B\u2028C\u2029", "PrBCobe", 4},
    {"\x7f\u0085"
     "D\x1b",
     "PrDobe", 3},
    {" 7 ", "Pr 7 obe", 5},
};

class DialogStore : public DialogFixture {
protected:
    std::unique_ptr<QDialog> Open(const char* dialog) { return OpenIn(StartIn(LanguageEnglish), dialog); }

    // Opened again in the same run of the program.
    static std::unique_ptr<QDialog> OpenIn(TProgramContext& context, const char* dialog)
    {
        std::unique_ptr<QDialog> opened;
        if (QByteArray(dialog) == "OptCanAdjust") {
            opened = std::make_unique<TOptCanAdjust>(context, nullptr);
        } else {
            opened = std::make_unique<TOptParameter>(context, nullptr);
        }
        EXPECT_TRUE(ShowActive(*opened));
        return opened;
    }

    QString Stored(const char* section, const char* key) const
    {
        return TIniValues(IniFileName()).ReadString(section, key, QStringLiteral("(none)"));
    }

    // From now on the settings file cannot be written: a folder stands in
    // its place, until PutSettingsFile.
    void LoseTheSettingsFile() const
    {
        ASSERT_TRUE(QFile::remove(IniFileName()));
        ASSERT_TRUE(QDir().mkdir(IniFileName()));
    }

    void PutSettingsFile() const
    {
        QDir().rmdir(IniFileName());
        PutIni({});
    }
};

void Paste(QLineEdit& edit, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
}

// The settings file keeps a value on one line and refuses one that would not
// read back, so the fields take no line breaks or other control characters.
TEST_F(DialogStore, NameFieldsTakeNoLineBreaksOrControlCharactersAndStoreWhatTheyShow)
{
    for (const TTextField& field : TextFields) {
        for (const TPasteCase& c : PasteCases) {
            SCOPED_TRACE(std::string(field.Field) + " keeps " + c.Kept);
            PutIni({});
            const std::unique_ptr<QDialog> dialog = Open(field.Dialog);
            QLineEdit& edit = Child<QLineEdit>(*dialog, field.Field);
            edit.setText(QStringLiteral("Probe"));
            edit.setCursorPosition(2);
            Paste(edit, QString::fromUtf8(c.Pasted));
            EXPECT_EQ(edit.text(), QString::fromUtf8(c.Kept));
            EXPECT_EQ(edit.cursorPosition(), c.Cursor);
            Child<QPushButton>(*dialog, "BitBtnSave").click();
            EXPECT_TRUE(dialogs.Shown.empty());
            EXPECT_FALSE(Child<QPushButton>(*dialog, "BitBtnSave").isEnabled());
            EXPECT_EQ(Stored(field.Section, field.Key), QString::fromUtf8(c.Kept));
        }
    }
}

TEST_F(DialogStore, NameFieldsDropControlCharactersSetFromCode)
{
    for (const TTextField& field : TextFields) {
        SCOPED_TRACE(field.Field);
        PutIni({});
        const std::unique_ptr<QDialog> dialog = Open(field.Dialog);
        QLineEdit& edit = Child<QLineEdit>(*dialog, field.Field);
        edit.setText(QStringLiteral("Gamma\r\nprobe\t2"));
        EXPECT_EQ(edit.text(), QStringLiteral("Gammaprobe2"));
    }
}

struct TFailedStoreCase {
    const char* Name;
    std::function<std::unique_ptr<QDialog>(TProgramContext&)> Open;
    std::function<void(QDialog&)> Edit;
    std::function<bool(const QDialog&)> ShowsEdit;
    // Where the edit is stored, and as what.
    const char* Section;
    const char* Key;
    const char* Value;
};

const TFailedStoreCase DeviceNames = {
    "device names",
    [](TProgramContext& c) { return std::make_unique<TOptCanAdjust>(c, nullptr); },
    [](QDialog& d) { Child<QLineEdit>(d, "Edit3").setText(QStringLiteral("Gamma probe")); },
    [](const QDialog& d) { return Child<QLineEdit>(d, "Edit3").text() == QStringLiteral("Gamma probe"); },
    inikey::CANDevices,
    "CAN03",
    "Gamma probe"};
const TFailedStoreCase Parameters = {
    "parameters",
    [](TProgramContext& c) { return std::make_unique<TOptParameter>(c, nullptr); },
    [](QDialog& d) { Child<QLineEdit>(d, "EdUser").setText(QStringLiteral("Lab")); },
    [](const QDialog& d) { return Child<QLineEdit>(d, "EdUser").text() == QStringLiteral("Lab"); },
    inikey::System,
    inikey::Organisation,
    "Lab"};
const TFailedStoreCase NarrowSetup = {"setup 73xx-0",
                                      [](TProgramContext& c) { return MakeSetup(TVariant::Narrow, c); },
                                      [](QDialog& d) { Click(d, "RaBtRes10"); },
                                      [](const QDialog& d) { return Checked(d, "RaBtRes10"); },
                                      inikey::SetupDef,
                                      inikey::Resolution,
                                      "10"};
const TFailedStoreCase WideSetup = {"setup 73xx-1",
                                    [](TProgramContext& c) { return MakeSetup(TVariant::Wide, c); },
                                    [](QDialog& d) { Click(d, "RaBtRes11"); },
                                    [](const QDialog& d) { return Checked(d, "RaBtRes11"); },
                                    inikey::SetupDef1,
                                    inikey::Resolution,
                                    "11"};

const TFailedStoreCase FailedStoreCases[] = {DeviceNames, Parameters, NarrowSetup, WideSetup};

// Each refused store is told as a warning, once; the changes still count as
// not saved, so that Save stays offered and closing asks again, and Yes to
// that question is one more store, told as well.
TEST_F(DialogStore, AStoreTheSettingsFileRefusedIsToldEachTimeAndLeavesTheChangesUnsaved)
{
    for (const TFailedStoreCase& c : FailedStoreCases) {
        SCOPED_TRACE(c.Name);
        PutSettingsFile();
        TProgramContext& context = StartIn(LanguageEnglish);
        const std::unique_ptr<QDialog> dialog = c.Open(context);
        ASSERT_TRUE(ShowActive(*dialog));
        c.Edit(*dialog);
        LoseTheSettingsFile();
        const QString refused = QStringLiteral("In %1 kann nicht geschrieben werden").arg(IniFileName());
        const auto toldRefused = [&refused](const TShownDialog& shown) {
            return shown.Type == TDialogType::Warning && shown.Text == refused;
        };
        QPushButton& save = Child<QPushButton>(*dialog, "BitBtnSave");
        for (size_t time = 1; time <= 2; ++time) {
            save.click();
            ASSERT_EQ(dialogs.Shown.size(), time);
            EXPECT_TRUE(toldRefused(dialogs.Shown.back()));
            EXPECT_TRUE(save.isEnabled());
        }
        dialogs.DefaultAnswer = TModalResult::Yes;
        Click(*dialog, "BitBtnClose");
        ASSERT_EQ(dialogs.Shown.size(), 4U);
        EXPECT_EQ(dialogs.Shown[2].Type, TDialogType::Confirmation);
        EXPECT_TRUE(toldRefused(dialogs.Shown[3]));
        EXPECT_FALSE(dialog->isVisible());
    }
}

// Changes whose store the file refused, on Save and again on Yes when
// closing, are still not saved when the dialog is opened again: Save is
// offered and closing asks, and Yes stores them once the file takes them.
TEST_F(DialogStore, ChangesTheFileRefusedAreStillUnsavedWhenTheDialogOpensAgain)
{
    for (const TFailedStoreCase& c : FailedStoreCases) {
        SCOPED_TRACE(c.Name);
        PutSettingsFile();
        TProgramContext& context = StartIn(LanguageEnglish);
        std::unique_ptr<QDialog> dialog = c.Open(context);
        ASSERT_TRUE(ShowActive(*dialog));
        c.Edit(*dialog);
        LoseTheSettingsFile();
        Child<QPushButton>(*dialog, "BitBtnSave").click();
        dialogs.DefaultAnswer = TModalResult::Yes;
        Click(*dialog, "BitBtnClose");
        ASSERT_FALSE(dialog->isVisible());
        ASSERT_EQ(dialogs.Shown.size(), 3U);

        dialog = c.Open(context);
        ASSERT_TRUE(ShowActive(*dialog));
        EXPECT_TRUE(c.ShowsEdit(*dialog));
        EXPECT_TRUE(Child<QPushButton>(*dialog, "BitBtnSave").isEnabled());
        PutSettingsFile();
        dialogs.Shown.clear();
        Click(*dialog, "BitBtnClose");
        ASSERT_EQ(dialogs.Shown.size(), 1U);
        EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Confirmation);
        EXPECT_EQ(Stored(c.Section, c.Key), QString::fromUtf8(c.Value));
    }
}

// No lets go of the changes the file refused, as of any others: the dialog
// opens unchanged again, and changes that were written since count as saved
// as well. (The parameters dialog opens with its entries marked as changed
// whatever was stored.)
TEST_F(DialogStore, ChangesTheFileRefusedAreLetGoAfterNoOrAWrite)
{
    struct TCase {
        const char* Name;
        TModalResult Answer;
        bool WritableAgain;
    };
    const TCase cases[] = {
        {"No", TModalResult::No, false},
        {"Yes, written", TModalResult::Yes, true},
    };
    for (const TFailedStoreCase& store : {DeviceNames, NarrowSetup, WideSetup}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(store.Name) + ", " + c.Name);
            PutSettingsFile();
            TProgramContext& context = StartIn(LanguageEnglish);
            std::unique_ptr<QDialog> dialog = store.Open(context);
            ASSERT_TRUE(ShowActive(*dialog));
            store.Edit(*dialog);
            LoseTheSettingsFile();
            Child<QPushButton>(*dialog, "BitBtnSave").click();
            if (c.WritableAgain) {
                PutSettingsFile();
            }
            dialogs.DefaultAnswer = c.Answer;
            Click(*dialog, "BitBtnClose");
            ASSERT_FALSE(dialog->isVisible());

            dialog = store.Open(context);
            ASSERT_TRUE(ShowActive(*dialog));
            EXPECT_TRUE(store.ShowsEdit(*dialog));
            EXPECT_FALSE(Child<QPushButton>(*dialog, "BitBtnSave").isEnabled());
            dialogs.Shown.clear();
            Click(*dialog, "BitBtnClose");
            EXPECT_TRUE(dialogs.Shown.empty());
            EXPECT_FALSE(dialog->isVisible());
        }
    }
}

// The two setup dialogs write sections of their own: defaults of one that the
// file refused leave the other opening unchanged. The send button stays as
// the mode makes it.
TEST_F(DialogStore, EachSetupDialogOpensWithItsOwnRefusedDefaultsOnly)
{
    for (TVariant refused : {TVariant::Narrow, TVariant::Wide}) {
        const TVariant other = refused == TVariant::Narrow ? TVariant::Wide : TVariant::Narrow;
        SCOPED_TRACE(std::string("refused ") + VariantName(refused));
        PutSettingsFile();
        TProgramContext& context = StartIn(LanguageEnglish);
        std::unique_ptr<TOptionSetup> dialog = OpenForDefaults(refused, context);
        ASSERT_TRUE(ShowActive(*dialog));
        Click(*dialog, "RaBtRes9");
        LoseTheSettingsFile();
        Click(*dialog, "BitBtnSave");
        dialogs.DefaultAnswer = TModalResult::Yes;
        Click(*dialog, "BitBtnClose");
        ASSERT_FALSE(dialog->isVisible());

        dialog = OpenForDefaults(other, context);
        ASSERT_TRUE(ShowActive(*dialog));
        EXPECT_FALSE(Enabled(*dialog, "BitBtnSave"));
        EXPECT_FALSE(Enabled(*dialog, "BitBtnDevice"));
        dialogs.Shown.clear();
        Click(*dialog, "BitBtnClose");
        EXPECT_TRUE(dialogs.Shown.empty());

        dialog = OpenForDefaults(refused, context);
        ASSERT_TRUE(ShowActive(*dialog));
        EXPECT_TRUE(Enabled(*dialog, "BitBtnSave"));
        EXPECT_FALSE(Enabled(*dialog, "BitBtnDevice"));
        Click(*dialog, "BitBtnCancel");

        dialog = OpenForDevice(refused, context, refused == TVariant::Narrow ? NarrowNode : WideNode);
        ASSERT_TRUE(ShowActive(*dialog));
        EXPECT_TRUE(Enabled(*dialog, "BitBtnSave"));
        EXPECT_TRUE(Enabled(*dialog, "BitBtnDevice"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Setup %1:Device setup").arg(VariantName(refused)));
        Click(*dialog, "BitBtnCancel");
    }
}

} // namespace
} // namespace morvane
