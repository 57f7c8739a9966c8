// The Options menu opens the program's dialogs and follows what they changed.
#include "dialogs/aboutbox.h"
#include "dialogs/candiagnosis.h"
#include "dialogs/optcanadjust.h"
#include "dialogs/optionsetup1.h"
#include "dialogs/optparameter.h"
#include "program/support/modaldialog.h"
#include "program/windows/programfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace morvane {
namespace {

using test::ProgramFixture;
using test::WhenModal;

// These tests drive the main window's menu items end to end, with the answers to each dialog
// prepared beforehand. A test that depends on the language puts its settings in place before
// Start. It then registers a callback with WhenModal and only afterwards triggers the menu item,
// because the callback works the dialog's widgets while it is open and has to close it. Once the
// trigger returns, the checks read captions, settings and the settings file, or the variables the
// callback filled by reference.
class OptionsMenu : public ProgramFixture {};

TEST_F(OptionsMenu, SetupItemsOpenTheDefaultSetupOfTheirVariant)
{
    PutIni("[System]\r\nLanguage=1\r\n");
    Start();
    for (const char* item : {"SetupSubitem73xx0", "SetupSubitem73xx1"}) {
        QString caption;
        // Starts as true so that a callback that never ran fails the check below, just as an
        // enabled button would.
        bool sendOffered = true;
        WhenModal<TOptionSetup>([&](TOptionSetup& dialog) {
            caption = dialog.windowTitle();
            sendOffered = dialog.findChild<QPushButton*>(QStringLiteral("BitBtnDevice"))->isEnabled();
            dialog.findChild<QPushButton*>(QStringLiteral("BitBtnCancel"))->click();
        });
        Item(item)->trigger();
        EXPECT_EQ(caption,
                  QString::fromLatin1(item) == QLatin1String("SetupSubitem73xx0") ? "Setup 73xx-0" : "Setup 73xx-1");
        EXPECT_FALSE(sendOffered);
    }
}

TEST_F(OptionsMenu, AStoredLanguageRecaptionsTheMainWindowWhenTheDialogCloses)
{
    PutIni("[System]\r\nLanguage=1\r\n");
    Start();
    WhenModal<TOptParameter>([](TOptParameter& dialog) {
        // The stored language goes from 1 to 2, and the main window is not restarted in between,
        // so the French captions checked below must come from the menu action itself.
        dialog.findChild<QRadioButton*>(QStringLiteral("RadioBtnFrench"))->setChecked(true);
        dialog.findChild<QPushButton*>(QStringLiteral("BitBtnClose"))->click();
    });
    Item("OptionItemParameter")->trigger();
    const TProgramContext& c = mainWindow->Context();
    EXPECT_EQ(c.Settings.Language, LanguageFrench);
    EXPECT_FALSE(c.System.LanguageChanged);
    EXPECT_EQ(Item("MenuFile")->text(), QStringLiteral("&Fichier"));
    EXPECT_TRUE(StatusPanel(2).startsWith(QStringLiteral("Réseau CAN: ")));
    EXPECT_EQ(StatusPanel(3), QStringLiteral("Appareils: 0"));
    EXPECT_TRUE(IniContent().contains("Language=2\r\n"));
}

TEST_F(OptionsMenu, CancelledWithNothingStoredLeavesTheCaptions)
{
    PutIni("[System]\r\nLanguage=1\r\n");
    Start();
    WhenModal<TOptParameter>([](TOptParameter& dialog) {
        // German is selected but the dialog is left through the other button, so the English
        // caption has to survive the choice.
        dialog.findChild<QRadioButton*>(QStringLiteral("RadioBtnGerman"))->setChecked(true);
        dialog.findChild<QPushButton*>(QStringLiteral("BitBtnBreak"))->click();
    });
    Item("OptionItemParameter")->trigger();
    EXPECT_EQ(Item("MenuFile")->text(), QStringLiteral("&File"));
    EXPECT_FALSE(mainWindow->Context().System.LanguageChanged);
}

TEST_F(OptionsMenu, NamesFromTheDevicesDialogShowInTheDeviceBoxAfterTheNextScan)
{
    PutIni("[System]\r\nLanguage=1\r\n");
    Start();
    // This first scan fills the device box before any name is stored. Nodes 1, 2 and 5 answer, and
    // node 5 stands at index 3, where it shows its bare number.
    mainWindow->ScanNet();
    WhenModal<TOptCanAdjust>([](TOptCanAdjust& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit5"))->setText(QStringLiteral("Am probe"));
        dialog.findChild<QPushButton*>(QStringLiteral("BitBtnClose"))->click();
    });
    // Queued before the trigger, since the question comes up while the menu action is still
    // running.
    dialogs.Answers = {TModalResult::Yes}; // store the changes
    Item("OptionItemDevices")->trigger();
    EXPECT_EQ(DeviceBox()->itemText(3), QStringLiteral("5")); // the box stays as the last scan filled it
    mainWindow->ScanNet();
    EXPECT_EQ(DeviceBox()->itemText(3), QStringLiteral("Am probe"));
    EXPECT_TRUE(IniContent().contains("Am probe"));
}

TEST_F(OptionsMenu, DiagnosisOpensFromTheMenuAndFromTheToolBarButton)
{
    Start();
    int opened = 0;
    // The first pass uses the menu and the second the tool bar button. Each pass registers its own
    // callback, and the count of 2 shows that both ways reached the dialog.
    for (int i = 0; i < 2; ++i) {
        WhenModal<TCANDiagnosis>([&](TCANDiagnosis& dialog) {
            ++opened;
            dialog.close();
        });
        if (i == 0) {
            Item("OptionItemCANDiagnosis")->trigger();
        } else {
            Find<QToolButton>("SpeedBtnDiagnosis")->click();
        }
    }
    EXPECT_EQ(opened, 2);
}

TEST_F(OptionsMenu, HelpInfoOpensTheAboutBox)
{
    Start();
    bool opened = false;
    WhenModal<TAboutBox>([&](TAboutBox& box) {
        opened = true;
        box.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    Item("HelpItemAbout")->trigger();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(Item("HelpItemContent")->isEnabled());
}

} // namespace
} // namespace morvane
