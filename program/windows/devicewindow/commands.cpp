// The device window's commands: run, off, pause and continue, the refresh
// by hand and by timer, the tools, the y scale, the sheet sizes, the mouse on
// the spectrum, the pop-up menu and the comment line. The instrument commands
// act only in a device window.
#include "devicewindow/candvcchild.h"

#include "MorvaneAPI32.h"
#include "diagram/yscale.h"
#include "dialogs/deviceinfo.h"
#include "dialogs/optionsetup1.h"
#include "widgets/hint.h"
#include "widgets/imagebox.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace morvane {

namespace {

// ToolBSetupClick opens a setup dialog only for this group, and only for device types up to
// LastWideDeviceType.
constexpr uint8_t SeriesGroup = 16;
// Types 0 to 2 get the TOptionSetup dialog and 3 to 5 get TOptionSetup1, so these two limits have
// to stay in ascending order.
constexpr uint8_t LastNarrowDeviceType = 2; // 7311-0, 7321-0, 7331-0
constexpr uint8_t LastWideDeviceType = 5;   // 7311-1, 7321-1, 7331-1

// The test is for equality, not for a contained flag: Alt alone or Shift alone counts, while
// Ctrl+Alt or Alt+Shift does not.
bool IsAltClick(Qt::KeyboardModifiers modifiers)
{
    // Shift stands in for Alt: many window managers take Alt+drag for themselves.
    return modifiers == Qt::AltModifier || modifiers == Qt::ShiftModifier;
}

} // namespace

// Connects straight to the component pointers, which start as nullptr, so the whole form, its menu
// and its timer must have been built before this runs.
void TCanDvcChild::ConnectHandlers()
{
    connect(SpeedBRun, &QToolButton::clicked, this, &TCanDvcChild::SpeedBRunClick);
    connect(SpeedBOff, &QToolButton::clicked, this, &TCanDvcChild::SpeedBOffClick);
    connect(SpeedBStop, &QToolButton::clicked, this, &TCanDvcChild::SpeedBStopClick);
    connect(SpeedBCont, &QToolButton::clicked, this, &TCanDvcChild::SpeedBContClick);
    // The button is passed as the sender because ToolBRecallClick compares it to tell a refresh by
    // the operator from one that follows a command.
    connect(ToolBRecall, &QToolButton::clicked, this, [this] { ToolBRecallClick(ToolBRecall); });
    connect(TimerAuto, &QTimer::timeout, this, &TCanDvcChild::TimerAutoTick);
    connect(ToolBTimerAuto, &QToolButton::clicked, this, &TCanDvcChild::ToolBTimerAutoClick);
    connect(ToolBClear, &QToolButton::clicked, this, &TCanDvcChild::ClearSpectrum);
    connect(ToolBSwapUnit, &QToolButton::clicked, this, &TCanDvcChild::ToolBSwapUnitClick);
    connect(ToolBInfo, &QToolButton::clicked, this, &TCanDvcChild::ToolBInfoClick);
    connect(MenuInfo, &QAction::triggered, this, &TCanDvcChild::ToolBInfoClick);
    connect(ToolBSetup, &QToolButton::clicked, this, &TCanDvcChild::ToolBSetupClick);
    connect(ToolBCal, &QToolButton::clicked, this, &TCanDvcChild::ToolBCalClick);
    connect(ToolBDraw, &QToolButton::clicked, this, &TCanDvcChild::ToolBDrawClick);
    connect(ToolBScaleUp, &QToolButton::clicked, this, &TCanDvcChild::ToolBScaleUpClick);
    connect(ToolBScaleDown, &QToolButton::clicked, this, &TCanDvcChild::ToolBScaleDownClick);
    connect(MorvaneBox, &TImageBox::Painted, this, &TCanDvcChild::FormPaint);
    connect(MorvaneBox, &TImageBox::MouseDown, this, &TCanDvcChild::MorvaneBoxMouseDown);
    connect(MorvaneBox, &TImageBox::MouseMove, this, &TCanDvcChild::MorvaneBoxMouseMove);
    connect(MorvaneBox, &TImageBox::MouseUp, this, &TCanDvcChild::MorvaneBoxMouseUp);
    connect(this, &QWidget::customContextMenuRequested, this, &TCanDvcChild::PopupMenu1Popup);
    connect(MenuTools, &QAction::triggered, this, &TCanDvcChild::MenuToolsClick);
    connect(MenuControl, &QAction::triggered, this, &TCanDvcChild::MenuControlClick);
    connect(MenuRoiDisplay, &QAction::triggered, this, &TCanDvcChild::MenuRoiDisplayClick);
    connect(MenuRuler, &QAction::triggered, this, &TCanDvcChild::MenuRulerClick);
    for (int32_t i = 0; i < 4; ++i) {
        // The index is captured by value, since the loop variable is gone when the action fires.
        // Sheet sizes count from 1, so the action at index 0 asks for size 1 and the one at index
        // 3 for size 4.
        connect(MenuSheet[i], &QAction::triggered, this, [this, i] { MenuSheetClick(i + 1); });
    }
    // textChanged also fires when code sets the text, not only when the operator types;
    // EditCommentExit clears the flag again.
    connect(EditComment, &QLineEdit::textChanged, this, [this] { CommentEdited = true; });
    connect(EditComment, &QLineEdit::editingFinished, this, &TCanDvcChild::EditCommentExit);
}

