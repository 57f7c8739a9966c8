// The device window's commands as an operator uses them on a simulated
// instrument: run, pause, continue and off, the refresh by hand and by timer,
// the y scale, the cursor and the region of interest, the tools.
#include "MorvaneAPI32.h"
#include "dialogs/deviceinfo.h"
#include "dialogs/optionsetup1.h"
#include "program/support/modaldialog.h"
#include "program/windows/devicewindowfixture.h"
#include "widgets/imagebox.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolButton>

namespace morvane {
namespace {

using test::WhenModal;

// Presses a device window's buttons and menu actions against simulated instruments and checks what
// the window shows, what goes over the bus and which boxes come up. Tests that need counts move
// the simulated time on and then read the instrument by a recall or a timer tick. Faults are set
// on the bus object, whose request log shows whether a command was sent or held back. That log
// also holds earlier traffic, so it is cleared before the clicks under test. The scripted dialog
// service records the boxes and can run code while one is up.
class DeviceCommands : public test::DeviceWindowFixture {};

TEST_F(DeviceCommands, RunPauseContinueAndOffSetTheButtonsAndTheInstrument)
{
    TCanDvcChild& window = Open(test::WideNode);
    EXPECT_EQ(Buttons(window), QStringLiteral("11000"));
    // The steps form one sequence, and 5 seconds pass ahead of each click: the instrument counts
    // between Run and Stop, rests during the pause, and counts again between Continue and Off.
    struct {
        const char* Button;
        const char* Enabled;
        bool Running;
        const char* Lamp;
    } steps[] = {
        {"SpeedBRun", "11101", true, "lime"},
        {"SpeedBStop", "10110", false, "grey"},
        {"SpeedBCont", "01111", true, "lime"},
        {"SpeedBOff", "11000", false, "grey"},
    };
    for (const auto& step : steps) {
        AdvanceSeconds(5);
        Button(window, step.Button)->click();
        SCOPED_TRACE(step.Button);
        EXPECT_EQ(Buttons(window), QString::fromLatin1(step.Enabled));
        // Bit 0 of the status flags is the running state. It is read from the simulated
        // instrument, so the window's own display is not used to confirm itself.
        EXPECT_EQ((bus->instrument(test::WideNode)->statusFlags & 0x01) != 0, step.Running);
        EXPECT_EQ(Panel(window, 0), step.Running ? QStringLiteral("ON") : QStringLiteral("OFF"));
        // The lamp is the base colour of a line edit: green while the instrument runs, grey
        // otherwise.
        const QColor lamp = Part<QLineEdit>(window, "EdDvcRemote")->palette().color(QPalette::Base);
        EXPECT_EQ(lamp,
                  QString::fromLatin1(step.Lamp) == QLatin1String("lime") ? QColor(0, 255, 0) : QColor(128, 128, 128));
    }
    EXPECT_TRUE(dialogs.Shown.empty());
    EXPECT_GT(SumOfPoints(window, 1, window.DisplayPoints.PointCount), 0); // Off showed the spectrum read at the stop
}

TEST_F(DeviceCommands, GuardedCommandsDoNothingInTheWrongState)
{
    TCanDvcChild& window = Open(test::WideNode);
    bus->clearRequests();
    // A click on a disabled button does nothing, so the button is enabled by force and the command
    // itself has to refuse.
    Button(window, "SpeedBStop")->setEnabled(true); // as a stale button would be
    Button(window, "SpeedBStop")->click();
    Button(window, "SpeedBOff")->click();
    EXPECT_TRUE(bus->requests().empty());
    Button(window, "SpeedBRun")->click();
    // Drops the requests of the valid Run, so that the log holds just what the repeated Run and
    // the Continue send, which must be nothing.
    bus->clearRequests();
    Button(window, "SpeedBRun")->click();
    Button(window, "SpeedBCont")->setEnabled(true);
    Button(window, "SpeedBCont")->click();
    EXPECT_TRUE(bus->requests().empty());
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(DeviceCommands, RunThatFailsReportsAndLeavesTheMode)
{
    TCanDvcChild& window = Open(test::WideNode);
    // Set after the window is open, so that it is the Run that meets the fault.
    bus->setNodeFault(test::WideNode, sim::NodeFault::Absent);
    Button(window, "SpeedBRun")->click();
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_TRUE(dialogs.Shown[0].Text.startsWith(QStringLiteral("Error on device  #1\r\nErrorcode: ")));
    // The same buttons as in a freshly opened window: a failed Run must not switch them to the
    // running state.
    EXPECT_EQ(Buttons(window), QStringLiteral("11000"));
    EXPECT_EQ(Field(window, "EdRoiValue"), QStringLiteral("-"));
}

TEST_F(DeviceCommands, TheTimerRefreshesARunningInstrument)
{
    // RefreshTime is in seconds: 3 becomes the timer interval of 3000 ms and the 3sec in the
    // tooltip.
    TCanDvcChild& window = Open(test::SmallWideNode, "[System]\r\nLanguage=1\r\n[Control]\r\nRefreshTime=3\r\n");
    Button(window, "ToolBTimerAuto")->click(); // not running: springs back, starts nothing
    EXPECT_FALSE(Button(window, "ToolBTimerAuto")->isChecked());
    EXPECT_FALSE(Part<QTimer>(window, "TimerAuto")->isActive());

    Button(window, "SpeedBRun")->click();
    Button(window, "ToolBTimerAuto")->click();
    EXPECT_TRUE(Part<QTimer>(window, "TimerAuto")->isActive());
    EXPECT_EQ(Part<QTimer>(window, "TimerAuto")->interval(), 3000);
    EXPECT_EQ(Button(window, "ToolBTimerAuto")->toolTip(), QStringLiteral("Update timer (3sec)"));
    AdvanceSeconds(20);
    Tick(window);
    // Kept for comparison with the sum 20 seconds later. The instrument goes on adding to the same
    // spectrum, so the second sum has to be larger.
    const int64_t first = SumOfPoints(window, 1, window.DisplayPoints.PointCount);
    AdvanceSeconds(20);
    Tick(window);
    EXPECT_GT(first, 0);
    EXPECT_GT(SumOfPoints(window, 1, window.DisplayPoints.PointCount), first);
    // The two waits since Run make 20 + 20 seconds.
    EXPECT_EQ(Panel(window, 5), QStringLiteral("40 sec"));

    Button(window, "SpeedBOff")->click();
    EXPECT_FALSE(Part<QTimer>(window, "TimerAuto")->isActive());
    EXPECT_FALSE(Button(window, "ToolBTimerAuto")->isEnabled());
}

TEST_F(DeviceCommands, ARefreshThatFailsStopsTheTimerAndTellsItOnce)
{
    TCanDvcChild& window = Open(test::WideNode);
    Button(window, "SpeedBRun")->click();
    Button(window, "ToolBTimerAuto")->click();
    bus->setNodeFault(test::WideNode, sim::NodeFault::Absent);
    // Starts as false, so the check below also fails if the callback did not run.
    bool timerStoppedBeforeTheBox = false;
    // Show records its box before it calls this, so a box opened by the nested tick would appear
    // as a second entry in Shown.
    dialogs.WhileShowing = [&] {
        timerStoppedBeforeTheBox = !Part<QTimer>(window, "TimerAuto")->isActive();
        Tick(window); // a tick that was already queued: no second box on top
    };
    Tick(window);
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_TRUE(timerStoppedBeforeTheBox);
    EXPECT_TRUE(dialogs.Shown[0].Text.contains(QStringLiteral("Device error: ")));
    EXPECT_TRUE(Button(window, "ToolBTimerAuto")->isChecked()); // it still looks pressed
}

TEST_F(DeviceCommands, AnotherWindowsTimerOpensNoBoxOverAnOpenOne)
{
    PutIni("[System]\r\nLanguage=1\r\n");
    Start();
    mainWindow->ScanNet();
    TCanDvcChild& wide = OpenWindow(1, test::WideNode);
    TCanDvcChild& probe = OpenWindow(3, test::SmallWideNode);
    for (TCanDvcChild* window : {&wide, &probe}) {
        Button(*window, "SpeedBRun")->click();
        Button(*window, "ToolBTimerAuto")->click();
    }
    // Both have to fail: with a working probe its tick would have nothing to report, and the
    // single box would prove nothing.
    bus->setNodeFault(test::WideNode, sim::NodeFault::Absent); // both instruments are unplugged
    bus->setNodeFault(test::SmallWideNode, sim::NodeFault::Absent);
    // The tick of the second window arrives while the box of the first is still unanswered.
    dialogs.WhileShowing = [&] { Tick(probe); };
    Tick(wide);
    EXPECT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_TRUE(Part<QTimer>(probe, "TimerAuto")->isActive()); // its own next tick will tell it
}

TEST_F(DeviceCommands, WithoutTheBusTheTimerRedrawsOnlyWhatTheWindowHolds)
{
    TCanDvcChild& window = Open(test::WideNode);
    Button(window, "SpeedBRun")->click();
    Button(window, "ToolBTimerAuto")->click();
    // The connection is marked as gone while the instrument runs and the timer is on. A tick must
    // then neither send a request nor report an error.
    mainWindow->Context().System.CanConnected = false;
    bus->clearRequests();
    Tick(window);
    EXPECT_TRUE(bus->requests().empty());
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(DeviceCommands, AWideInstrumentStopsAtItsPresetTime)
{
    TCanDvcChild& window = Open(test::WideNode);
    // The last value is the preset time. Of the 45 seconds that pass after Run the instrument
    // counts 30 and then stops, which is the time the window shows.
    ASSERT_EQ(MorvaneDeviceSetup(test::WideNode, TDeviceSetup{12, 1, 32, 0, 1, 30}), 0);
    Button(window, "SpeedBRun")->click();
    AdvanceSeconds(45);
    // Brings the stopped state into the window, so that the Off below has nothing left to send.
    Button(window, "ToolBRecall")->click();
    EXPECT_EQ(Panel(window, 0), QStringLiteral("OFF"));
    EXPECT_EQ(Panel(window, 5), QStringLiteral("30 sec"));
    bus->clearRequests();
    Button(window, "SpeedBOff")->click(); // the instrument has stopped by itself: nothing to stop
    EXPECT_TRUE(bus->requests().empty());
}

TEST_F(DeviceCommands, YScaleLadderShowsItsFactorAndRulerLabels)
{
    TCanDvcChild& window = Open(test::WideNode);
    // The clicks add up from step to step. From 1.00000 one click down gives 0.40000 and four more
    // 0.02000; five up lead back to 1.00000. Two further clicks reach 4.00000, the top, where
    // another click changes nothing.
    const struct {
        const char* Button;
        int Clicks;
        const char* Scale;
    } steps[] = {
        {"ToolBScaleDown", 1, "0.40000"}, {"ToolBScaleDown", 4, "0.02000"}, {"ToolBScaleUp", 5, "1.00000"},
        {"ToolBScaleUp", 2, "4.00000"},   {"ToolBScaleUp", 1, "4.00000"},
    };
    for (const auto& step : steps) {
        for (int i = 0; i < step.Clicks; ++i) {
            Button(window, step.Button)->click();
        }
        EXPECT_EQ(Field(window, "ScaleEdit"), QString::fromLatin1(step.Scale)) << step.Button << step.Clicks;
    }
}

TEST_F(DeviceCommands, CursorInvertsThePictureAndShowsThePointsValues)
{
    TCanDvcChild& window = Open(test::WideNode);
    Button(window, "SpeedBRun")->click();
    AdvanceSeconds(60);
    Button(window, "ToolBRecall")->click();
    // Taken after the recall, so that later differences come from the cursor and not from new
    // counts.
    const QImage before = Picture(window);
    ClickPoint(window, 100); // draw mode off: nothing
    EXPECT_EQ(Picture(window), before);

    Button(window, "ToolBDraw")->click();
    ClickPoint(window, 100);
    EXPECT_EQ(Field(window, "ChanEd"), QStringLiteral("100"));
    EXPECT_EQ(Field(window, "ValEd"), QString::number(window.DisplayPoints.Values[100]));
    // The window has no calibration, so the energy reads 0.0.
    EXPECT_EQ(Field(window, "EngyEd"), QStringLiteral("0.0"));
    const QImage withCursor = Picture(window);
    // A point is drawn as many pixels to the right of the origin as its number says.
    const int x = window.DisplayParams.OriginX + 100;
    EXPECT_NE(withCursor.pixelColor(x, 100), before.pixelColor(x, 100));
    // The cursor inverts the colour bits, so a white pixel 0xFFFFFFFF turns into black 0xFF000000.
    // The OR sets the alpha byte again, which the complement has cleared.
    EXPECT_EQ(withCursor.pixelColor(x, 100).rgb(), ~before.pixelColor(x, 100).rgb() | 0xFF000000);
    ClickPoint(window, 0); // the origin's column is outside the plot
    EXPECT_EQ(Field(window, "ChanEd"), QStringLiteral("100"));

    Button(window, "ToolBDraw")->click(); // off: the cursor goes, the peak comes back
    // The earlier picture must come back exactly; a cursor column left inverted would show up
    // here.
    EXPECT_EQ(Picture(window), before);
    EXPECT_NE(Field(window, "ChanEd"), QStringLiteral("100"));
}

TEST_F(DeviceCommands, CtrlAndAltClicksMarkTheRegionAndItsSum)
{
    TCanDvcChild& window = Open(test::WideNode);
    Button(window, "SpeedBRun")->click();
    AdvanceSeconds(60);
    Button(window, "ToolBRecall")->click();
    Button(window, "ToolBDraw")->click();
    Part<QAction>(window, "MenuRoiDisplay")->trigger();
    ASSERT_TRUE(Part(window, "RoiPanel")->isVisible());

    ClickPoint(window, 300, Qt::ControlModifier);
    EXPECT_EQ(Field(window, "EdRoiFrom"), QStringLiteral("300"));
    ClickPoint(window, 120, Qt::AltModifier); // below the start: the bounds swap
    EXPECT_EQ(Field(window, "EdRoiFrom"), QStringLiteral("120"));
    EXPECT_EQ(Field(window, "EdRoiTo"), QStringLiteral("300"));
    // The field groups its digits by the default locale, so the expected text is built with
    // QLocale as well.
    EXPECT_EQ(Field(window, "EdRoiValue"), QLocale().toString(static_cast<qlonglong>(SumOfPoints(window, 120, 300))));
    EXPECT_EQ(Part<QLineEdit>(window, "EdRoiFrom")->toolTip(), QStringLiteral("ROI Start: 0"));
    const QImage marked = Picture(window);
    // Point 200 lies inside the region from 120 to 300, and 3 pixels above the axis the marking
    // must be cyan.
    EXPECT_EQ(marked.pixelColor(window.DisplayParams.OriginX + 200, window.DisplayParams.OriginY - 3),
              QColor(0, 255, 255));

    ClickPoint(window, 80, Qt::ShiftModifier); // Shift does what Alt does
    EXPECT_EQ(Field(window, "EdRoiFrom"), QStringLiteral("80"));
    ClickPoint(window, 50, Qt::ControlModifier | Qt::AltModifier); // neither
    EXPECT_EQ(Field(window, "EdRoiFrom"), QStringLiteral("80"));
    EXPECT_TRUE(dialogs.Shown.empty());

    // A start and an end at the same point bring up a box and clear the region. This also prepares
    // the next step, which needs an end click with no start set.
    ClickPoint(window, 90, Qt::ControlModifier);
    ClickPoint(window, 90, Qt::AltModifier); // one point is no region
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_EQ(Field(window, "EdRoiFrom"), QStringLiteral("-"));
    EXPECT_EQ(Field(window, "EdRoiValue"), QStringLiteral("-"));

    ClickPoint(window, 80, Qt::AltModifier); // an end without a start: from point 1
    EXPECT_EQ(Field(window, "EdRoiFrom"), QStringLiteral("1"));
    EXPECT_EQ(Field(window, "EdRoiTo"), QStringLiteral("80"));
}

TEST_F(DeviceCommands, ARegionOfAWiderSheetCountsOnlyThePointsThereAre)
{
    TCanDvcChild& window = Open(test::WideNode);
    Button(window, "SpeedBRun")->click();
    AdvanceSeconds(60);
    Button(window, "ToolBRecall")->click();
    Part<QAction>(window, "MenuSheet2")->trigger();
    Button(window, "ToolBDraw")->click();
    Part<QAction>(window, "MenuRoiDisplay")->trigger();
    // The region from 400 to 900 fits the second sheet but reaches beyond the 512 points of the
    // first. Back on the first sheet the sum has to end at 512.
    ClickPoint(window, 400, Qt::ControlModifier);
    ClickPoint(window, 900, Qt::AltModifier);
    Part<QAction>(window, "MenuSheet1")->trigger(); // 512 points now
    EXPECT_EQ(Field(window, "EdRoiValue"), QLocale().toString(static_cast<qlonglong>(SumOfPoints(window, 400, 512))));
}

TEST_F(DeviceCommands, ClicksInCalibrationModeHandPointsToThePanel)
{
    TCanDvcChild& window = Open(test::WideNode);
    // The spies are created before the first click, since a QSignalSpy records what is emitted
    // from then on.
    QSignalSpy requested(&window, &TCanDvcChild::CalibrationPanelRequested);
    QSignalSpy first(&window, &TCanDvcChild::CalibrationPoint1Picked);
    QSignalSpy second(&window, &TCanDvcChild::CalibrationPoint2Picked);
    Button(window, "ToolBCal")->click();
    EXPECT_EQ(requested.count(), 1);
    mainWindow->Context().System.CalibrationPanelOpen = true;
    Button(window, "ToolBDraw")->click();
    ClickPoint(window, 40, Qt::ControlModifier);
    ClickPoint(window, 400, Qt::AltModifier);
    ASSERT_EQ(first.count(), 1);
    // Point 1 goes out with the device number, and point 2 with the number of displayed points,
    // which becomes the channel count of the calibration.
    EXPECT_EQ(first[0], (QVariantList{test::WideNode, 40}));
    ASSERT_EQ(second.count(), 1);
    EXPECT_EQ(second[0], (QVariantList{400, window.DisplayPoints.PointCount}));

    Part<QAction>(window, "MenuRoiDisplay")->trigger(); // with the region shown, Ctrl marks the region only
    ClickPoint(window, 50, Qt::ControlModifier);
    EXPECT_EQ(first.count(), 1);
}

TEST_F(DeviceCommands, InformationShowsTheWindowsRecords)
{
    TCanDvcChild& window = Open(test::NarrowNode);
    QString shown;
    // Set up before the trigger, because the trigger does not return until the modal dialog is
    // closed. The text is copied out while the dialog still exists.
    WhenModal<TDeviceInfo>([&](TDeviceInfo& dialog) {
        shown = dialog.findChild<QTextEdit*>()->toPlainText();
        dialog.close();
    });
    Part<QAction>(window, "MenuInfo")->trigger();
    EXPECT_TRUE(shown.contains(QString::number(1202))) << shown.toStdString(); // the serial number
}

TEST_F(DeviceCommands, SetupFromTheWindowSendsToItsInstrumentAndShowsTheNewSetup)
{
    TCanDvcChild& window = Open(test::WideNode);
    QString caption;
    WhenModal<TOptionSetup>([&](TOptionSetup& dialog) {
        caption = dialog.windowTitle();
        dialog.findChild<QRadioButton*>(QStringLiteral("RaBtRes10"))->setChecked(true);
        dialog.findChild<QPushButton*>(QStringLiteral("BitBtnDevice"))->click();
        // Cancel just closes the dialog: the setup sent a line earlier stays in force, and the
        // window's own record must show it too.
        dialog.findChild<QPushButton*>(QStringLiteral("BitBtnCancel"))->click();
    });
    Button(window, "ToolBSetup")->click();
    EXPECT_EQ(caption, QStringLiteral("Setup 73xx-1:Device setup"));
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_EQ(dialogs.Shown[0].Text, QStringLiteral("Setup für Gerät #1 ausgeführt.\r\nStatus: 0"));
    EXPECT_EQ(window.Data.DeviceSetup.Resolution, 10);
    Button(window, "SpeedBRun")->click();
    AdvanceSeconds(10);
    Button(window, "ToolBRecall")->click();
    // Resolution 10 means 2^10 = 1024 channels, while the window still displays 512 points.
    EXPECT_EQ(Panel(window, 7), QStringLiteral("Channels: 1024"));
    EXPECT_EQ(window.DisplayPoints.PointCount, 512);
}

} // namespace
} // namespace morvane
