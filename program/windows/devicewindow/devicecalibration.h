// The energy calibration panel: a small modeless tool window, always on top,
// in which the operator pairs two display points of a spectrum with their
// energies in keV. From them it works out the straight line that labels a
// device window's x axis in keV, keeps it per device in the settings file,
// loads it again and hands it to the active window.
//
// At most one exists. The main window creates it with new, handing it a
// lookup of its active MDI child, and shows it; it loads the calibration of
// the active window when it is shown, frees itself when it is closed, and the
// main window may free it earlier with delete. The device windows' Ctrl and
// Alt clicks reach it through SetPoint1Channel and SetPoint2Channel.
#pragma once

#include "devicewindow/devicecalibrationtexts.h"
#include "diagram/calibrationline.h"
#include "document/calibrationrecord.h"
#include "startup/programcontext.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolButton;

namespace morvane {

class TCanDvcChild;

class TDeviceCalibration : public QWidget {
    Q_OBJECT

public:
    // The widget of the main window's active MDI child; nullptr when none is.
    using TActiveChild = std::function<QWidget*()>;

    TDeviceCalibration(TProgramContext& context, QWidget* parent, TActiveChild activeChild);
    ~TDeviceCalibration() override;

    // Ctrl+click in a device window in calibration mode: its node (0 for a
    // file window) and the display point.
    void SetPoint1Channel(int32_t deviceId, int32_t channel);
    // Alt+click: the display point and the window's number of display points.
    void SetPoint2Channel(int32_t channel, int32_t channels);
    void SetDeviceId(int32_t id);
    // Valid entries are computed into the panel's record.
    bool ValidateEntries();
    // False when there was no device or file window to load for.
    bool LoadCalibration();

    void SetLanguageGerman();
    void SetLanguageEnglish();
    void SetLanguageFrench();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    QGroupBox* PointBox(const char* name, QLineEdit* channel, QLineEdit* energy);
    QToolButton* SpeedButton(const char* name, const char* glyph);
    void ConnectHandlers();
    void FormCreate();
    void FormShow();
    void SetEnergiesReadOnly(bool readOnly);
    void SetLanguage(const TDeviceCalibrationTexts& languageTexts);

    void ComputeCalibration(const TCalibrationPoints& points);
    void ShowEntries(const TCalibrationRecord& record);
    void LoadDefaults();
    // The active device or file window; nullptr while none is open or active,
    // and for a window of another kind, which the operator is told.
    TCanDvcChild* CalibratableWindow();
    // The same with the entries validated and computed; invalid entries are
    // refused with a message and the focus on the first energy.
    TCanDvcChild* WindowForValidEntries();
    void ApplyToActiveDevice(TCanDvcChild& window);
    void SpdBtnLoadClick();
    void SpdBtnSaveClick();
    void SpdBtnAdjustClick();

    TProgramContext& context;
    TActiveChild activeChild;
    const TDeviceCalibrationTexts* texts = nullptr;

    QFrame* Panel1 = nullptr;
    QGroupBox* GroupBoxDvc = nullptr;
    QLineEdit* DevcEd = nullptr;
    QGroupBox* GroupBoxP1 = nullptr;
    QLineEdit* Chan1Ed = nullptr;
    QLineEdit* Engy1Ed = nullptr;
    QGroupBox* GroupBoxP2 = nullptr;
    QLineEdit* Chan2Ed = nullptr;
    QLineEdit* Engy2Ed = nullptr;
    QToolButton* SpdBtnLoad = nullptr;
    QToolButton* SpdBtnSave = nullptr;
    QToolButton* SpdBtnAdjust = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* SimplePanel = nullptr;

    int32_t DeviceId = 0;
    int32_t Channels = 0;
    TCalibrationRecord Calibration;
};

} // namespace morvane