// Starts a new measurement. The guard looks at the state last read into Data, without asking the
// instrument. The spectrum is cleared before the start is sent, so it is gone from the window even
// when the start fails.
void TCanDvcChild::SpeedBRunClick()
{
    if (Data.DeviceState.Running != 0) {
        return;
    }
    ClearSpectrum();
    Node = Tag();
    LastResult = MorvaneDeviceStart(Node);
    if (LastResult == 0) {
        SetDeviceControlState(ModeRunning);
        RefreshRequest = false;
        EnableTimerButton();
        // The state is read back so that the next command's Running test sees the new state. Its
        // result replaces that of the start, so FinishDeviceCommand also reports a failure of this
        // read.
        LastResult = MorvaneGetState(Node, &Data.DeviceState);
    }
    FinishDeviceCommand(true);
}

void TCanDvcChild::SpeedBOffClick()
{
    StopDevice(ModeStopped);
}

void TCanDvcChild::SpeedBStopClick()
{
    StopDevice(ModePaused);
}

// Off and Pause send the same stop; the library has read the spectrum after
// it, so the display is refreshed without asking the instrument again.
void TCanDvcChild::StopDevice(uint8_t mode)
{
    // Nothing is sent to an instrument that was not running when its state was last read, so Pause
    // followed by Off sends only one stop.
    if (Data.DeviceState.Running == 0) {
        return;
    }
    Node = Tag();
    LastResult = MorvaneDeviceStop(Node);
    if (LastResult == 0) {
        SetDeviceControlState(mode);
        // Neither of these two senders counts as the operator in ToolBRecallClick, which therefore
        // passes 0 as the request to the library. The call also overwrites LastResult and shows
        // its own message on failure; the state read below then sets LastResult anew.
        ToolBRecallClick(mode == ModeStopped ? SpeedBOff : SpeedBStop);
        if (AutoUpdate) {
            AutoUpdate = false;
            EnableCalButton();
            EnableDrawButton();
        }
        TimerAuto->stop();
        // setChecked does not emit clicked, so ToolBTimerAutoClick is not run and cannot switch
        // the refresh back on. The button stays disabled until Run or Continue calls
        // EnableTimerButton.
        ToolBTimerAuto->setChecked(false);
        ToolBTimerAuto->setEnabled(false);
        LastResult = MorvaneGetState(Node, &Data.DeviceState);
    }
    FinishDeviceCommand(false);
}

