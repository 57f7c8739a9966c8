// The program's settings as the settings file holds them. The program keeps
// one instance (in TProgramContext); ReadSettings fills it at start, and from
// then on it is the truth and the file only a copy.
#pragma once

#include "document/calibrationrecord.h"
#include "morvane_records.h"
#include "settings/language.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

namespace morvane {

constexpr int FirstNode = 1;
constexpr int LastNode = 15;
constexpr int DeviceNameLength = 20;
constexpr int IdentityTextLength = 40;

// What a setting is when the file does not hold it (the data paths default to
// the user's home folder, known only at run time).
namespace defaults {
constexpr int32_t MainLeft = 10;
constexpr int32_t MainTop = 20;
constexpr int32_t MainWidth = 600;
constexpr int32_t MainHeight = 400;
constexpr bool Beep = true;
constexpr uint8_t Language = LanguageGerman;
constexpr bool AutoScan = false;
constexpr int32_t AutoScanTime = 5;
constexpr int32_t RefreshTime = 10;
constexpr int32_t CanBusInitWS = 2000;
constexpr int32_t CanBusReadTO = 200;
constexpr TDeviceSetup Setup = {8, 1, 8, 0, 0, 0};
constexpr bool Broadcast = false;
constexpr int32_t CalLeft = 100;
constexpr int32_t CalTop = 10;
constexpr int32_t CalibrationValue = 0;
} // namespace defaults

// The ranges the program parameter dialog offers. A refresh time read from the
// file is brought into its range, so that RefreshTime x 1000 ms is a valid
// timer interval; the auto-scan minutes are kept as the file holds them.
constexpr int32_t AutoScanTimeMin = 1;
constexpr int32_t AutoScanTimeMax = 60;
constexpr int32_t RefreshTimeMin = 1;
constexpr int32_t RefreshTimeMax = 600;
// The refresh timer's interval in milliseconds, for any RefreshTime.
constexpr int32_t RefreshIntervalMs(int32_t refreshTime)
{
    return std::clamp(refreshTime, RefreshTimeMin, RefreshTimeMax) * 1000;
}
constexpr int32_t PresetTimeMax = 16777216; // seconds, the setup dialogs' largest preset

// One node's slot of the device table.
struct TCanDeviceEntry {
    uint8_t InUse = 0;      // nothing sets it; the device names dialog reads it
    QString Name;           // at most DeviceNameLength characters
    uint8_t WindowOpen = 0; // 1 while a device window for the node is open
    bool Broadcast = false;
};

struct TSettings {
    QString IniFileName;

    int32_t MainLeft = 0;
    int32_t MainTop = 0;
    int32_t MainWidth = 0;
    int32_t MainHeight = 0;
    bool BeepOnMessage = false;
    bool BeepOnWarning = false;
    bool BeepOnError = false;
    QString MeasureDataPath;
    QString ConvertDataPath;
    QString Organisation; // at most IdentityTextLength characters each
    QString OrgAddon;
    QString UserName;
    // 0 German, 1 English, 2 French. The library is handed this byte's
    // address, which stays the same for the life of the settings object.
    uint8_t Language = 0;

    QString Net;
    bool AutoScan = false;
    int32_t AutoScanTime = 0; // minutes
    int32_t RefreshTime = 0;  // seconds
    int32_t CanBusInitWS = 0; // milliseconds
    int32_t CanBusReadTO = 0; // milliseconds

    TDeviceSetup SetupDef{};  // default setup of the 73xx-0 instruments
    TDeviceSetup SetupDef1{}; // default setup of the 73xx-1 instruments
    // Each holds defaults the operator wanted stored but the settings file
    // refused, so that its setup dialog opens with them as not saved.
    bool SetupDefUnsaved = false;
    bool SetupDef1Unsaved = false;

    std::array<TCanDeviceEntry, LastNode + 1> CANDevices; // by node number; slot 0 unused
    // The table holds names the operator wanted stored but the settings file
    // refused, so that the device names dialog opens with them as not saved.
    bool CANDevicesUnsaved = false;

    int32_t CalLeft = 0;
    int32_t CalTop = 0;
    TCalibrationRecord DefaultCalibration;
    bool CalibrationDefaultsValid = false;
};

// Notes how an operator's write of a section went: one the settings file
// refused leaves the section's values not saved, so that its dialog opens with
// them as such, until a write goes through. Returns written.
inline bool NoteWritten(bool& unsaved, bool written)
{
    unsaved = !written;
    return written;
}

} // namespace morvane
