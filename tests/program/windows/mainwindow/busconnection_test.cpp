// Connecting, scanning and choosing instruments as an operator does, on the
// simulated bus; and the main window without an adapter.
#include "MorvaneAPI32.h"
#include "messages/librarytext.h"
#include "program/windows/programfixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace morvane {
namespace {

using test::ProgramFixture;

// The keys go by node number, while the device box numbers what it lists. CAN05 is therefore the
// third instrument: "Probe" stands at box index 3.
const QByteArray NamedDevices = "[System]\r\nLanguage=1\r\n[CANDevices]\r\nCAN01=Detector A\r\nCAN02=Shield\r\n"
                                "CAN05=Probe\r\n";

class BusConnection : public ProgramFixture {
protected:
    // Writes the settings first, then starts, then scans. The tests that call it find three
    // instruments in the box and no device window open yet.
    TMorvaneMain& StartAndScan()
    {
        PutIni(NamedDevices);
        Start();
        mainWindow->ScanNet();
        return *mainWindow;
    }

    // Index 0 is the "-" that stands for no instrument, so the instruments count from 1, as in
    // Choose() and in the first argument of OpenWindow().
    QStringList BoxEntries() const
    {
        QStringList entries;
        for (int i = 0; i < DeviceBox()->count(); ++i) {
            entries << DeviceBox()->itemText(i);
        }
        return entries;
    }

    // The state of the Devices menu as it opens.
    void OpenDevicesMenu() { emit Find<QMenu>("MenuDevices")->aboutToShow(); }

    // A child that was closed but not yet deleted still stands in subWindowList(), only hidden.
    // Counting the list itself would take such a child for an open window.
    QList<QMdiSubWindow*> OpenChildren() const
    {
        QList<QMdiSubWindow*> open;
        for (QMdiSubWindow* child : Frame()->subWindowList()) {
            if (!child->isHidden()) {
                open << child;
            }
        }
        return open;
    }
};

TEST_F(BusConnection, StartsConnectedWithAnEmptyBoxAndScansOnlyWhenAsked)
{
    PutIni(NamedDevices);
    Start();
    EXPECT_EQ(StatusPanel(2), QStringLiteral("CAN-Network: ") + LibraryText(MorvaneGetCANNetName()).toUpper());
    EXPECT_EQ(BoxEntries(), QStringList{QStringLiteral("-")});
    EXPECT_FALSE(DeviceBox()->isEnabled());
    EXPECT_TRUE(Find<QToolButton>("NetscanBtn")->isEnabled());
    // The box could also be empty after a scan that found nothing; only the bus's request list
    // proves that no scan ran at the start.
    EXPECT_TRUE(bus->requests().empty()); // nothing asked of the instruments yet
}

// The box holds four entries for three devices, as the "-" is not counted in the status panel. It
// also stays selected, so that a scan alone chooses no instrument.
TEST_F(BusConnection, ScanListsTheInstrumentsByNameWithCountAndDate)
{
    StartAndScan();
    EXPECT_EQ(BoxEntries(), (QStringList{"-", "Detector A", "Shield", "Probe"}));
    EXPECT_TRUE(DeviceBox()->isEnabled());
    EXPECT_EQ(DeviceBox()->currentIndex(), 0);
    EXPECT_EQ(StatusPanel(3), QStringLiteral("Devices: 3"));
    EXPECT_EQ(StatusPanel(5), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(StatusPanel(0), QString()); // the busy text is gone again
}

TEST_F(BusConnection, ChoosingANameOpensItsWindowOnce)
{
    StartAndScan();
    TCanDvcChild& window = OpenWindow(2, test::NarrowNode);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("[2] Shield * ") + LibraryText(MorvaneGetDeviceName(1)));
    EXPECT_EQ(window.parentWidget()->size(), QSize(635, 585));
    EXPECT_EQ(DeviceBox()->currentIndex(), 2);
    EXPECT_EQ(mainWindow->Context().System.DeviceWindowCount, 1);
    // CANDevices is indexed by node, not by the position in the box.
    EXPECT_EQ(mainWindow->Context().Settings.CANDevices[test::NarrowNode].WindowOpen, 1);

    // A second window takes the activation away first. Without it the first window would still be
    // active, and choosing it again would prove nothing about bringing it forward.
    OpenWindow(1, test::WideNode);
    EXPECT_EQ(Frame()->activeSubWindow(), WindowOf(test::WideNode)->parentWidget());
    Choose(2);
    EXPECT_EQ(OpenChildren().size(), 2);
    EXPECT_EQ(Frame()->activeSubWindow(), window.parentWidget()); // brought forward, not doubled

    window.parentWidget()->showMinimized();
    Choose(2);
    EXPECT_FALSE(window.parentWidget()->isMinimized());

    // The "-" entry neither opens nor closes a window: the two from before remain.
    Choose(0);
    EXPECT_EQ(OpenChildren().size(), 2);
}

// The counterpart to the minimised window, which choosing its name does restore: here the same
// choice must not bring a maximised window back to normal size.
TEST_F(BusConnection, AMaximisedWindowIsLeftAsItIs)
{
    StartAndScan();
    TCanDvcChild& window = OpenWindow(1, test::WideNode);
    window.parentWidget()->showMaximized();
    OpenWindow(3, test::SmallWideNode);
    Choose(1);
    EXPECT_TRUE(window.parentWidget()->isMaximized());
    EXPECT_EQ(OpenChildren().size(), 2);
}

TEST_F(BusConnection, ClosingAWindowLetsItsNodeBeOpenedAgain)
{
    StartAndScan();
    OpenWindow(2, test::NarrowNode);
    TCanDvcChild& probe = OpenWindow(3, test::SmallWideNode);
    // The window to be closed must not be the active one. The flag and the count then have to
    // follow the window that closes: node SmallWideNode goes to 0, NarrowNode stays at 1 and the
    // count falls from 2 to 1.
    Frame()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(WindowOf(test::NarrowNode)->parentWidget()));
    probe.parentWidget()->close();
    const TProgramContext& c = mainWindow->Context();
    EXPECT_EQ(c.Settings.CANDevices[test::SmallWideNode].WindowOpen, 0);
    EXPECT_EQ(c.Settings.CANDevices[test::NarrowNode].WindowOpen, 1);
    EXPECT_EQ(c.System.DeviceWindowCount, 1);
    OpenWindow(3, test::SmallWideNode);
    EXPECT_EQ(OpenChildren().size(), 2);
}

