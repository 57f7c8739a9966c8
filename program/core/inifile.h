// The settings file: the one reader that loads every setting at start, one
// writer per section, and a device's calibration string. Each routine opens
// the file by IniFileName, does its part and closes it again. A write the
// system refuses goes to the write-failure callback (once per routine, with the
// file name); the settings in memory stay as they are.
#pragma once

#include "calibrationrecord.h"
#include "settings.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace morvane {

class TIniValues;

class TIniFile {
public:
    using TWriteFailed = std::function<void(const QString& fileName)>;

    TIniFile(TSettings& settings, TWriteFailed writeFailed);

    // Writes section Common, then reads every setting with its default and rule.
    void ReadSettings();

    void WriteMainWindowPosition();
    void WriteSystemSettings(); // System but the position, Control but Net
    void WriteNetName();
    void WriteSetupDef();
    void WriteSetupDef1();
    void WriteCanDevices();
    void WriteCalibrationWindowPosition();
    void WriteDeviceCalibration(int32_t device, const TCalibrationRecord& record);
    // 0 when the device has no calibration string, -1 when it does not parse
    // (the record is then untouched), else the device number.
    int32_t ReadDeviceCalibration(int32_t device, TCalibrationRecord& record) const;

private:
    void WriteCommonSection(TIniValues& ini);
    void ReadSystemSection(const TIniValues& ini);
    void ReadControlSection(const TIniValues& ini);
    void ReadCanDevicesSection(const TIniValues& ini);
    void ReadCalibrationSection(const TIniValues& ini);
    // Opens the file, lets write fill in its keys, and reports a failure.
    template <typename TWrite>
    void WriteSection(TWrite write);
    void Finish(const TIniValues& ini);

    TSettings& settings;
    TWriteFailed writeFailed;
};

} // namespace morvane
