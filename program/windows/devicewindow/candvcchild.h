// The MDI child in which the operator sees and drives one spectrum: a device
// window for a CAN node (Tag 1 to 15) or a window that shows a spectrum file
// (Tag 0). It owns its spectrum and records, draws them on its spectrum image
// and talks to its instrument through the library.
#pragma once

#include "devicewindow/texts.h"
#include "diagram/displayrecords.h"
#include "document/spectrumwindow.h"
#include "startup/programcontext.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QStatusBar;
class QTimer;
class QToolButton;

namespace morvane {

class TImageBox;

// The enabling of Run, Off, Pause and Continue and the lamp, by what the
// window last did with its instrument.
enum TDeviceControlMode : uint8_t {
    ModeNoAccess = 0, // a file window, or a device window without the bus
    ModeCreated = 1,
    ModeStopped = 2,
    ModeRunning = 3,
    ModePaused = 4,
    ModeContinued = 5,
};

// The green of the curve's bars, which the value field's text shares.
inline const QColor CurveGreen(0, 128, 0);

class TCanDvcChild : public QWidget {
    Q_OBJECT

public:
    explicit TCanDvcChild(TProgramContext& context, QWidget* parent = nullptr);
    ~TCanDvcChild() override;

    int32_t Tag() const { return Data.Tag; }
    void SetTag(int32_t tag) { Data.Tag = tag; }

    void SetDeviceControlState(uint8_t mode);
    void ApplyCalibration(const TCalibrationRecord& calibration);
    void ApplyFileCalibration();
    void StoreComment();
    void BinAndDrawSpectrum();
    // Refresh from the library (or, in a file window, a redraw): the Recall
    // button, the timer, and the first paint (without asking the instrument).
    void ToolBRecallClick(QObject* sender);

    // What the window shows, read and filled by the file routines and the
    // printed protocol.
    TSpectrumWindowData Data;
    TDisplayParams DisplayParams;
    TDisplayPoints DisplayPoints;
    uint16_t FileAddress = 0; // the Address byte of a loaded binary spectrum file

signals:
    // The calibration button wants the calibration panel, which the main window owns.
    void CalibrationPanelRequested();
    // Picks for the calibration panel: Ctrl+click and Alt+click in calibration mode.
    void CalibrationPoint1Picked(int32_t deviceId, int32_t point);
    void CalibrationPoint2Picked(int32_t point, int32_t pointCount);
    // The window has closed; the device window count already says so.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Building the form.
    void BuildForm();
    QWidget* BuildControlPanel();
    QFrame* BuildDevicePanel();
    QFrame* BuildCoordPanel();
    QFrame* BuildScalePanel();
    QFrame* BuildRoiPanel();
    QFrame* BuildToolPanel();
    QWidget* BuildScrollBox();
    QFrame* BuildRulerPanel();
    void BuildStatusBar();
    void BuildPopupMenu();
    void ConnectHandlers();

    // Creation, paint, close.
    void FormCreate();
    void FormPaint();
    void FirstPaint();
    void FirstPaintOfDevice();
    void SetLanguage(const TDeviceWindowTexts& texts);
    void SetLanguageGerman();
    void SetLanguageEnglish();
    void SetLanguageFrench();
    void ShowStatusPanel(int panel, const QString& text);
    // The timer button's hint, with the refresh time of the settings.
    QString TimerHint() const;

    // Spectrum display.
    void ComputeBinning();
    void ClearSpectrum();
    void CopySpectrumFromDevice();
    void ClearCanvas();
    void Redraw(bool fromDevice);
    void ShowScale();
    void UpdateStatusBar();
    void ShowSheetSize();
    void ApplySheetSize();
    void NewBitmap(int width);

    // Cursor, peak, region of interest and ruler.
    void DrawCursor(int32_t x);
    void RedrawCursor();
    void HideCursor();
    void ResetPeak();
    void ShowCursorValues(int32_t point, int32_t value);
    void ShowPeakValues();
    void ClearRoi(bool resetBounds);
    void SetRoiStart(int32_t point);
    bool SetRoiEnd(int32_t point);
    void ShowRoiBounds();
    void PlaceRoiPanel();
    void ComputeRoiSum();
    void DrawRoi();
    void ShowRoiPanel();
    void HideRoiPanel();
    void ShowRuler();
    void HideRuler();
    void LayoutRuler();
    void DrawRuler(const TDisplayParams& params);
    void EnableCalButton();
    void EnableDrawButton();
    void ReleaseDrawButton();
    float EnergyOfPoint(int32_t point) const;
    int32_t ValueOfPoint(int32_t point) const;