TEST_F(BusConnection, DisconnectKeepsTheWindowsWithoutDeviceAccess)
{
    StartAndScan();
    TCanDvcChild& window = OpenWindow(1, test::WideNode);
    // The same menu item disconnects and connects, depending on the state; it is triggered again
    // below for the way back.
    Item("DeviceItemConnection")->trigger();
    EXPECT_FALSE(mainWindow->Context().System.CanConnected);
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_EQ(dialogs.Shown[0].Text, QStringLiteral("CAN bus disconnected."));
    EXPECT_EQ(OpenChildren().size(), 1);
    EXPECT_FALSE(Part<QToolButton>(window, "SpeedBRun")->isEnabled());
    EXPECT_FALSE(Part(window, "DevicePanel")->isEnabled());
    EXPECT_FALSE(Part<QToolButton>(window, "ToolBInfo")->isEnabled());
    EXPECT_EQ(Part<QLineEdit>(window, "EdDvcRemote")->palette().color(QPalette::Base), QColor(255, 255, 0));
    // The panel texts are compared letter for letter, in the spelling the window shows.
    EXPECT_EQ(Part<QLabel>(window, "DvcStatusPanel0")->text(), QStringLiteral("NOACCES"));
    EXPECT_EQ(Part<QLabel>(window, "DvcStatusPanel1")->text(), QStringLiteral("INVALID"));
    EXPECT_EQ(BoxEntries(), QStringList{QStringLiteral("-")});
    // READY is an adapter that is present but not connected; without an adapter the panel reads
    // OFFLINE, as the WithoutAdapter test expects.
    EXPECT_EQ(StatusPanel(2), QStringLiteral("CAN-Network: READY"));
    EXPECT_EQ(StatusPanel(3), QStringLiteral("Devices: 0"));
    EXPECT_FALSE(Find<QToolButton>("NetscanBtn")->isEnabled());

    // Connecting again scans, which closes the device windows.
    Item("DeviceItemConnection")->trigger();
    EXPECT_TRUE(mainWindow->Context().System.CanConnected);
    EXPECT_TRUE(OpenChildren().isEmpty());
    EXPECT_EQ(StatusPanel(3), QStringLiteral("Devices: 3"));
}

TEST_F(BusConnection, AScanClosesTheDeviceWindowsAndKeepsTheOthers)
{
    StartAndScan();
    OpenWindow(1, test::WideNode);
    OpenWindow(3, test::SmallWideNode);
    auto* other = new QWidget; // a window of another kind, as a text window is
    Frame()->addSubWindow(other)->show();
    Find<QToolButton>("NetscanBtn")->click();
    ASSERT_EQ(OpenChildren().size(), 1);
    // addSubWindow() wraps the widget in a subwindow of its own, so the survivor is recognised by
    // the widget inside it.
    EXPECT_EQ(OpenChildren()[0]->widget(), other);
    EXPECT_EQ(mainWindow->Context().System.DeviceWindowCount, 0);
    // The scan must also have released the node; otherwise choosing it again would open nothing
    // and the count would stay at 1.
    OpenWindow(1, test::WideNode);
    EXPECT_EQ(OpenChildren().size(), 2);
}

// What the Devices menu should offer in one connection state. The caption is compared with its
// "&", which marks the shortcut letter.
struct TMenuState {
    bool Initialisation;
    bool Connection;
    const char* ConnectionCaption;
    bool Scan;
};

