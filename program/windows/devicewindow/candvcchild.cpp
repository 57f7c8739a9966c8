// The device window's life: creation, first paint, close, its language, its
// control state, the energy calibration it accepts and its comment.
#include "devicewindow/candvcchild.h"

#include "MorvaneAPI32.h"
#include "diagram/diagram.h"
#include "diagram/energyaxis.h"
#include "diagram/yscale.h"
#include "messages/librarytext.h"
#include "startup/datestrings.h"
#include "widgets/caption.h"
#include "widgets/hint.h"
#include "widgets/imagebox.h"
#include "widgets/languagechoice.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace morvane {

namespace {

constexpr int FirstBoxWidth = 585;
const QString NoCommentYet = QStringLiteral("----");

const QColor LampGrey(128, 128, 128);
const QColor LampLime(0, 255, 0);
const QColor LampYellow(255, 255, 0);

// Lamp and the enabling of Off, Run, Pause and Continue for each control mode.
struct TControlState {
    QColor Lamp;
    bool Off;
    bool Run;
    bool Pause;
    bool Continue;
};

// A mode without a case of its own gets the yellow lamp and has all four buttons disabled.
TControlState ControlStateOf(uint8_t mode)
{
    switch (mode) {
    case ModeCreated:
    case ModeStopped:
        return {LampGrey, true, true, false, false};
    case ModeRunning:
        return {LampLime, true, true, true, false};
    case ModePaused:
        return {LampGrey, false, true, true, true};
    case ModeContinued:
        return {LampLime, true, false, true, true};
    default:
        return {LampYellow, false, false, false, false};
    }
}

void SetTextColour(QLineEdit& edit, const QColor& colour)
{
    // The palette is copied, changed in one role and set again, so the field's other colours stay.
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Text, colour);
    edit.setPalette(palette);
}

} // namespace

TCanDvcChild::TCanDvcChild(TProgramContext& context, QWidget* parent) : QWidget(parent), context(context)
{
    // FormCreate works on the widgets, so they must be built first.
    BuildForm();
    FormCreate();
}

// The window's own fields are gone before its widgets are: a widget that
// still signals while it is destroyed (the comment losing the focus) must not
// reach them.
TCanDvcChild::~TCanDvcChild()
{
    // findChildren searches the whole tree below the window, so nested widgets are cut off as
    // well.
    for (QObject* part : findChildren<QObject*>()) {
        part->disconnect(this);
    }
}

// Puts the new window into its empty state, with a placeholder comment and bare axes. The
// instrument's description and spectrum come later through FirstPaint, which FirstPaintPending,
// set at the end, arms.
void TCanDvcChild::FormCreate()
{
    // closeEvent takes this one back.
    context.System.DeviceWindowCount += 1;
    const uint8_t language = context.Settings.Language;
    // The language comes early because SetLanguage sets texts, which TimerHint reads a few lines
    // on.
    std::invoke(ByLanguage(language, &TCanDvcChild::SetLanguageGerman, &TCanDvcChild::SetLanguageEnglish,
                           &TCanDvcChild::SetLanguageFrench),
                this);
    UpdateDateStrings(context.System);
    SetHint(*ToolBTimerAuto, TimerHint());
    SetTextColour(*EdRoiValue, QColor(0, 255, 255));
    ClearRoi(true);
    HideRoiPanel();
    HideRuler();
    SetTextColour(*ValEd, CurveGreen);
    NewBitmap(FirstBoxWidth);
    SheetSize = 1;
    ChannelsPerPoint = 1;
    ShowSheetSize();
    DisplayParams = TDisplayParams{};
    SetYFactor(DisplayParams);
    {
        // The braces end the painter before the bitmap is used again; only one painter may be
        // active on it at a time.
        QPainter canvas(&Bitmap);
        DrawDiagramAxes(DisplayParams, canvas, 1, 0, 0, false);
    }
    ShowScale();
    CursorX = DisplayParams.OriginX;
    CursorY = DisplayParams.OriginY;
    CursorDrawn = false;
    Dragging = false;
    ResetPeak();
    LayoutRuler();
    DrawRuler(DisplayParams);
    EditComment->setVisible(true);
    EditComment->setText(NoCommentYet);
    CommentEdited = false; // the placeholder is no comment: storing it would replace a file's own
    LastResult = 0;
    AutoUpdate = false;
    TimerAuto->setInterval(RefreshIntervalMs(context.Settings.RefreshTime));
    TimerAuto->stop();
    ToolBTimerAuto->setEnabled(false);
    RefreshRequest = false;
    DrawMode = false;
    ToolBCal->setEnabled(true);
    CalibrationMode = false;
    ToolBSwapUnit->setEnabled(false);
    FirstPaintPending = true;
}

