/*
 * Derives the settings and licence file names from the program's path by swapping the end of its
 * file name. Each lookup first forms the name beside the program, then decides by a look at the
 * disk whether another place applies. Nothing is created here.
 */
#include "startup/filenames.h"

#include <QDir>
#include <QFileInfo>

namespace morvane {

namespace {

const QString SettingsExtension = QStringLiteral(".INI");
const QString ConfigFolderName = QStringLiteral("morvane73");
const QString UserConfigFolder = QStringLiteral(".config");
const QString InstalledShareFolder = QStringLiteral("../share/morvane73");

// $XDG_CONFIG_HOME when it is set to an absolute path, else ~/.config.
QString ConfigHome()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset variable reads as empty, so both cases fall back to the home folder.
    if (configHome.isEmpty() || QDir::isRelativePath(configHome)) {
        return QDir(QDir::homePath()).filePath(UserConfigFolder);
    }
    return configHome;
}

} // namespace

QString ReplaceExtension(const QString& path, const QString& extension)
{
    // The folder stays as the caller wrote it, so that a name given without
    // one is told back without one.
    const QString name = QFileInfo(path).fileName();
    // Only the file name is searched, so "/opt/v1.2/prog" keeps its folder and becomes
    // "/opt/v1.2/prog.INI".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    return path.left(path.size() - name.size()) + stem + extension;
}

QString ProgramSettingsFileName(const QString& programPath)
{
    return ReplaceExtension(programPath, SettingsExtension);
}

QString SettingsFileName(const QString& programPath)
{
    const QFileInfo beside(ProgramSettingsFileName(programPath));
    // The folder is tested, not the file, which may not exist yet.
    if (QFileInfo(beside.absolutePath()).isWritable()) {
        return beside.filePath();
    }
    return QDir(ConfigHome()).filePath(ConfigFolderName + QLatin1Char('/') + beside.fileName());
}

QString LicenceFileName(const QString& programPath, const QString& suffix)
{
    const QFileInfo beside(ReplaceExtension(programPath, suffix));
    const QFileInfo installed(
        QDir(beside.absolutePath()).filePath(InstalledShareFolder + QLatin1Char('/') + beside.fileName()));
    // With neither file present the name beside the program is returned, so a result does not
    // prove that the file exists.
    if (!beside.exists() && installed.exists()) {
        return QDir::cleanPath(installed.filePath());
    }
    return beside.filePath();
}

} // namespace morvane