// Unlike Run, this neither clears the spectrum nor calls ClearRoi, so the measurement goes on from
// what is shown.
void TCanDvcChild::SpeedBContClick()
{
    if (Data.DeviceState.Running != 0) {
        return;
    }
    Node = Tag();
    LastResult = MorvaneDeviceContinue(Node);
    if (LastResult == 0) {
        SetDeviceControlState(ModeContinued);
        ToolBRecallClick(SpeedBCont);
        RefreshRequest = false;
        EnableTimerButton();
        LastResult = MorvaneGetState(Node, &Data.DeviceState);
    }
    FinishDeviceCommand(false);
}

// After Run and Continue the timer button is offered, up, with the timer off.
void TCanDvcChild::EnableTimerButton()
{
    ToolBTimerAuto->setEnabled(true);
    ToolBTimerAuto->setChecked(false);
    AutoUpdate = false;
    TimerAuto->stop();
}

// Common end of the instrument commands. The caller must have set Node and LastResult, because the
// message is built from both. The status bar is updated after a failure as well.
void TCanDvcChild::FinishDeviceCommand(bool run)
{
    if (LastResult != 0) {
        context.Dialogs.ShowDeviceError(Node, LastResult);
    }
    if (run) {
        ClearRoi(false);
    }
    UpdateStatusBar();
}

void TCanDvcChild::ToolBRecallClick(QObject* sender)
{
    // A file window, or a device window without the bus, leaves here with a plain redraw, before
    // any library call.
    if (Tag() <= 0 || !context.System.CanConnected) {
        Redraw(false);
        return;
    }
    Node = Tag();
    // Other senders, such as the Off, Pause and Continue buttons, make this false. The library is
    // then asked with 0 and the status bar is left to the caller; the commands update it in
    // FinishDeviceCommand.
    const bool byOperator = sender == ToolBRecall || sender == TimerAuto;
    RefreshRequest = byOperator;
    LastResult = MorvaneGetSpectrum(Node, RefreshRequest ? 1 : 0, &LibrarySpectrum);
    if (LastResult == 0) {
        // The redraw does not wait on this result: the spectrum has arrived by now, so it is shown
        // even if reading the state fails, and the failure is reported below.
        LastResult = MorvaneGetState(Node, &Data.DeviceState);
        Redraw(true);
    } else {
        StopAutoUpdate(); // one failure, one message: before the box opens
    }
    if (LastResult != 0) {
        const int32_t deviceError = MorvaneGetDeviceError();
        context.Dialogs.ShowDeviceErrorDetailed(Node, LastResult, deviceError);
    }
    if (byOperator) {
        UpdateStatusBar();
    }
}

void TCanDvcChild::StopAutoUpdate()
{
    if (AutoUpdate) {
        AutoUpdate = false;
        TimerAuto->stop();
    }
}

// While any message box or dialog is up, the timer does not talk to the
// instrument: a failing refresh would open a second box on top of the first.
void TCanDvcChild::TimerAutoTick()
{
    // Only this tick is dropped. The timer keeps running, so the refresh resumes by itself with
    // the first tick after the box has closed.
    if (QApplication::activeModalWidget() != nullptr || context.Dialogs.IsShowing()) {
        return;
    }
    ToolBRecallClick(TimerAuto);
}

// Switches the periodic refresh on or off, which is possible only while the instrument runs.
// Otherwise the button is put back up, as the click may already have pressed it down.
void TCanDvcChild::ToolBTimerAutoClick()
{
    if (Data.DeviceState.Running == 0) {
        ToolBTimerAuto->setChecked(false);
        return;
    }
    AutoUpdate = !AutoUpdate;
    // The interval is taken from the settings at each click, so a changed refresh time takes
    // effect the next time the button is used, and the hint is renewed along with it.
    TimerAuto->setInterval(RefreshIntervalMs(context.Settings.RefreshTime));
    SetHint(*ToolBTimerAuto, TimerHint());
    if (AutoUpdate) {
        TimerAuto->start();
    } else {
        TimerAuto->stop();
    }
}

void TCanDvcChild::ToolBSwapUnitClick()
{
    // Only the unit flag flips here; the redraw shows it. No new spectrum is requested from the
    // instrument.
    DisplayParams.EnergyUnit = !DisplayParams.EnergyUnit;
    Redraw(Tag() > 0);
}

