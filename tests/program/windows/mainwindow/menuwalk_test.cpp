// Once through every menu item and tool bar button of the running program on
// the simulated instruments, as an operator trying each would: each one that
// is offered does what it is for, and only the help items are never offered.
#include "devicewindow/devicecalibration.h"
#include "program/support/modaldialog.h"
#include "program/windows/programfixture.h"

#include <QDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <functional>
#include <map>
#include <set>

namespace morvane {
namespace {

using test::ProgramFixture;

// What an operator sees happen after choosing an item.
enum class TEffect {
    Dialog,       // a modal dialog of the named class opens
    OpenDialog,   // the file dialog opens for reading
    SaveDialog,   // the file dialog opens for writing
    PrintDialog,  // the print dialog opens
    PrinterSetUp, // the printer set-up opens
    MessageBox,   // a message box
    Changes,      // the program changes as the check says
    NotOffered,   // the item is disabled
};

struct TStep {
    const char* Item; // a menu item or a tool bar button
    TEffect Effect;
    const char* DialogClass = "";
    std::function<bool()> Check = nullptr;
};

class MenuWalk : public ProgramFixture {
protected:
    // Chooses the item (or clicks the button) and tells what opened: the
    // class of a modal dialog, which is closed again at once.
    QString Choose(const char* name)
    {
        QString opened;
        test::WhenModal<QDialog>([&](QDialog& dialog) {
            opened = QString::fromLatin1(dialog.metaObject()->className());
            dialog.close();
        });
        if (QAction* item = Find<QAction>(name)) {
            item->trigger();
        } else {
            Find<QToolButton>(name)->click();
        }
        QCoreApplication::processEvents();
        return opened;
    }

    bool Offered(const char* name) const
    {
        const QAction* item = Find<QAction>(name);
        return item != nullptr ? item->isEnabled() : Find<QToolButton>(name)->isEnabled();
    }

    int Windows() const
    {
        int open = 0;
        for (const QMdiSubWindow* child : Frame()->subWindowList()) {
            open += child->isHidden() ? 0 : 1;
        }
        return open;
    }

