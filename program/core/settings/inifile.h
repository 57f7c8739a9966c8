// The settings file: the one reader that loads every setting at start, one
// writer per section, and a device's calibration string. Each routine opens
// the file by IniFileName, does its part and closes it again. A write the
// system refuses goes to the write-failure callback with the file name, once
// per routine whatever its keys: every time for a save the operator makes (a
// dialog's section, a device's calibration); for the program's own writes
// (section Common and the net name at start, the window positions) only when
// the write before went through, so that a file that cannot be written is told
// once at start and not again when the program ends. The settings in memory
// stay as they are. The writers of the dialogs' sections tell whether every
// key was written, so that a dialog whose store failed still counts its
// changes as not saved.
#pragma once

#include "document/calibrationrecord.h"
#include "settings/settings.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace morvane {

class TIniValues;

// What a device's "CalDev" key holds. A missing entry is its own answer, so
// that it is never taken for the entry of a device numbered 0.
enum class TStoredCalibration {
    Found,     // a well-formed entry, now in the caller's record
    Missing,   // no entry, or an empty one
    IllFormed, // an entry that does not parse
};

class TIniFile {
public:
    using TWriteFailed = std::function<void(const QString& fileName)>;

    TIniFile(TSettings& settings, TWriteFailed writeFailed);

    // Writes section Common, then reads every setting with its default and rule.
    void ReadSettings();

    void WriteMainWindowPosition();
    bool WriteSystemSettings(); // System but the position, Control but Net
    void WriteNetName();
    bool WriteSetupDef();
    bool WriteSetupDef1();
    bool WriteCanDevices();
    void WriteCalibrationWindowPosition();
    void WriteDeviceCalibration(int32_t device, const TCalibrationRecord& record);
    // Found fills the record's points and Channels, its DeviceId with device
    // and its energies with 0; otherwise the record is untouched.
    TStoredCalibration ReadDeviceCalibration(int32_t device, TCalibrationRecord& record) const;

private:
    // Who wants a write: the operator, or the program on its own.
    enum class TWriter {
        Operator,
        Program,
    };

    void WriteCommonSection(TIniValues& ini);
    void ReadSystemSection(const TIniValues& ini);
    void ReadControlSection(const TIniValues& ini);
    void ReadCanDevicesSection(const TIniValues& ini);
    void ReadCalibrationSection(const TIniValues& ini);
    // Opens the file, lets write fill in its keys, and reports a failure.
    // False when a key was not written.
    template <typename TWrite>
    bool WriteSection(TWriter writer, TWrite write);
    bool Finish(const TIniValues& ini, TWriter writer);

    TSettings& settings;
    TWriteFailed writeFailed;
    bool lastWriteRefused = false;
};

} // namespace morvane