void TCanDvcChild::ToolBInfoClick()
{
    TDeviceInfo dialog(context, this, Data.DeviceDescription, Data.DeviceState, Data.DeviceSetup);
    dialog.exec();
}

// The dialog of the instrument's variant, which may send its setup to this
// node; afterwards the window shows what the instrument now holds.
void TCanDvcChild::ToolBSetupClick()
{
    const TDeviceDescription& description = Data.DeviceDescription;
    // Example: group 16 with type 5 passes, while group 16 with type 6, or any other group, gets
    // the message and no dialog.
    if (description.Group != SeriesGroup || description.DeviceType > LastWideDeviceType) {
        context.Dialogs.ShowWrongDeviceType();
        return;
    }
    Node = Tag();
    {
        // Type 2 builds TOptionSetup and type 3 TOptionSetup1. Both are held through the base
        // type, and the enclosing block destroys the dialog before the instrument is read again.
        std::unique_ptr<TOptionSetup> dialog = description.DeviceType <= LastNarrowDeviceType
                                                   ? std::make_unique<TOptionSetup>(context, this, Node)
                                                   : std::make_unique<TOptionSetup1>(context, this, Node);
        dialog->SetMode(TOptionSetup::DeviceMode);
        dialog->exec();
    }
    // Read back however the dialog was closed, because setup may have been sent before it closed.
    LastResult = MorvaneGetDescription(Node, &Data.DeviceDescription, &Data.DeviceState, &Data.DeviceSetup);
    if (LastResult != 0) {
        context.Dialogs.ShowDeviceError(Node, LastResult);
    } else {
        UpdateStatusBar();
    }
}

// A second click only clears the flag; no signal tells the panel. While the flag is off,
// MorvaneBoxMouseUp sends no calibration picks.
void TCanDvcChild::ToolBCalClick()
{
    if (CalibrationMode) {
        CalibrationMode = false;
        return;
    }
    emit CalibrationPanelRequested();
    CalibrationMode = true;
}

// Draw mode is what lets a mouse press start a drag. Leaving it removes the cursor and brings the
// peak values back in place of the cursor's.
void TCanDvcChild::ToolBDrawClick()
{
    if (DrawMode) {
        DrawMode = false;
        HideCursor();
        ShowPeakValues();
    } else {
        DrawMode = true;
        CursorDrawn = false;
    }
}

void TCanDvcChild::ToolBScaleUpClick()
{
    if (ScaleUp(DisplayParams)) {
        AfterScaleChange();
    }
}

void TCanDvcChild::ToolBScaleDownClick()
{
    if (ScaleDown(DisplayParams)) {
        AfterScaleChange();
    }
}

// Runs only when ScaleUp or ScaleDown returned true. The redraw needs no new data from the
// instrument, and a visible ruler has to be drawn again because it depends on the same display
// parameters.
void TCanDvcChild::AfterScaleChange()
{
    ShowScale();
    Redraw(false);
    if (RulerShown) {
        DrawRuler(DisplayParams);
    }
}

// Turns an image x into a point counted from 1; 0 means outside the plot. With OriginX 40 and 512
// points, x 41 gives 1, x 552 gives 512, and both x 40 and x 553 give 0.
int32_t TCanDvcChild::PlotPoint(int32_t x) const
{
    const int32_t point = x - DisplayParams.OriginX;
    return point >= 1 && point <= std::min(DisplayParams.Points, MaxChannels) ? point : 0;
}

void TCanDvcChild::MorvaneBoxMouseDown(QPoint position, Qt::MouseButton button)
{
    const int32_t point = PlotPoint(position.x());
    if (!DrawMode || button != Qt::LeftButton || point == 0) {
        return;
    }
    DrawCursor(position.x());
    ShowCursorValues(point, ValueOfPoint(point));
    Dragging = true;
}

