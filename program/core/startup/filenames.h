// The files named after the program: settings and licence texts.
#pragma once

#include <QString>

namespace morvane {

// The path with the part of its file name from the last dot on (dot included)
// replaced by extension; a name without a dot gets extension appended.
QString ReplaceExtension(const QString& path, const QString& extension);

// The program path with ".INI": the settings file beside the program.
QString ProgramSettingsFileName(const QString& programPath);

// The settings file beside the program; when the program's folder cannot be
// written (an installed copy), the same name in $XDG_CONFIG_HOME/morvane73/
// (by default ~/.config/morvane73/).
QString SettingsFileName(const QString& programPath);

// The program path with suffix ("D.TXT" or "E.TXT"); when no such file is
// beside the program but one is in the installed share/morvane73/, that one.
QString LicenceFileName(const QString& programPath, const QString& suffix);

} // namespace morvane