void TCanDvcChild::SetLanguage(const TDeviceWindowTexts& languageTexts)
{
    // Only the address is kept, and later calls such as TimerHint read through it, so the texts
    // must outlive the window.
    texts = &languageTexts;
    MenuTools->setText(texts->MenuTools);
    MenuControl->setText(texts->MenuControl);
    MenuRoiDisplay->setText(texts->MenuRoiDisplay);
    MenuRuler->setText(texts->MenuRuler);
    MenuInfo->setText(texts->MenuInfo);
    for (int i = 0; i < 4; ++i) {
        MenuSheet[i]->setText(texts->SheetNames[static_cast<size_t>(i)]);
    }
    for (const auto& [name, hint] : texts->Hints) {
        // Each name in Hints must be the object name of a widget in this window, because the
        // pointer found is dereferenced at once.
        SetHint(*findChild<QWidget*>(QString::fromLatin1(name)), hint);
    }
}

void TCanDvcChild::SetLanguageGerman()
{
    SetLanguage(DeviceWindowTexts(LanguageGerman));
}

void TCanDvcChild::SetLanguageEnglish()
{
    SetLanguage(DeviceWindowTexts(LanguageEnglish));
}

void TCanDvcChild::SetLanguageFrench()
{
    SetLanguage(DeviceWindowTexts(LanguageFrench));
}

// The first paint is only noted while painting: what it starts talks to the
// instrument and may show message boxes, so it runs right after the paint.
void TCanDvcChild::FormPaint()
{
    if (!FirstPaintPending) {
        return;
    }
    // Cleared before the call is queued, so further paints in the meantime do not queue it again.
    FirstPaintPending = false;
    // With this window as the timer's context, the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, this, &TCanDvcChild::FirstPaint);
}

// Replaces the placeholders of FormCreate with the window's data. A tag below 1 marks a file
// window, which asks no device; from 1 on the tag is the node number. The status bar is brought up
// to date in both cases, also after a device error.
void TCanDvcChild::FirstPaint()
{
    LibrarySpectrum = nullptr;
    EditComment->setReadOnly(false);
    EditComment->setText(Data.Comment);
    // Cleared after setText, so that the loaded comment does not count as an edit.
    CommentEdited = false;
    if (Tag() < 1) {
        EditComment->setVisible(true);
    } else {
        FirstPaintOfDevice();
    }
    UpdateStatusBar();
}

void TCanDvcChild::FirstPaintOfDevice()
{
    Node = Tag();
    // The prefix goes before the present caption, so node 3 adds "[3] ". A second run would add it
    // twice, which FirstPaintPending prevents.
    SetCaption(*this, QStringLiteral("[%1] ").arg(Node) + Caption(*this));
    LastResult = MorvaneGetDescription(Node, &Data.DeviceDescription, &Data.DeviceState, &Data.DeviceSetup);
    // After an error the window keeps its node prefix, but no spectrum is recalled and the control
    // state is not set.
    if (LastResult != 0) {
        context.Dialogs.ShowDeviceError(Node, LastResult);
        return;
    }
    SetCaption(*this, Caption(*this) + QStringLiteral(" * ") +
                          LibraryText(MorvaneGetDeviceName(Data.DeviceDescription.DeviceType)));
    ToolBRecallClick(this);
    // Any nonzero Running counts as running, so the window starts in one of two modes and never as
    // paused.
    const bool running = Data.DeviceState.Running != 0;
    (running ? SpeedBRun : SpeedBOff)->setChecked(true);
    SetDeviceControlState(running ? ModeRunning : ModeStopped);
    ToolBTimerAuto->setEnabled(running);
    ToolBCal->setEnabled(true);
}

void TCanDvcChild::closeEvent(QCloseEvent* event)
{
    // A window can receive more than one close event. Without this flag the count would drop twice
    // and Closed would be emitted again.
    if (!Closing) {
        Closing = true;
        TimerAuto->stop();
        // The tag serves as an index, so only one within the node range reaches CANDevices.
        if (Tag() >= FirstNode && Tag() <= LastNode) {
            context.Settings.CANDevices[static_cast<size_t>(Tag())].WindowOpen = 0;
        }
        context.System.DeviceWindowCount -= 1;
        emit Closed();
    }
    event->accept();
}

// Copies the text only after an edit, so neither the placeholder nor an unchanged comment is
// written into Data. Clearing the flag makes a second call do nothing until the next edit.
void TCanDvcChild::StoreComment()
{
    if (CommentEdited) {
        Data.Comment = EditComment->text();
        CommentEdited = false;
    }
}