// Dragging stands for both draw mode and the left button, since MorvaneBoxMouseDown sets it only
// with those. Outside the plot the cursor stays at its last point.
void TCanDvcChild::MorvaneBoxMouseMove(QPoint position)
{
    const int32_t point = PlotPoint(position.x());
    if (point == 0 || !Dragging) {
        return;
    }
    DrawCursor(position.x());
    ShowCursorValues(point, ValueOfPoint(point));
}

void TCanDvcChild::MorvaneBoxMouseUp(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const int32_t point = PlotPoint(position.x());
    if (!DrawMode || !Dragging || button != Qt::LeftButton || point == 0) {
        return;
    }
    DrawCursor(position.x());
    Dragging = false;
    ShowCursorValues(point, ValueOfPoint(point));
    // The modifiers must match exactly, so Ctrl+Shift sets neither bound. Only a region end for
    // which SetRoiEnd returns true causes a redraw.
    if (RoiShown && modifiers == Qt::ControlModifier) {
        SetRoiStart(point);
    }
    if (RoiShown && IsAltClick(modifiers) && SetRoiEnd(point)) {
        Redraw(false);
    }
    // Ctrl+click and Alt+click also set the region's bounds, so calibration picks are sent only
    // while the region is hidden. The first pick carries the device, the second the number of
    // points shown.
    if (context.System.CalibrationPanelOpen && CalibrationMode && !RoiShown) {
        if (modifiers == Qt::ControlModifier) {
            emit CalibrationPoint1Picked(Tag(), point);
        } else if (IsAltClick(modifiers)) {
            emit CalibrationPoint2Picked(point, DisplayPoints.PointCount);
        }
    }
}

// Ticks and enabling are worked out afresh at each opening, so nothing else has to keep the menu
// in step. setChecked does not emit triggered, so setting the ticks here runs no menu handler.
void TCanDvcChild::PopupMenu1Popup(QPoint position)
{
    MenuTools->setChecked(ToolPanel->isVisible());
    MenuControl->setChecked(ControlPanel->isVisible());
    MenuRoiDisplay->setChecked(RoiShown);
    MenuRuler->setChecked(RulerShown);
    const int channels = Data.SpectrumRecord.ChannelCount;
    MenuSheet[0]->setEnabled(true);
    // Each larger sheet needs more channels than the step below it. With 1024 channels sizes 1 and
    // 2 are offered, with 2048 sizes 1 to 3, and with 4096 all four.
    MenuSheet[1]->setEnabled(channels > 512);
    MenuSheet[2]->setEnabled(channels > 1024);
    MenuSheet[3]->setEnabled(channels > 2048);
    for (int i = 0; i < 4; ++i) {
        MenuSheet[i]->setChecked(i + 1 == SheetSize);
    }
    PopupMenu1->popup(mapToGlobal(position));
}

void TCanDvcChild::MenuToolsClick()
{
    ToolPanel->setVisible(!ToolPanel->isVisible());
}

void TCanDvcChild::MenuControlClick()
{
    ControlPanel->setVisible(!ControlPanel->isVisible());
}

void TCanDvcChild::MenuRoiDisplayClick()
{
    if (RoiShown) {
        HideRoiPanel();
        return;
    }
    ShowRoiPanel();
    // The region is drawn and summed again only if a sum above 0 is still held; otherwise the
    // panel appears alone.
    if (RoiSum > 0) {
        DrawRoi();
        ComputeRoiSum();
    }
}

void TCanDvcChild::MenuRulerClick()
{
    if (RulerShown) {
        HideRuler();
    } else {
        ShowRuler();
    }
}

void TCanDvcChild::MenuSheetClick(int32_t sheetSize)
{
    if (SheetSize != sheetSize) {
        SheetSize = sheetSize;
        ApplySheetSize();
    }
}

// Runs when Return is pressed or the line loses focus. The text is taken into Data only; nothing
// is written to a file here.
void TCanDvcChild::EditCommentExit()
{
    Data.Comment = EditComment->text();
    CommentEdited = false;
}

} // namespace morvane