// Reads the actions as they stand, so the caller has to open the menu first: its aboutToShow
// signal is what brings them up to date.
void ExpectDevicesMenu(const QAction* init, const QAction* connection, const QAction* scan, const TMenuState& expected)
{
    EXPECT_EQ(init->isEnabled(), expected.Initialisation);
    EXPECT_EQ(connection->isEnabled(), expected.Connection);
    EXPECT_EQ(connection->text(), QString::fromUtf8(expected.ConnectionCaption));
    EXPECT_EQ(scan->isEnabled(), expected.Scan);
}

TEST_F(BusConnection, TheDevicesMenuFollowsTheConnectionState)
{
    StartAndScan();
    OpenDevicesMenu();
    // The caption names what the item would do next, not the present state: "&Disconnect" while
    // connected. Initialisation stays off in both states, as the adapter is there either way.
    ExpectDevicesMenu(Item("DeviceItemInitialisation"), Item("DeviceItemConnection"), Item("DeviceItemScan"),
                      {false, true, "&Disconnect", true});
    EXPECT_FALSE(Item("DeviceItemCalibration")->isEnabled());
    mainWindow->DisconnectCanBus();
    OpenDevicesMenu();
    ExpectDevicesMenu(Item("DeviceItemInitialisation"), Item("DeviceItemConnection"), Item("DeviceItemScan"),
                      {false, true, "&Connect", false});
}

TEST_F(BusConnection, AFailedScanSaysSoWithTheCodes)
{
    StartAndScan();
    // Writing fails only after a good scan, so the box and the count have to drop the three
    // instruments already listed rather than merely stay empty.
    bus->setWriteFails(true);
    mainWindow->ScanNet();
    EXPECT_EQ(BoxEntries(), QStringList{QStringLiteral("-")});
    EXPECT_FALSE(DeviceBox()->isEnabled());
    EXPECT_EQ(StatusPanel(3), QStringLiteral("Devices: 0"));
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Error);
    EXPECT_TRUE(dialogs.Shown[0].Text.contains(QStringLiteral("Errorcode: ")));
    // Only the label and the closing "H" are fixed; the code between them is left open.
    EXPECT_TRUE(dialogs.Shown[0].Text.endsWith(QLatin1Char('H')));
}

TEST_F(BusConnection, WindowMenuMinimisesClosesAndListsTheWindows)
{
    StartAndScan();
    OpenWindow(1, test::WideNode);
    OpenWindow(2, test::NarrowNode);
    EXPECT_TRUE(Item("WindowMinimizeItem")->isEnabled());
    emit Find<QMenu>("MenuWindow")->aboutToShow();
    QStringList listed;
    for (QAction* action : Find<QMenu>("MenuWindow")->actions()) {
        // The list of windows is told from the menu's commands by the digit after the "&". The
        // first condition also guards at(1): a separator's empty text is never indexed.
        if (action->text().startsWith(QLatin1Char('&')) && action->text().at(1).isDigit()) {
            listed << action->text();
        }
    }
    EXPECT_EQ(listed,
              (QStringList{WindowOf(1)->windowTitle().prepend("&1 "), WindowOf(2)->windowTitle().prepend("&2 ")}));
    Item("WindowMinimizeItem")->trigger();
    for (QMdiSubWindow* child : OpenChildren()) {
        EXPECT_TRUE(child->isMinimized());
    }
    // Closes a single window, also when it is minimised: one of the two remains for the command
    // that closes all.
    Item("FileItemClose")->trigger();
    EXPECT_EQ(OpenChildren().size(), 1);
    Item("WindowCloseAllItem")->trigger();
    EXPECT_TRUE(OpenChildren().isEmpty());
    EXPECT_EQ(mainWindow->Context().System.DeviceWindowCount, 0);
    EXPECT_FALSE(Item("WindowMinimizeItem")->isEnabled());
}

class WithoutAdapter : public ProgramFixture {};

TEST_F(WithoutAdapter, OnlyInitialisationIsOfferedAndItsFailureIsTold)
{
    PutIni("[System]\r\nLanguage=1\r\n");
    Start();
    EXPECT_EQ(StatusPanel(2), QStringLiteral("CAN-Network: OFFLINE"));
    EXPECT_FALSE(Find<QToolButton>("NetscanBtn")->isEnabled());
    // The item states are read only after the menu has been opened, as in the Devices menu test
    // above.
    emit Find<QMenu>("MenuDevices")->aboutToShow();
    EXPECT_TRUE(Item("DeviceItemInitialisation")->isEnabled());
    EXPECT_FALSE(Item("DeviceItemConnection")->isEnabled());
    EXPECT_FALSE(Item("DeviceItemScan")->isEnabled());
    Item("DeviceItemInitialisation")->trigger();
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_TRUE(dialogs.Shown[0].Text.startsWith(QStringLiteral("The CAN-USB-Hardware is not available.")))
        << dialogs.Shown[0].Text.toStdString();
    // The failed attempt leaves the state as it was, so the panel still reads OFFLINE after the
    // message.
    EXPECT_EQ(StatusPanel(2), QStringLiteral("CAN-Network: OFFLINE"));
}

} // namespace
} // namespace morvane
