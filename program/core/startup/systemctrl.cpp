/*
 * Brings the settings, the system state and the library to their starting condition.
 * InitializeSystem fixes the order: the settings file's name and first copy are settled before the
 * read, and language, calibration and bus times are checked or handed on only after it. The checks
 * repair the settings in place, and EnsureNetName also writes its repair to the file.
 */
#include "startup/systemctrl.h"

#include "MorvaneAPI32.h"
#include "document/spectrumrecord.h"
#include "settings/calibrationstring.h"
#include "startup/datestrings.h"
#include "startup/filenames.h"
#include "startup/settingscopy.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace morvane {

namespace {

const QString LicenceSuffixGerman = QStringLiteral("D.TXT");
const QString LicenceSuffixEnglish = QStringLiteral("E.TXT");
const QString DefaultSaveName = QStringLiteral("tempfile");
const QString DefaultNetName = QStringLiteral("MorvaneNet");

// A settings file of the operator's own starts from the one beside the
// program, before anything is read or written. Where the program's folder can
// be written the two are one file, and there is nothing to copy.
void SetFileNames(TProgramContext& context, const QString& programPath)
{
    context.Settings.IniFileName = SettingsFileName(programPath);
    // On a first run the operator's folder may be missing, and the copy made next creates a file
    // but no folder.
    QDir().mkpath(QFileInfo(context.Settings.IniFileName).absolutePath());
    StartSettingsFileAsCopy(context.Settings.IniFileName, ProgramSettingsFileName(programPath));
    context.System.LicenceFileGerman = LicenceFileName(programPath, LicenceSuffixGerman);
    context.System.LicenceFileEnglish = LicenceFileName(programPath, LicenceSuffixEnglish);
}

// The raised values stay in the settings; the library clamps what is too large.
void HandBusTimesToLibrary(TSettings& settings)
{
    // A stored 3 becomes 10, while 25 stays 25.
    settings.CanBusInitWS = std::max(settings.CanBusInitWS, MinimumBusTime);
    MorvaneSetCanBusInitWS(settings.CanBusInitWS);
    settings.CanBusReadTO = std::max(settings.CanBusReadTO, MinimumBusTime);
    MorvaneSetCanBusReadTO(settings.CanBusReadTO);
}

// Both points must lie above zero, the second not below the first. The zeros that
// CheckCalibrationDefaults puts into a refused calibration therefore fail again, and repeating the
// check changes nothing.
bool CalibrationDefaultsHold(const TCalibrationRecord& c)
{
    return IsResolutionChannelCount(c.Channels) && c.Point1Channel > 0 && c.Point2Channel > 0 && c.Point1Energy > 0 &&
           c.Point2Energy > 0 && c.Point1Channel <= c.Point2Channel && c.Point1Energy <= c.Point2Energy;
}

} // namespace

void InitializeSystem(TProgramContext& context, const QString& programPath)
{
    TSettings& settings = context.Settings;
    TSystemState& state = context.System;
    UpdateDateStrings(state);
    SetFileNames(context, programPath);
    state.LastSaveName = DefaultSaveName;
    state.ConversionEnabled = false;
    // German applies until the settings are read.
    settings.Language = LanguageGerman;
    state.LanguageChanged = false;
    state.DeviceWindowCount = 0;
    context.Ini.ReadSettings();
    MorvaneDLLSelectLanguage(&settings.Language);
    context.Texts.SelectMessageTexts(settings.Language);
    CheckCalibrationDefaults(settings);
    HandBusTimesToLibrary(settings);
    EnsureNetName(settings, context.Ini);
    state.LastCanResult = 0;
    // Both library calls answer 0 for yes, hence the comparison.
    state.CanHardwareAvailable = MorvaneCANUSBHwAvailable() == 0;
    state.CanConnected = MorvaneCANUSBIsConnected() == 0;
    state.CalibrationPanelOpen = false;
}

void EnsureNetName(TSettings& settings, TIniFile& ini)
{
    // A name already present is left alone and causes no write.
    if (settings.Net.isEmpty()) {
        settings.Net = DefaultNetName;
        ini.WriteNetName();
    }
}

void CheckCalibrationDefaults(TSettings& settings)
{
    TCalibrationRecord& calibration = settings.DefaultCalibration;
    // These four are cleared even in a valid calibration; the test that follows does not look at
    // them.
    calibration.DeviceId = 0;
    calibration.Offset = 0;
    calibration.EnergyFirst = 0;
    calibration.EnergyLast = 0;
    settings.CalibrationDefaultsValid = CalibrationDefaultsHold(calibration);
    if (!settings.CalibrationDefaultsValid) {
        calibration.Point1Channel = 0;
        calibration.Point1Energy = 0;
        calibration.Point2Channel = 0;
        calibration.Point2Energy = 0;
    }
}

} // namespace morvane