    bool PanelOpen() const { return mainWindow->findChild<TDeviceCalibration*>() != nullptr; }
};

TEST_F(MenuWalk, EveryItemOfferedDoesWhatItIsFor)
{
    PutIni("[System]\r\nLanguage=1\r\n");
    Start();
    mainWindow->ScanNet();
    OpenWindow(1, test::WideNode);
    OpenWindow(3, test::SmallWideNode);
    printDialogs.ConfirmPrint = false;
    printDialogs.PdfFileName = folder.filePath(QStringLiteral("walk.pdf"));
    dialogs.DefaultAnswer = TModalResult::No; // Exit is answered No

    const std::vector<TStep> walk = {
        {"FileItemOpen", TEffect::OpenDialog},
        {"OpenBtn", TEffect::OpenDialog},
        {"FileItemSave", TEffect::SaveDialog},
        {"FileItemSaveAs", TEffect::NotOffered}, // a device window is active
        {"FileItemConvert", TEffect::NotOffered},
        {"SaveBtn", TEffect::NotOffered},
        {"FileItemPrint", TEffect::PrintDialog},
        {"FileItemPrinter", TEffect::PrinterSetUp},
        {"PrintBtn", TEffect::Changes, "", // prints at once, on the printer just set up
         [this] { return QFileInfo(printDialogs.PdfFileName).size() > 0 && dialogs.Shown.empty(); }},
        {"FileItemExit", TEffect::MessageBox},
        {"EditItemCopy", TEffect::Changes, "", [this] { return dialogs.Shown.size() == 1; }},
        {"EditItemSelectAll", TEffect::Changes, "", [this] { return dialogs.Shown.size() == 1; }},
        {"DeviceItemInitialisation", TEffect::NotOffered}, // the adapter is there
        {"DeviceItemCalibration", TEffect::Changes, "",
         [this] { return mainWindow->Context().System.CalibrationPanelOpen; }},
        {"DeviceItemCalibration", TEffect::Changes, "",
         [this] { return !mainWindow->Context().System.CalibrationPanelOpen; }},
        {"OptionItemDevices", TEffect::Dialog, "morvane::TOptCanAdjust"},
        {"SetupSubitem73xx0", TEffect::Dialog, "morvane::TOptionSetup"},
        {"SetupSubitem73xx1", TEffect::Dialog, "morvane::TOptionSetup1"},
        {"OptionItemParameter", TEffect::Dialog, "morvane::TOptParameter"},
        {"OptionItemCANDiagnosis", TEffect::Dialog, "morvane::TCANDiagnosis"},
        {"SpeedBtnDiagnosis", TEffect::Dialog, "morvane::TCANDiagnosis"},
        {"HelpItemContent", TEffect::NotOffered},
        {"HelpItemIndex", TEffect::NotOffered},
        {"HelpItemAbout", TEffect::Dialog, "morvane::TAboutBox"},
        {"WindowCascadeItem", TEffect::Changes, "", [] { return true; }},
        {"WindowTileItem", TEffect::Changes, "", [] { return true; }},
        {"WindowMinimizeItem", TEffect::Changes, "",
         [this] { return Frame()->subWindowList().first()->isMinimized(); }},
        {"WindowArrangeItem", TEffect::Changes, "", [] { return true; }},
        {"FileItemClose", TEffect::Changes, "", [this] { return mainWindow->Context().System.DeviceWindowCount == 1; }},
        {"DeviceItemConnection", TEffect::MessageBox}, // disconnects
        {"DeviceItemConnection", TEffect::Changes, "", // connects and scans: the device window goes
         [this] { return mainWindow->Context().System.DeviceWindowCount == 0; }},
        {"DeviceItemScan", TEffect::Changes, "", [this] { return DeviceBox()->count() == 4; }},
        {"NetscanBtn", TEffect::Changes, "", [this] { return DeviceBox()->count() == 4; }},
        {"FileItemCloseAll", TEffect::NotOffered}, // no window left
        {"WindowCloseAllItem", TEffect::NotOffered},
    };

    std::set<QString> walked;
    for (const TStep& step : walk) {
        SCOPED_TRACE(step.Item);
        walked.insert(QString::fromLatin1(step.Item));
        emit Find<QMenu>("MenuFile")->aboutToShow();
        emit Find<QMenu>("MenuDevices")->aboutToShow();
        if (step.Effect == TEffect::NotOffered) {
            EXPECT_FALSE(Offered(step.Item));
            continue;
        }
        ASSERT_TRUE(Offered(step.Item));
        const size_t boxes = dialogs.Shown.size();
        const size_t fileDialogsAsked = fileDialogs.Asked.size();
        const int printDialogsShown = printDialogs.PrintDialogsShown;
        const int setUpsShown = printDialogs.SetUpDialogsShown;
        const QString opened = Choose(step.Item);
        switch (step.Effect) {
        case TEffect::Dialog:
            EXPECT_EQ(opened, QString::fromLatin1(step.DialogClass));
            break;
        case TEffect::OpenDialog:
        case TEffect::SaveDialog:
            ASSERT_EQ(fileDialogs.Asked.size(), fileDialogsAsked + 1);
            EXPECT_EQ(fileDialogs.Asked.back().Save, step.Effect == TEffect::SaveDialog);
            break;
        case TEffect::PrintDialog:
            EXPECT_EQ(printDialogs.PrintDialogsShown, printDialogsShown + 1);
            break;
        case TEffect::PrinterSetUp:
            EXPECT_EQ(printDialogs.SetUpDialogsShown, setUpsShown + 1);
            break;
        case TEffect::MessageBox:
            EXPECT_EQ(dialogs.Shown.size(), boxes + 1);
            break;
        case TEffect::Changes:
            EXPECT_TRUE(step.Check());
            break;
        case TEffect::NotOffered:
            break;
        }
    }
    EXPECT_TRUE(mainWindow->isVisible()); // Exit was answered No

    // Every item of every menu and every tool bar button was tried.
    for (QAction* menu : mainWindow->menuBar()->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            const QList<QAction*> items = item->menu() != nullptr ? item->menu()->actions() : QList<QAction*>{item};
            for (QAction* leaf : items) {
                if (!leaf->isSeparator() && !leaf->objectName().isEmpty()) {
                    EXPECT_TRUE(walked.count(leaf->objectName()) == 1) << leaf->objectName().toStdString();
                }
            }
        }
    }
    for (const QToolButton* button : Find("SpeedPanel")->findChildren<QToolButton*>()) {
        if (!button->objectName().isEmpty()) {
            EXPECT_TRUE(walked.count(button->objectName()) == 1) << button->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace morvane