    // Commands.
    void SpeedBRunClick();
    void SpeedBOffClick();
    void SpeedBStopClick();
    void SpeedBContClick();
    void StopDevice(uint8_t mode);
    void FinishDeviceCommand(bool run);
    void EnableTimerButton();
    void TimerAutoTick();
    void ToolBTimerAutoClick();
    void ToolBSwapUnitClick();
    void ToolBInfoClick();
    void ToolBSetupClick();
    void ToolBCalClick();
    void ToolBDrawClick();
    void ToolBScaleUpClick();
    void ToolBScaleDownClick();
    void AfterScaleChange();
    void MorvaneBoxMouseDown(QPoint position, Qt::MouseButton button);
    void MorvaneBoxMouseMove(QPoint position);
    void MorvaneBoxMouseUp(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    int32_t PlotPoint(int32_t x) const;
    void PopupMenu1Popup(QPoint position);
    void MenuToolsClick();
    void MenuControlClick();
    void MenuRoiDisplayClick();
    void MenuRulerClick();
    void MenuSheetClick(int32_t sheetSize);
    void EditCommentChange();
    void EditCommentExit();
    void StopAutoUpdate();

    TProgramContext& context;
    const TDeviceWindowTexts* texts = nullptr;

    // Components.
    QStatusBar* DvcStatusBar = nullptr;
    QLabel* statusPanels[12] = {};
    QFrame* ControlPanel = nullptr;
    QFrame* DevicePanel = nullptr;
    QLineEdit* EdDvcRemote = nullptr;
    QToolButton* SpeedBRun = nullptr;
    QToolButton* SpeedBOff = nullptr;
    QToolButton* SpeedBStop = nullptr;
    QToolButton* SpeedBCont = nullptr;
    QButtonGroup* deviceButtons = nullptr;
    QFrame* CoordPanel = nullptr;
    QLineEdit* ChanEd = nullptr;
    QLineEdit* EngyEd = nullptr;
    QLineEdit* ValEd = nullptr;
    QFrame* ScalePanel = nullptr;
    QLineEdit* ScaleEdit = nullptr;
    QToolButton* ToolBScaleDown = nullptr;
    QToolButton* ToolBScaleUp = nullptr;
    QFrame* RoiPanel = nullptr;
    QLineEdit* EdRoiFrom = nullptr;
    QLineEdit* EdRoiValue = nullptr;
    QLineEdit* EdRoiTo = nullptr;
    QFrame* ToolPanel = nullptr;
    QToolButton* ToolBRecall = nullptr;
    QToolButton* ToolBClear = nullptr;
    QToolButton* ToolBSwapUnit = nullptr;
    QToolButton* ToolBTimerAuto = nullptr;
    QToolButton* ToolBInfo = nullptr;
    QToolButton* ToolBSetup = nullptr;
    QToolButton* ToolBCal = nullptr;
    QToolButton* ToolBDraw = nullptr;
    QScrollArea* ScrollBox = nullptr;
    TImageBox* MorvaneBox = nullptr;
    QFrame* PanelComment = nullptr;
    QLineEdit* EditComment = nullptr;
    QFrame* RulerPanel = nullptr;
    TImageBox* RulerImage = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* MenuTools = nullptr;
    QAction* MenuControl = nullptr;
    QAction* MenuRoiDisplay = nullptr;
    QAction* MenuRuler = nullptr;
    QAction* MenuInfo = nullptr;
    QAction* MenuSheet[4] = {};
    QTimer* TimerAuto = nullptr;

    // Fields.
    bool RoiShown = false;
    bool RulerShown = false;
    bool FirstPaintPending = false;
    bool AutoUpdate = false;
    bool RefreshRequest = false;
    bool DrawMode = false;
    bool CursorDrawn = false;
    bool Dragging = false;
    bool CalibrationMode = false;
    bool OffEnabled = false;
    bool RunEnabled = false;
    bool PauseEnabled = false;
    bool ContinueEnabled = false;
    bool CommentEdited = false;
    int32_t PeakValue = 0;
    int32_t PeakPoint = 0;
    TSpectrumBuffer* LibrarySpectrum = nullptr;
    uint16_t RoiStart = 0;
    uint16_t RoiEnd = 0;
    int64_t RoiSum = 0;
    bool RoiValid = false;
    QString ScaleText;
    QImage Bitmap;
    QImage RulerBitmap;
    int32_t CursorX = 0;
    int32_t CursorY = 0;
    int32_t SheetSize = 1;
    int32_t ChannelsPerPoint = 1;
    int32_t Node = 0;
    int32_t LastResult = 0;
    bool Closing = false;
};

} // namespace morvane
