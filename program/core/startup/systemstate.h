// Program-wide state that start-up sets and the windows share.
#pragma once

#include <QString>

#include <cstdint>

namespace morvane {

constexpr int DateTextLength = 20;

struct TSystemState {
    QString LicenceFileGerman;
    QString LicenceFileEnglish;
    QString LastSaveName;
    bool ConversionEnabled = false; // nothing in the program sets it
    bool LanguageChanged = false;
    int32_t DeviceWindowCount = 0;
    bool CalibrationPanelOpen = false;
    int32_t LastCanResult = 0;
    bool CanHardwareAvailable = false;
    bool CanConnected = false;
    QString DateString; // "dd.mm.yyyy"
    QString TimeString; // the system's long time format
    // A file name for the next file or text window, or a directory into and
    // out of the directory picker together with DirectoryChosen.
    QString CurrentFileName;
    bool DirectoryChosen = false;
};

} // namespace morvane
