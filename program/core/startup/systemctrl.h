// Program start-up: file names, settings, message texts, the library's
// language and bus timing, and what the library knows of the adapter.
#pragma once

#include "settings/inifile.h"
#include "settings/settings.h"
#include "startup/programcontext.h"

#include <QString>

#include <cstdint>

namespace morvane {

constexpr int32_t MinimumBusTime = 10; // milliseconds, for both bus times

// Runs once, before the main window captions itself. Shows nothing and stops
// for nothing (a settings file that cannot be written is told once, however
// many of its writes it refuses). programPath is the program's executable file.
void InitializeSystem(TProgramContext& context, const QString& programPath);

// An empty Net becomes "MorvaneNet" and is written at once.
void EnsureNetName(TSettings& settings, TIniFile& ini);

// Sets CalibrationDefaultsValid; an invalid default calibration keeps only its
// channel count.
void CheckCalibrationDefaults(TSettings& settings);

} // namespace morvane