// Sets the lamp, the four flags and their buttons from one mode. For a window without access to a
// device it also shuts the device tools and fills the status panels with fixed texts.
void TCanDvcChild::SetDeviceControlState(uint8_t mode)
{
    const TControlState state = ControlStateOf(mode);
    QPalette lamp = EdDvcRemote->palette();
    lamp.setColor(QPalette::Base, state.Lamp);
    EdDvcRemote->setPalette(lamp);
    OffEnabled = state.Off;
    RunEnabled = state.Run;
    PauseEnabled = state.Pause;
    ContinueEnabled = state.Continue;
    SpeedBRun->setEnabled(RunEnabled);
    SpeedBOff->setEnabled(OffEnabled);
    // SpeedBStop is the pause button here and follows PauseEnabled; switching off belongs to
    // SpeedBOff.
    SpeedBStop->setEnabled(PauseEnabled);
    SpeedBCont->setEnabled(ContinueEnabled);
    // The ordinary control modes end here. What follows is not undone by a later call with one of
    // them: this method does not enable the tools again.
    if (mode != ModeNoAccess && mode <= ModeContinued) {
        return;
    }
    ToolBInfo->setEnabled(false);
    ToolBSetup->setEnabled(false);
    MenuInfo->setEnabled(false);
    DevicePanel->setEnabled(false);
    const bool fileWindow = Tag() < 1;
    ShowStatusPanel(0, fileWindow ? texts->FileText : texts->NoAccessText);
    ShowStatusPanel(1, fileWindow ? QStringLiteral("#%1:%2").arg(Data.DeviceDescription.SerialNumber).arg(FileAddress)
                                  : texts->InvalidText);
    ShowStatusPanel(3, context.System.DateString);
    ShowStatusPanel(4, context.System.TimeString);
    ShowStatusPanel(5, NoValueText);
    ShowStatusPanel(7, NoValueText);
}

QString TCanDvcChild::TimerHint() const
{
    // A RefreshTime of 5 makes the hint end in "5sec)|".
    return texts->TimerHintText + QString::number(context.Settings.RefreshTime) + QStringLiteral("sec)|");
}

void TCanDvcChild::ShowStatusPanel(int panel, const QString& text)
{
    statusPanels[panel]->setText(text);
}

// Takes a calibration only while CalibrationMode is on and ignores it otherwise. The record in
// Data and the copies in DisplayParams are set together so that the stored values and the axis
// agree, and the redraw comes last, when both are complete.
void TCanDvcChild::ApplyCalibration(const TCalibrationRecord& calibration)
{
    if (!CalibrationMode) {
        return;
    }
    Data.CalibrationRecord = calibration;
    DisplayParams.EnergyOffset = calibration.Offset;
    DisplayParams.EnergyFirst = calibration.EnergyFirst;
    DisplayParams.EnergyLast = calibration.EnergyLast;
    DisplayParams.KeVPerPoint = CalibrationKeVPerPoint(calibration);
    DisplayParams.Calibrated = true;
    DisplayParams.EnergyUnit = true;
    ToolBSwapUnit->setEnabled(true);
    Redraw(Tag() > 0);
}

// Derives the axis from the stored end energies and the number of points shown. When
// FileCalibrationAxis yields nothing, the display settings stay as they were. Unlike
// ApplyCalibration it leaves EnergyUnit off, offering the change through ToolBSwapUnit, and it
// does not redraw.
void TCanDvcChild::ApplyFileCalibration()
{
    const TCalibrationRecord& stored = Data.CalibrationRecord;
    if (const auto axis = FileCalibrationAxis(stored.EnergyFirst, stored.EnergyLast, DisplayPoints.PointCount)) {
        DisplayParams.EnergyFirst = stored.EnergyFirst;
        DisplayParams.EnergyLast = stored.EnergyLast;
        DisplayParams.KeVPerPoint = axis->KeVPerPoint;
        DisplayParams.EnergyOffset = axis->EnergyOffset;
        // The offset is derived rather than taken from the record, so it is written back to keep
        // the record in step with the axis.
        Data.CalibrationRecord.Offset = axis->EnergyOffset;
        DisplayParams.Calibrated = true;
        DisplayParams.EnergyUnit = false;
        ToolBSwapUnit->setEnabled(true);
    }
    // A calibration already in force from an earlier call suppresses the message, and windows with
    // a tag other than 0 do not show it.
    if (Tag() == 0 && !DisplayParams.Calibrated) {
        context.Dialogs.ShowCalibrationNotRegenerated();
    }
}

} // namespace morvane
