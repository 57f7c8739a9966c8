// The calibration panel's texts in German, English and French.
#pragma once

#include <QString>

namespace morvane {

struct TDeviceCalibrationTexts {
    QString Caption;
    QString GroupBoxDvc;
    QString DevcEdHint;
    QString GroupBoxP1;
    QString GroupBoxP2;
    QString ChannelHint; // Chan1Ed and Chan2Ed
    QString EnergyHint;  // Engy1Ed and Engy2Ed
    QString SpdBtnLoadHint;
    QString SpdBtnSaveHint;
    QString SpdBtnAdjustHint;
    QString StatusSuffix; // after the channel count in the status bar
};

extern const TDeviceCalibrationTexts DeviceCalibrationGerman;
extern const TDeviceCalibrationTexts DeviceCalibrationEnglish;
extern const TDeviceCalibrationTexts DeviceCalibrationFrench;

} // namespace morvane
